/*
 * Keeps PawnOwner in step with the component being moved, by looking up its owner whenever that
 * component is set.
 */
#include "engine/framework/PawnMovementComponent.h"

#include "engine/framework/Pawn.h"
#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(UPawnMovementComponent, "/Script/Engine")

void UPawnMovementComponent::RegisterReflection(TClassBuilder<UPawnMovementComponent>& Builder)
{
    Builder.Flags(CLASS_Abstract)
        .Property("PawnOwner", &UPawnMovementComponent::PawnOwner, UP::Transient)
        .Function("GetPawnOwner", &UPawnMovementComponent::GetPawnOwner, {}, UF::BlueprintPure);
}

void UPawnMovementComponent::SetUpdatedComponent(USceneComponent* NewUpdatedComponent)
{
    Super::SetUpdatedComponent(NewUpdatedComponent);
    // Taken from the new component, not from this one's own owner; null clears it, so no earlier
    // pawn lingers.
    PawnOwner = NewUpdatedComponent ? NewUpdatedComponent->GetOwner<APawn>() : nullptr;
}
