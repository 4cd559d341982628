#pragma once

#include "engine/framework/PawnMovementComponent.h"

enum EMovementMode
{
    MOVE_None,
    MOVE_Walking,
    MOVE_Falling,
};
DECLARE_ENUM_REFLECTION(EMovementMode)

// The movement of a character's capsule: its speeds, gravity and movement mode. Its tick spends the pawn's
// movement input of the frame without moving the capsule.
class UCharacterMovementComponent : public UPawnMovementComponent
{
    GENERATED_BODY(UCharacterMovementComponent, UPawnMovementComponent)

public:
    // Units per second.
    float MaxWalkSpeed = 600.0f;
    float MaxWalkSpeedCrouched = 300.0f;
    // A factor of the world's gravity.
    float GravityScale = 1.0f;
    // Units per second, upwards.
    float JumpZVelocity = 420.0f;
    TEnumAsByte<EMovementMode> MovementMode = MOVE_Walking;

    // The speed limit of the current movement mode; none without movement.
    float GetMaxSpeed() const override;
    bool IsFalling() const { return MovementMode == MOVE_Falling; }

    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;
};
