#pragma once

#include "engine/world/PlaybackClock.h"
#include "engine/world/PrimitiveComponent.h"

class UParticleSystem;

// How spawned effects are reused. Headless, every spawn makes a component of its own, whatever the method.
enum class EPSCPoolMethod : uint8
{
    None,
    AutoRelease,
    ManualRelease,
};

// Runs a particle effect at its place: activated, the effect runs for its template's duration and then
// completes; a component with bAutoDestroy is destroyed when it completes.
class UParticleSystemComponent : public UPrimitiveComponent
{
    GENERATED_BODY(UParticleSystemComponent, UPrimitiveComponent)

public:
    // Runs its effect when its owner initialises its components.
    UParticleSystemComponent();

    UParticleSystem* Template = nullptr;
    bool bAutoDestroy = false;

    // A running effect is stopped first.
    void SetTemplate(UParticleSystem* NewTemplate);
    // Starts the effect over; nothing without a template.
    void ActivateSystem(bool bFlagAsJustAttached = false);
    void DeactivateSystem();
    // The effect ran to its end (and has not started again since).
    bool HasCompleted() const { return bWasCompleted; }

    void Activate(bool bReset = false) override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

private:
    void Complete();

    FPlaybackClock Clock;
    bool bWasCompleted = false;
};
