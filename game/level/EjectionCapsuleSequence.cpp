#include "engine/assets/MaterialInstanceDynamic.h"
#include "engine/audio/AudioComponent.h"
#include "engine/world/GameplayStatics.h"
#include "engine/world/LightComponents.h"
#include "engine/world/SkeletalMeshComponent.h"
#include "engine/world/StaticMeshComponent.h"
#include "engine/world/World.h"
#include "game/framework/BQ_00PlayerController.h"
#include "game/level/EjectionCapsule.h"

// The timed sequences that the capsule's tick runs, one state at a time.

namespace
{
// Below this height the ejected module is gone.
constexpr float FallHeight = -300.0f;
// The kept sound's volume at the end of the shield fade-in.
constexpr float ShieldSoundRampTop = 1.5f;

// Adds the frame to the timer, clamped at the duration; true once the timer has got there. A duration of 0
// or less is reached at once, and its fraction (Share) is 1: the division would write NaN.
bool Advance(float& Timer, float DeltaSeconds, float Duration)
{
    Timer += DeltaSeconds;
    if (Duration > 0.0f && Timer < Duration)
    {
        return false;
    }
    Timer = Duration;
    return true;
}

float Share(float Timer, float Duration)
{
    return Duration > 0.0f ? Timer / Duration : 1.0f;
}
} // namespace

void AEjectionCapsule::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    switch (capsuleState)
    {
    case 0:
        SetActorTickEnabled(false);
        break;
    case 1:
        TickSlideOut(DeltaSeconds);
        break;
    case 2:
        TickCharge(DeltaSeconds);
        break;
    case 3:
        TickEjection(DeltaSeconds);
        break;
    case 4:
        TickUncharge(DeltaSeconds);
        break;
    case 5:
        TickLightUp(DeltaSeconds);
        break;
    case 6:
        TickMainLightWait(DeltaSeconds);
        break;
    case 8:
        TickShieldFadeIn(DeltaSeconds);
        break;
    case 9:
        TickFadeOutWait(DeltaSeconds);
        break;
    default:
        // No state 7 is ever entered; the tick stays on.
        break;
    }
}

void AEjectionCapsule::TickSlideOut(float DeltaSeconds)
{
    if (Advance(phaseTimer, DeltaSeconds, timeToEndPhase0))
    {
        SetCapsuleState(2);
    }
    if (Capsule && FirstTranslationPos)
    {
        const FVector End = FirstTranslationPos->RelativeLocation;
        Capsule->SetRelativeLocation(capsuleStartPos +
                                     Share(phaseTimer, timeToEndPhase0) * (End - capsuleStartPos));
    }
}

void AEjectionCapsule::TickCharge(float DeltaSeconds)
{
    if (Advance(waitTimer, DeltaSeconds, timeToWaitPhase0to1))
    {
        SetCapsuleState(3);
        if (ABQ_00PlayerController* Player =
                Cast<ABQ_00PlayerController>(GetWorld()->GetFirstPlayerController()))
        {
            Player->ApplyShake(FName("ShipCapsuleEjectionShake"));
        }
        if (smokeDepresureEffect && smokeEmitter)
        {
            UGameplayStatics::SpawnEmitterAtLocation(GetWorld(), smokeDepresureEffect,
                                                     smokeEmitter->GetComponentTransform(), true,
                                                     EPSCPoolMethod::None);
        }
    }
    SetStructureCharge(Share(waitTimer, timeToWaitPhase0to1));
}

void AEjectionCapsule::TickEjection(float DeltaSeconds)
{
    if (Capsule)
    {
        FHitResult Hit;
        Capsule->K2_AddLocalOffset(capsuleEjectionSpeed * DeltaSeconds, false, Hit, false);
    }
    // A capsule without its module (one that was ejected before its start of play) has nothing to fire
    // away: its ejection ends at once.
    if (!Capsule || Capsule->GetComponentLocation().Z < FallHeight)
    {
        SetCapsuleState(4);
        DestroyModule();
        SwitchBeacon(false);
    }
}

void AEjectionCapsule::TickUncharge(float DeltaSeconds)
{
    stateTimer -= DeltaSeconds;
    // An uncharge of 0 seconds or less is over at once, with the glow back at its start.
    if (stateTimer <= 0.0f || unchargeTime <= 0.0f)
    {
        stateTimer = 0.0f;
        SetCapsuleState(0);
    }
    SetStructureCharge(unchargeTime > 0.0f ? stateTimer / unchargeTime : 0.0f);
}

void AEjectionCapsule::TickLightUp(float DeltaSeconds)
{
    if (Advance(stateTimer, DeltaSeconds, timeLightingUp))
    {
        SetCapsuleState(6);
        if (interiorMaterial)
        {
            interiorMaterial->SetScalarParameterValue(FName("Param"), initialInteriorParam);
        }
    }
    if (dorsalMaterial)
    {
        dorsalMaterial->SetScalarParameterValue(FName("AnimTime"), Share(stateTimer, timeLightingUp));
    }
}

void AEjectionCapsule::TickMainLightWait(float DeltaSeconds)
{
    if (!Advance(lightWaitTimer, DeltaSeconds, timeWaitBeforeMainLight))
    {
        return;
    }
    if (rectLightComponent)
    {
        rectLightComponent->SetVisibility(true, true);
    }
    SetCapsuleState(0);
}

void AEjectionCapsule::TickShieldFadeIn(float DeltaSeconds)
{
    if (Advance(stateTimer, DeltaSeconds, shieldFadeInTime))
    {
        KeepSoundAtShield(FanSound);
        SetCapsuleState(0);
    }
    const float FadeIn = Share(stateTimer, shieldFadeInTime);
    if (UAudioComponent* First = GetFirstKeptSound())
    {
        First->VolumeMultiplier = FadeIn * ShieldSoundRampTop;
    }
    if (shieldMaterial)
    {
        shieldMaterial->SetScalarParameterValue(FName("FadeIn"), FadeIn);
    }
}

void AEjectionCapsule::TickFadeOutWait(float DeltaSeconds)
{
    if (Advance(stateTimer, DeltaSeconds, CinematicSoundFadeOutEnd))
    {
        SetCapsuleState(0);
    }
}

void AEjectionCapsule::SetStructureCharge(float Charge) const
{
    if (structureMaterial)
    {
        structureMaterial->SetScalarParameterValue(FName("Mutiply_Intensity"),
                                                   initialIntensity +
                                                       Charge * (maxEmissiveIntensity - initialIntensity));
    }
}
