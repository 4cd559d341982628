#pragma once

#include "engine/core/Vector.h"
#include "engine/world/ActorComponent.h"

class USceneComponent;

// Moves one scene component of its owner, the updated component, at its velocity.
class UMovementComponent : public UActorComponent
{
    GENERATED_BODY(UMovementComponent, UActorComponent)

public:
    UMovementComponent();

    USceneComponent* UpdatedComponent = nullptr;
    // Without an updated component, registering takes the owner's root.
    bool bAutoRegisterUpdatedComponent = true;
    // Units per second.
    FVector Velocity;

    // The platform's gravity, in units per second squared.
    static constexpr float DefaultGravityZ = -980.0f;

    virtual void SetUpdatedComponent(USceneComponent* NewUpdatedComponent);
    // Units per second; none for a component without a speed limit of its own.
    virtual float GetMaxSpeed() const { return 0.0f; }
    // The gravity the component moves under: the platform's, which subclasses scale.
    virtual float GetGravityZ() const { return DefaultGravityZ; }
    virtual void StopMovementImmediately();

protected:
    void OnRegister() override;
};
