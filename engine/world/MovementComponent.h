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

    virtual void SetUpdatedComponent(USceneComponent* NewUpdatedComponent);
    // Units per second; none for a component without a speed limit of its own.
    virtual float GetMaxSpeed() const { return 0.0f; }
    virtual void StopMovementImmediately();

protected:
    void OnRegister() override;
};
