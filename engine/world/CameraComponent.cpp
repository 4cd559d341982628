/*
 * Turns a camera with the pawn that owns it and passes blendable edits on to its post-process
 * settings. The constructor lets the component tick; a tick with bUsePawnControlRotation set reads
 * the pawn's view rotation and writes it to the camera.
 */
#include "engine/world/CameraComponent.h"

#include "engine/framework/Controller.h"
#include "engine/framework/Pawn.h"
#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(UCameraComponent, "/Script/Engine")

void UCameraComponent::RegisterReflection(TClassBuilder<UCameraComponent>& Builder)
{
    Builder.Property("FieldOfView", &UCameraComponent::FieldOfView, UP::Interp | UP::BlueprintReadWrite)
        .Property("bUsePawnControlRotation", &UCameraComponent::bUsePawnControlRotation,
                  UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("PostProcessSettings", &UCameraComponent::PostProcessSettings,
                  UP::Interp | UP::BlueprintReadWrite)
        .Function("AddOrUpdateBlendable", &UCameraComponent::AddOrUpdateBlendable,
                  {"InBlendableObject", "InWeight"}, UF::BlueprintCallable)
        .Function("RemoveBlendable", &UCameraComponent::RemoveBlendable, {"InBlendableObject"},
                  UF::BlueprintCallable);
}

UCameraComponent::UCameraComponent()
{
    // The pawn's rotation is followed from TickComponent alone, so the component has to be able to
    // tick.
    PrimaryComponentTick.bCanEverTick = true;
}

void UCameraComponent::AddOrUpdateBlendable(UObject* InBlendableObject, float InWeight)
{
    PostProcessSettings.AddBlendable(InBlendableObject, InWeight);
}

void UCameraComponent::RemoveBlendable(UObject* InBlendableObject)
{
    PostProcessSettings.RemoveBlendable(InBlendableObject);
}

void UCameraComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                     FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    // The flag is read at each tick, so a change takes effect at the next one. Switching it off
    // leaves the rotation last written.
    if (bUsePawnControlRotation)
    {
        FollowPawnViewRotation();
    }
}

void UCameraComponent::FollowPawnViewRotation()
{
    const APawn* OwningPawn = GetOwner<APawn>();
    const AController* OwningController = OwningPawn ? OwningPawn->GetController() : nullptr;
    // With no pawn, no controller or a controller that is not a local player's, the camera keeps
    // the rotation it has.
    if (OwningController && OwningController->IsLocalPlayerController())
    {
        // Set in world space, so a rotated parent does not add its own turn to the view.
        SetWorldRotation(OwningPawn->GetViewRotation());
    }
}
