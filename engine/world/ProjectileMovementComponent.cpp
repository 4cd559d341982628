/*
 * Moves a projectile by cutting each frame into steps, each of which works out a new velocity and
 * sweeps the updated component along the resulting path. InitializeComponent has to run before the
 * first tick, since it turns the configured direction into the launch velocity. From then on
 * Velocity carries the state from step to step in TickComponent, and the first blocking hit goes
 * to StopSimulating, which clears that state and passes the hit on to listeners.
 */
#include "engine/world/ProjectileMovementComponent.h"

#include "engine/object/Reflection.h"
#include "engine/world/SceneComponent.h"

IMPLEMENT_DELEGATE_SIGNATURE(FOnProjectileStopDelegate, "/Script/Engine")

IMPLEMENT_CLASS(UProjectileMovementComponent, "/Script/Engine")

void UProjectileMovementComponent::RegisterReflection(TClassBuilder<UProjectileMovementComponent>& Builder)
{
    Builder
        .Property("InitialSpeed", &UProjectileMovementComponent::InitialSpeed,
                  UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("MaxSpeed", &UProjectileMovementComponent::MaxSpeed,
                  UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("bRotationFollowsVelocity", &UProjectileMovementComponent::bRotationFollowsVelocity,
                  UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("bShouldBounce", &UProjectileMovementComponent::bShouldBounce,
                  UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("ProjectileGravityScale", &UProjectileMovementComponent::ProjectileGravityScale,
                  UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("OnProjectileStop", &UProjectileMovementComponent::OnProjectileStop,
                  UP::BlueprintAssignable)
        .Function("StopSimulating", &UProjectileMovementComponent::StopSimulating, {"HitResult"},
                  UF::BlueprintCallable);
}

namespace
{
// No step is shorter: a frame's last sliver of time is not worth a sweep of its own.
constexpr float MinTickTime = 1e-6f;
} // namespace

UProjectileMovementComponent::UProjectileMovementComponent()
{
    Velocity = FVector(1.0f, 0.0f, 0.0f);
    bWantsInitializeComponent = true;
}

void UProjectileMovementComponent::InitializeComponent()
{
    Super::InitializeComponent();
    // Without a direction there is nothing to scale, so InitialSpeed is ignored and the projectile
    // starts at rest, moved by gravity alone.
    if (Velocity.IsNearlyZero())
    {
        return;
    }
    if (InitialSpeed > 0.0f)
    {
        Velocity = Velocity.GetSafeNormal() * InitialSpeed;
    }
    if (bInitialVelocityInLocalSpace && UpdatedComponent)
    {
        Velocity = UpdatedComponent->GetComponentQuat().RotateVector(Velocity);
    }
}

FVector UProjectileMovementComponent::ComputeVelocity(const FVector& InitialVelocity, float DeltaTime) const
{
    const FVector NewVelocity = InitialVelocity + FVector(0.0f, 0.0f, GetGravityZ()) * DeltaTime;
    return MaxSpeed > 0.0f ? NewVelocity.GetClampedToMaxSize(MaxSpeed) : NewVelocity;
}

float UProjectileMovementComponent::GetSimulationTimeStep(float RemainingTime, int32 Iterations) const
{
    // The caller counts the current step before asking, so the step that reaches
    // MaxSimulationIterations takes all the time left. Halving avoids a tiny last step: 0.06 s
    // becomes 0.03 and 0.03, not 0.05 and 0.01. With the default limits a frame of 1 s becomes
    // seven steps of 0.05 and an eighth of 0.65.
    if (RemainingTime > MaxSimulationTimeStep && Iterations < MaxSimulationIterations)
    {
        RemainingTime = FMath::Min(MaxSimulationTimeStep, RemainingTime * 0.5f);
    }
    return FMath::Max(MinTickTime, RemainingTime);
}

void UProjectileMovementComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                                 FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    float RemainingTime = DeltaTime;
    int32 Iterations = 0;
    // The component is checked again before each step, because a handler run by the previous sweep
    // may have destroyed it.
    while (RemainingTime >= MinTickTime && Iterations < MaxSimulationIterations && IsValid(UpdatedComponent))
    {
        ++Iterations;
        const float TimeTick = FMath::Min(RemainingTime, GetSimulationTimeStep(RemainingTime, Iterations));
        RemainingTime -= TimeTick;

        const FVector OldVelocity = Velocity;
        Velocity = ComputeVelocity(OldVelocity, TimeTick);
        // The mean of the two velocities: exact for constant acceleration.
        const FVector MoveDelta = (OldVelocity + Velocity) * (0.5f * TimeTick);
        // A zero velocity has no direction to face, so the current rotation is kept.
        const FQuat NewRotation = bRotationFollowsVelocity && !Velocity.IsNearlyZero()
                                      ? Velocity.Rotation().Quaternion()
                                      : UpdatedComponent->GetComponentQuat();
        FHitResult Hit;
        UpdatedComponent->MoveComponent(MoveDelta, NewRotation, true, &Hit);
        if (Hit.bBlockingHit)
        {
            StopSimulating(Hit);
            return;
        }
    }
}

void UProjectileMovementComponent::StopSimulating(const FHitResult& HitResult)
{
    Velocity = FVector::ZeroVector;
    SetUpdatedComponent(nullptr);
    SetComponentTickEnabled(false);
    // Raised last, so that a handler sees the stopped state and can launch again without the lines
    // above undoing it.
    OnProjectileStop.Broadcast(HitResult);
}
