#pragma once

#include "engine/world/MovementComponent.h"

class APawn;

// Moves a pawn: the updated component belongs to the pawn, whose movement input drives the move.
class UPawnMovementComponent : public UMovementComponent
{
    GENERATED_BODY(UPawnMovementComponent, UMovementComponent)

public:
    APawn* GetPawnOwner() const { return PawnOwner; }
    // The pawn owner becomes the updated component's owner (none when that is no pawn).
    void SetUpdatedComponent(USceneComponent* NewUpdatedComponent) override;

protected:
    APawn* PawnOwner = nullptr;
};
