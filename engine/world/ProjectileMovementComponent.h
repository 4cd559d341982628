#pragma once

#include "engine/object/Delegate.h"
#include "engine/world/EngineTypes.h"
#include "engine/world/MovementComponent.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnProjectileStopDelegate, const FHitResult&, ImpactResult)

    // Flies its updated component: launched along its velocity's direction at InitialSpeed, pulled down by
    // gravity, swept every step so that it cannot pass through anything it blocks, and stopped for good by
    // the first blocking hit (its hit events are raised by the sweep). It does not bounce.
    //
    // Each frame is cut into steps of at most MaxSimulationTimeStep seconds (MaxSimulationIterations at most,
    // the last one taking what is left). Within a step the motion is exact for constant acceleration.
    class UProjectileMovementComponent : public UMovementComponent
{
    GENERATED_BODY(UProjectileMovementComponent, UMovementComponent)

public:
    UProjectileMovementComponent();

    // Units per second; 0 keeps the velocity as set.
    float InitialSpeed = 0.0f;
    // 0: no limit.
    float MaxSpeed = 0.0f;
    bool bRotationFollowsVelocity = false;
    bool bShouldBounce = false;
    float ProjectileGravityScale = 1.0f;
    // The velocity at start is in the updated component's own space.
    bool bInitialVelocityInLocalSpace = true;
    float MaxSimulationTimeStep = 0.05f;
    int32 MaxSimulationIterations = 8;
    FOnProjectileStopDelegate OnProjectileStop;

    float GetMaxSpeed() const override { return MaxSpeed; }
    float GetGravityZ() const override { return DefaultGravityZ * ProjectileGravityScale; }
    // The velocity after DeltaTime under gravity, limited to MaxSpeed.
    FVector ComputeVelocity(const FVector& InitialVelocity, float DeltaTime) const;

    // Stops for good: no velocity, no updated component; OnProjectileStop is raised with the hit.
    void StopSimulating(const FHitResult& HitResult);

    // Launches: the velocity's direction (in the updated component's space) at InitialSpeed.
    void InitializeComponent() override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

private:
    float GetSimulationTimeStep(float RemainingTime, int32 Iterations) const;
};
