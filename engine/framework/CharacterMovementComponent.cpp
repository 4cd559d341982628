/*
 * Moves a character's capsule by sweeping it through the world. TickComponent takes the pawn's
 * input and hands it to PhysWalking, or runs PhysFalling, which takes no input. Both update
 * Velocity, turn it into a displacement and pass that to MoveAndSlide, which when walking may call
 * StepUp. PhysWalking then asks FindFloor whether the character still has ground, and a lost floor
 * or a walkable landing switches MovementMode for the next tick. Velocity and MovementMode carry
 * the state from tick to tick, while IsWalkable and IsStandable decide what counts as ground.
 */
#include "engine/framework/CharacterMovementComponent.h"

#include "engine/framework/Pawn.h"
#include "engine/object/Reflection.h"
#include "engine/world/PrimitiveComponent.h"
#include "engine/world/World.h"

IMPLEMENT_ENUM(EMovementMode, "/Script/Engine", UEnum::ECppForm::Regular,
               {{"MOVE_None", MOVE_None}, {"MOVE_Walking", MOVE_Walking}, {"MOVE_Falling", MOVE_Falling}})

IMPLEMENT_CLASS(UCharacterMovementComponent, "/Script/Engine")

void UCharacterMovementComponent::RegisterReflection(TClassBuilder<UCharacterMovementComponent>& Builder)
{
    Builder
        .Property("MaxWalkSpeed", &UCharacterMovementComponent::MaxWalkSpeed,
                  UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("MaxWalkSpeedCrouched", &UCharacterMovementComponent::MaxWalkSpeedCrouched,
                  UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("MaxAcceleration", &UCharacterMovementComponent::MaxAcceleration,
                  UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("BrakingDecelerationWalking", &UCharacterMovementComponent::BrakingDecelerationWalking,
                  UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("GroundFriction", &UCharacterMovementComponent::GroundFriction,
                  UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("GravityScale", &UCharacterMovementComponent::GravityScale,
                  UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("JumpZVelocity", &UCharacterMovementComponent::JumpZVelocity,
                  UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("WalkableFloorZ", &UCharacterMovementComponent::WalkableFloorZ, UP::EditAnywhere)
        .Property("MaxStepHeight", &UCharacterMovementComponent::MaxStepHeight, UP::EditAnywhere)
        .Property("bRunPhysicsWithNoController", &UCharacterMovementComponent::bRunPhysicsWithNoController,
                  UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("MovementMode", &UCharacterMovementComponent::MovementMode, UP::BlueprintReadOnly)
        .Function("IsFalling", &UCharacterMovementComponent::IsFalling, {}, UF::BlueprintPure)
        .Function("IsMovingOnGround", &UCharacterMovementComponent::IsMovingOnGround, {}, UF::BlueprintPure);
}

namespace
{
// The gap the capsule keeps above its floor, so that walking moves never graze the floor itself.
constexpr float MinFloorGap = 1.9f;
constexpr float MaxFloorGap = 2.4f;
// The middle of the band, 2.15, so that small changes in either direction do not cause a
// correction on the next tick.
constexpr float TargetFloorGap = (MinFloorGap + MaxFloorGap) / 2.0f;
// The floor is looked for with a slightly thinner shape, so that a wall beside the capsule is not taken
// for it.
constexpr float FloorSweepShrink = 1.0f;
constexpr float BrakingFrictionFactor = 2.0f;
// Braking stops the walk below this speed.
constexpr float BrakeToStopSpeed = 10.0f;
// Above 1: no normal is that steep upwards, so nothing is walkable.
constexpr float UnwalkableFloorZ = 2.0f;
// Where the surface inside an edge that the capsule rests on is looked for: this far in, and this far up
// and down.
constexpr float LedgeProbeInset = 1.0f;
constexpr float LedgeProbeHeight = 1.0f;

// The least normal Z that the surface lets characters walk on, from the character's own.
float GetSurfaceWalkableFloorZ(const FHitResult& Hit, float CharacterWalkableFloorZ)
{
    const UPrimitiveComponent* Surface = Hit.GetComponent();
    if (!Surface)
    {
        return CharacterWalkableFloorZ;
    }
    const FWalkableSlopeOverride& Override = Surface->GetWalkableSlopeOverride();
    // Turns the slope angle into the Z of that slope's normal, so a steeper limit gives a smaller
    // number: 30 degrees gives about 0.87 and 60 degrees gives 0.5.
    const float SurfaceFloorZ = FMath::Cos(FMath::DegreesToRadians(Override.GetWalkableSlopeAngle()));
    switch (Override.GetWalkableSlopeBehavior())
    {
    case WalkableSlope_Increase:
        // Increase can only loosen the limit. Against a character's 0.71, an override of 60
        // degrees lowers it to 0.5, while one of 30 degrees leaves it at 0.71.
        return FMath::Min(CharacterWalkableFloorZ, SurfaceFloorZ);
    case WalkableSlope_Decrease:
        // Decrease can only tighten the limit. Against 0.71, an override of 30 degrees raises it
        // to about 0.87, while one of 60 degrees changes nothing.
        return FMath::Max(CharacterWalkableFloorZ, SurfaceFloorZ);
    case WalkableSlope_Unwalkable:
        return UnwalkableFloorZ;
    default:
        return CharacterWalkableFloorZ;
    }
}
} // namespace

float UCharacterMovementComponent::GetMaxSpeed() const
{
    return MovementMode == MOVE_None ? 0.0f : MaxWalkSpeed;
}

void UCharacterMovementComponent::SetMovementMode(EMovementMode NewMovementMode)
{
    MovementMode = NewMovementMode;
    if (NewMovementMode != MOVE_Falling)
    {
        // Landing drops the fall speed; a change to falling keeps the vertical speed for
        // PhysFalling to build on.
        Velocity.Z = 0.0f;
    }
}

void UCharacterMovementComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                                FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (!PawnOwner || !IsValid(UpdatedComponent))
    {
        return;
    }
    // Consumed before the checks below, so input given while the character cannot move is used up
    // instead of being left for a later tick.
    const FVector Input = PawnOwner->ConsumeMovementInputVector();
    UPrimitiveComponent* Capsule = Cast<UPrimitiveComponent>(UpdatedComponent);
    const bool bControlled = PawnOwner->GetController() || bRunPhysicsWithNoController;
    // A zero DeltaTime must not get past here, because PhysWalking divides by it.
    if (!Capsule || !bControlled || !GetWorld() || DeltaTime <= 0.0f || MovementMode == MOVE_None)
    {
        return;
    }
    if (MovementMode == MOVE_Walking)
    {
        // Clamping the length keeps diagonals from being faster: input (1, 1) is about 1.41 long
        // and is cut to 1, while an input of 0.5 stays and gives half the acceleration.
        PhysWalking(*Capsule, DeltaTime,
                    FVector(Input.X, Input.Y, 0.0f).GetClampedToMaxSize(1.0f) * MaxAcceleration);
    }
    else
    {
        PhysFalling(*Capsule, DeltaTime);
    }
}

void UCharacterMovementComponent::PhysWalking(UPrimitiveComponent& Capsule, float DeltaTime,
                                              const FVector& Acceleration)
{
    CalcVelocity(DeltaTime, Acceleration);
    const FVector OldLocation = Capsule.GetComponentLocation();
    MoveAndSlide(Capsule, Velocity * DeltaTime, true);
    FHitResult Floor;
    float FloorGap = 0.0f;
    const bool bOnFloor = FindFloor(Capsule, Floor, FloorGap);
    // Inside the band the capsule is left alone. A gap of 1 is corrected by 1.15 upwards and a gap
    // of 30 by 27.85 downwards, which is how the walk follows stairs and slopes down.
    if (bOnFloor && (FloorGap < MinFloorGap || FloorGap > MaxFloorGap))
    {
        Capsule.MoveComponent(FVector(0.0f, 0.0f, TargetFloorGap - FloorGap), Capsule.GetComponentQuat(),
                              true);
    }
    // Measured after the moves, so a wall takes away speed: 4 units covered in 0.02 seconds leave
    // 200 units per second, whatever was asked for. Height gained or lost on slopes and steps is
    // left out.
    const FVector Moved = Capsule.GetComponentLocation() - OldLocation;
    Velocity = FVector(Moved.X, Moved.Y, 0.0f) / DeltaTime;
    if (!bOnFloor)
    {
        // Horizontal velocity is kept, so the character leaves a ledge at its walking speed and
        // gravity starts with the next tick.
        SetMovementMode(MOVE_Falling);
    }
}

void UCharacterMovementComponent::PhysFalling(UPrimitiveComponent& Capsule, float DeltaTime)
{
    Velocity.Z += GetGravityZ() * DeltaTime;
    const FHitResult Hit = MoveAndSlide(Capsule, Velocity * DeltaTime, false);
    if (!Hit.bBlockingHit)
    {
        return;
    }
    // Only the first hit of the move is judged, not what the slide after it may touch.
    if (IsWalkable(Hit))
    {
        SetMovementMode(MOVE_Walking);
        return;
    }
    // Negative when the velocity points into the surface. Removing that part leaves the motion
    // along it: (100, 0, -300) against normal (-0.8, 0, 0.6) gives -260 and becomes (-108, 0,
    // -144). Without this, the speed into a steep slope would keep growing with gravity.
    const float IntoSurface = Velocity | Hit.Normal;
    if (IntoSurface < 0.0f)
    {
        Velocity -= Hit.Normal * IntoSurface;
    }
}

void UCharacterMovementComponent::CalcVelocity(float DeltaTime, const FVector& Acceleration)
{
    const FVector Current(Velocity.X, Velocity.Y, 0.0f);
    // A MaxAcceleration of 0 also ends up in this branch, so the division by it further down is
    // not reached.
    if (Acceleration.IsNearlyZero())
    {
        // With the default friction of 8 this is 16. At 600 units per second the slowdown is 600 *
        // 16 + 2048 = 11648, so a tick of 0.01 seconds leaves about 483.5.
        const float Friction = GroundFriction * BrakingFrictionFactor;
        const FVector Braked =
            Current - (Current * Friction + Current.GetSafeNormal() * BrakingDecelerationWalking) * DeltaTime;
        // A dot product of zero or less means the braking overshot and would push the character
        // backwards, which a long tick can cause; that counts as stopped.
        const bool bStopped =
            (Braked | Current) <= 0.0f || Braked.SizeSquared() < FMath::Square(BrakeToStopSpeed);
        Velocity = bStopped ? FVector::ZeroVector : Braked;
        return;
    }
    // Friction turns the velocity towards the input without changing its speed.
    const FVector Turned = Current - (Current - Acceleration.GetSafeNormal() * Current.Size()) *
                                         FMath::Min(DeltaTime * GroundFriction, 1.0f);
    // Partial input walks at a part of the speed.
    const float InputSpeedLimit = GetMaxSpeed() * FMath::Min(Acceleration.Size() / MaxAcceleration, 1.0f);
    // The clamp applies at once, also to speed carried over: at half input the limit is 300 of
    // 600, and a faster walk is cut to that in a single tick.
    Velocity = (Turned + Acceleration * DeltaTime).GetClampedToMaxSize(InputSpeedLimit);
}

FHitResult UCharacterMovementComponent::MoveAndSlide(UPrimitiveComponent& Capsule, const FVector& Delta,
                                                     bool bUprightWalls)
{
    FHitResult Hit;
    Capsule.MoveComponent(Delta, Capsule.GetComponentQuat(), true, &Hit);
    if (!Hit.bBlockingHit)
    {
        return Hit;
    }
    // Hit.Time is the fraction of the move done before the hit, so a move of 10 units blocked at
    // 0.4 has 6 left.
    const FVector Remaining = Delta * (1.0f - Hit.Time);
    const bool bWall = bUprightWalls && !IsWalkable(Hit);
    // Stepping up is tried before sliding. On failure StepUp has put the capsule back at the point
    // of contact, so the slide below starts from there.
    if (bWall && StepUp(Capsule, Remaining, Hit))
    {
        return Hit;
    }
    // A wall's normal is flattened so that its lean cannot turn a level walk into a climb. A
    // walkable slope keeps its full normal, which is what carries the walk up it.
    const FVector Normal = bWall ? FVector(Hit.Normal.X, Hit.Normal.Y, 0.0f).GetSafeNormal() : Hit.Normal;
    // Takes out the part of the move that goes into the surface: (10, 0, 0) against normal (-0.6,
    // 0.8, 0) has -6 along the normal and becomes (6.4, 4.8, 0).
    const FVector Slide = Remaining - Normal * (Remaining | Normal);
    if (!Slide.IsNearlyZero())
    {
        // There is one slide per move: whatever blocks this sweep ends it.
        Capsule.MoveComponent(Slide, Capsule.GetComponentQuat(), true);
    }
    return Hit;
}

bool UCharacterMovementComponent::StepUp(UPrimitiveComponent& Capsule, const FVector& Delta,
                                         const FHitResult& Hit)
{
    const UPrimitiveComponent* Obstacle = Hit.GetComponent();
    const FVector Start = Capsule.GetComponentLocation();
    // The shape's Extent.Z is used as its half height. Centred at 90 with a half height of 88, the
    // bottom is at 2, so with the default step height contacts up to 47 may be stepped onto.
    const float Bottom = Start.Z - Capsule.GetCollisionShape().Extent.Z;
    const FVector Across(Delta.X, Delta.Y, 0.0f);
    if (!Obstacle || !Obstacle->CanCharacterStepUp(PawnOwner) || Hit.ImpactPoint.Z > Bottom + MaxStepHeight ||
        Across.IsNearlyZero())
    {
        return false;
    }
    const FQuat Rotation = Capsule.GetComponentQuat();
    Capsule.MoveComponent(FVector(0.0f, 0.0f, MaxStepHeight), Rotation, true);
    // A ceiling can stop the rise early, so the height really gained is measured and used for the
    // way down.
    const float Raised = Capsule.GetComponentLocation().Z - Start.Z;
    Capsule.MoveComponent(Across, Rotation, true);
    // Without progress across, the capsule would come down on the floor it left and that would
    // pass for a step.
    const bool bWentOn = FVector::DistSquared2D(Capsule.GetComponentLocation(), Start) > FMath::Square(0.01f);
    FHitResult Floor;
    // Goes down by the rise plus the largest floor gap, because the capsule may have started that
    // far above its floor. If nothing is hit, Floor has no blocking hit and the step fails.
    Capsule.MoveComponent(FVector(0.0f, 0.0f, -(Raised + MaxFloorGap)), Rotation, true, &Floor);
    const float Climbed = Capsule.GetComponentLocation().Z - Start.Z;
    if (!bWentOn || !IsStandable(Capsule, Floor) || Climbed > MaxStepHeight)
    {
        Capsule.SetWorldLocation(Start);
        return false;
    }
    return true;
}

bool UCharacterMovementComponent::FindFloor(const UPrimitiveComponent& Capsule, FHitResult& OutFloor,
                                            float& OutFloorDistance) const
{
    const FTransform ShapeTransform = Capsule.GetCollisionShapeTransform(Capsule.GetComponentTransform());
    const FVector Start = ShapeTransform.GetLocation();
    // The thinner shape's bottom starts FloorSweepShrink higher, so the sweep is longer by as
    // much: 45 + 2.4 + 1 = 48.4 with the defaults.
    const float Reach = MaxStepHeight + MaxFloorGap + FloorSweepShrink;
    FCollisionQueryParams Params;
    // The sweep starts inside the character itself, so its own components must not count as a
    // floor.
    Params.AddIgnoredActor(Capsule.GetOwner());
    if (!GetWorld()->SweepSingleByChannel(OutFloor, Start, Start - FVector(0.0f, 0.0f, Reach),
                                          ShapeTransform.GetRotation(), Capsule.GetCollisionObjectType(),
                                          Capsule.GetCollisionShape(-FloorSweepShrink), Params,
                                          FCollisionResponseParams(Capsule.GetCollisionResponseToChannels())))
    {
        return false;
    }
    // Converts back to the gap of the full capsule: a distance of 3.15 is a gap of 2.15. When the
    // sweep starts 0.5 deep in the floor the gap is -1.5, and PhysWalking then lifts the capsule
    // by 3.65.
    OutFloorDistance =
        (OutFloor.bStartPenetrating ? -OutFloor.PenetrationDepth : OutFloor.Distance) - FloorSweepShrink;
    return IsStandable(Capsule, OutFloor);
}

bool UCharacterMovementComponent::IsStandable(const UPrimitiveComponent& Capsule, const FHitResult& Hit) const
{
    if (!Hit.bBlockingHit || IsWalkable(Hit))
    {
        return Hit.bBlockingHit;
    }
    // The round bottom rests on an edge, whose normal leans: what counts is the surface just inside it.
    const FVector Inward = -FVector(Hit.ImpactNormal.X, Hit.ImpactNormal.Y, 0.0f).GetSafeNormal();
    // A vertical normal has no inward direction, so there is no edge to look behind; a flat
    // surface that its override makes unwalkable ends here.
    if (Inward.IsNearlyZero())
    {
        return false;
    }
    // With an edge normal of (0.8, 0, 0.6), the trace runs 1 unit further along -X, from 1 above
    // the contact to 1 below it. A flat top there has a normal Z of 1 and can be stood on, while a
    // steep face fails.
    const FVector Start = Hit.ImpactPoint + Inward * LedgeProbeInset + FVector(0.0f, 0.0f, LedgeProbeHeight);
    FCollisionQueryParams Params;
    Params.AddIgnoredActor(Capsule.GetOwner());
    FHitResult Surface;
    return GetWorld()->LineTraceSingleByChannel(
               Surface, Start, Start - FVector(0.0f, 0.0f, 2.0f * LedgeProbeHeight),
               Capsule.GetCollisionObjectType(), Params,
               FCollisionResponseParams(Capsule.GetCollisionResponseToChannels())) &&
           IsWalkable(Surface);
}

bool UCharacterMovementComponent::IsWalkable(const FHitResult& Hit) const
{
    // Uses ImpactNormal, whereas the slides use Normal.
    return Hit.bBlockingHit && Hit.ImpactNormal.Z >= GetSurfaceWalkableFloorZ(Hit, WalkableFloorZ);
}
