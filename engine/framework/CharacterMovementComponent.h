#pragma once

#include "engine/framework/PawnMovementComponent.h"

struct FHitResult;
class UPrimitiveComponent;

enum EMovementMode
{
    MOVE_None,
    MOVE_Walking,
    MOVE_Falling,
};
DECLARE_ENUM_REFLECTION(EMovementMode)

// The movement of a character's capsule (a primitive as the updated component), each tick from the pawn's
// movement input of the frame.
//
// Walking: the input, flattened and at most 1 long, accelerates the velocity up to MaxWalkSpeed, turning it
// towards the input with GroundFriction; without input the velocity brakes to a stop. The capsule moves
// with sweeps; what blocks it is slid along (the part of the move into the surface is dropped, and a wall
// is treated as upright so that it is never climbed), and the velocity is what the capsule really moved.
// What blocks the walk low down, its top at most MaxStepHeight above the capsule's bottom, is stepped
// onto when its component lets the character step up on it (CanCharacterStepUp) and its top is walkable:
// the capsule rises, goes on and settles on it; otherwise it is slid along like a wall.
// Then a sweep down finds the floor within MaxStepHeight below: the capsule is kept just above it, or,
// with no walkable floor (its normal's Z at least WalkableFloorZ, as the surface's walkable-slope override
// changes it, or the capsule resting on the edge of such a surface), it falls. Falling: gravity accelerates
// it and it slides along what it hits, until it hits walkable ground and walks again. A character without a
// controller does not move, unless bRunPhysicsWithNoController is set.
class UCharacterMovementComponent : public UPawnMovementComponent
{
    GENERATED_BODY(UCharacterMovementComponent, UPawnMovementComponent)

public:
    // Units per second.
    float MaxWalkSpeed = 600.0f;
    float MaxWalkSpeedCrouched = 300.0f;
    // Units per second squared, at full input.
    float MaxAcceleration = 2048.0f;
    // Units per second squared, slowing a walk without input.
    float BrakingDecelerationWalking = 2048.0f;
    // How quickly a walk turns towards the input and, doubled, how quickly it slows without input.
    float GroundFriction = 8.0f;
    // A factor of the world's gravity.
    float GravityScale = 1.0f;
    // Units per second, upwards.
    float JumpZVelocity = 420.0f;
    // The least Z of a floor's normal that can be walked on (about 45 degrees of slope).
    float WalkableFloorZ = 0.71f;
    // The highest ledge it steps up onto, and how far below the capsule a floor keeps it walking.
    float MaxStepHeight = 45.0f;
    bool bRunPhysicsWithNoController = false;
    TEnumAsByte<EMovementMode> MovementMode = MOVE_Walking;

    // The speed limit of the current movement mode; none without movement.
    float GetMaxSpeed() const override;
    float GetGravityZ() const override { return DefaultGravityZ * GravityScale; }
    bool IsFalling() const { return MovementMode == MOVE_Falling; }
    bool IsMovingOnGround() const { return MovementMode == MOVE_Walking; }
    void SetMovementMode(EMovementMode NewMovementMode);

    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

private:
    void PhysWalking(UPrimitiveComponent& Capsule, float DeltaTime, const FVector& Acceleration);
    void PhysFalling(UPrimitiveComponent& Capsule, float DeltaTime);
    // Turns the velocity towards the acceleration up to MaxWalkSpeed, or brakes it without acceleration.
    void CalcVelocity(float DeltaTime, const FVector& Acceleration);
    // A swept move that slides the rest of the way along what blocks it (walking, it first tries to step
    // up onto it); the first blocking hit, if any.
    FHitResult MoveAndSlide(UPrimitiveComponent& Capsule, const FVector& Delta, bool bUprightWalls);
    // Up by MaxStepHeight, the rest of the way across, then down onto a walkable floor no higher than that
    // above where the capsule stood. False, the capsule back where it was, when that does not work.
    bool StepUp(UPrimitiveComponent& Capsule, const FVector& Delta, const FHitResult& Hit);
    // The walkable floor within MaxStepHeight below the capsule, if any; OutFloorDistance is the gap.
    bool FindFloor(const UPrimitiveComponent& Capsule, FHitResult& OutFloor, float& OutFloorDistance) const;
    bool IsWalkable(const FHitResult& Hit) const;
    // Walkable, or the edge of a walkable surface that the capsule rests on.
    bool IsStandable(const UPrimitiveComponent& Capsule, const FHitResult& Hit) const;
};
