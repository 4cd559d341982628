/*
 * Holds the common base behaviour of movement: which component is moved, and a velocity that can
 * be zeroed. Nothing here applies the velocity; ticking is only switched on, so that subclasses
 * can do the moving in their tick.
 */
#include "engine/world/MovementComponent.h"

#include "engine/object/Reflection.h"
#include "engine/world/Actor.h"
#include "engine/world/SceneComponent.h"

IMPLEMENT_CLASS(UMovementComponent, "/Script/Engine")

void UMovementComponent::RegisterReflection(TClassBuilder<UMovementComponent>& Builder)
{
    Builder.Property("UpdatedComponent", &UMovementComponent::UpdatedComponent, UP::BlueprintReadOnly)
        .Property("Velocity", &UMovementComponent::Velocity, UP::EditAnywhere | UP::BlueprintReadWrite)
        .Function("SetUpdatedComponent", &UMovementComponent::SetUpdatedComponent, {"NewUpdatedComponent"},
                  UF::BlueprintCallable)
        .Function("GetMaxSpeed", &UMovementComponent::GetMaxSpeed, {}, UF::BlueprintPure)
        .Function("StopMovementImmediately", &UMovementComponent::StopMovementImmediately, {},
                  UF::BlueprintCallable);
}

UMovementComponent::UMovementComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
}

void UMovementComponent::SetUpdatedComponent(USceneComponent* NewUpdatedComponent)
{
    UpdatedComponent = NewUpdatedComponent;
}

void UMovementComponent::StopMovementImmediately()
{
    Velocity = FVector::ZeroVector;
}

void UMovementComponent::OnRegister()
{
    Super::OnRegister();
    // A component chosen before registration is kept, and without an owner the pointer stays null.
    // The virtual setter is called rather than the field written, so that a subclass's override
    // sees the automatic choice too.
    if (bAutoRegisterUpdatedComponent && !UpdatedComponent && GetOwner())
    {
        SetUpdatedComponent(GetOwner()->GetRootComponent());
    }
}
