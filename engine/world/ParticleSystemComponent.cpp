/*
 * Runs an effect as a stretch of game time. Activation starts the clock and records an Emitter
 * event, and the tick compares the clock with the template's duration and completes the effect.
 * Explicit stops go through Deactivate and do not count as completion.
 */
#include "engine/world/ParticleSystemComponent.h"

#include "engine/assets/ParticleSystem.h"
#include "engine/log/EventLog.h"
#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(UParticleSystemComponent, "/Script/Engine")

void UParticleSystemComponent::RegisterReflection(TClassBuilder<UParticleSystemComponent>& Builder)
{
    Builder
        .Property("Template", &UParticleSystemComponent::Template, UP::EditAnywhere | UP::BlueprintReadOnly)
        .Property("bAutoDestroy", &UParticleSystemComponent::bAutoDestroy, UP::EditAnywhere)
        .Function("SetTemplate", &UParticleSystemComponent::SetTemplate, {"NewTemplate"},
                  UF::BlueprintCallable)
        .Function("ActivateSystem", &UParticleSystemComponent::ActivateSystem, {"bFlagAsJustAttached"},
                  UF::BlueprintCallable)
        .Function("DeactivateSystem", &UParticleSystemComponent::DeactivateSystem, {}, UF::BlueprintCallable);
}

UParticleSystemComponent::UParticleSystemComponent()
{
    bAutoActivate = true;
    // The end of an effect is noticed in TickComponent alone, so without ticking it would stay
    // active.
    PrimaryComponentTick.bCanEverTick = true;
}

void UParticleSystemComponent::SetTemplate(UParticleSystem* NewTemplate)
{
    // Stops before the swap, so that the old run is not measured against the new duration. The new
    // template does not start by itself.
    DeactivateSystem();
    Template = NewTemplate;
}

void UParticleSystemComponent::ActivateSystem(bool /*bFlagAsJustAttached*/)
{
    Activate(true);
}

void UParticleSystemComponent::DeactivateSystem()
{
    Deactivate();
}

void UParticleSystemComponent::Activate(bool bReset)
{
    // Returning before Super leaves the active state and the clock as they were; a running effect
    // starts over only with bReset.
    if (!Template || (IsActive() && !bReset))
    {
        return;
    }
    Super::Activate(bReset);
    bWasCompleted = false;
    Clock.Start(this, 0.0f);
    FEventLog::Get().Record(FName("Emitter"), Template->GetName(),
                            {{"Location", GetComponentLocation().ToString()}, {"Component", GetPathName()}});
}

// An effect of duration 2 started at game time 10 completes in the first tick at or after 12.
void UParticleSystemComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                             FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    // A template taken away while running ends the effect.
    if (IsActive() && (!Template || Clock.GetPosition(this) >= Template->Duration))
    {
        Complete();
    }
}

void UParticleSystemComponent::Complete()
{
    Deactivate();
    bWasCompleted = true;
    if (bAutoDestroy)
    {
        DestroyComponent();
    }
}
