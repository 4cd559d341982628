/*
 * Each command makes its immediate changes here and leaves anything timed to the tick, by entering
 * a state through StartState. States 5, 8 and 9 share stateTimer, so their starters zero it first.
 * Sounds spawned at the shield go into a list whose first entry is the one that gets ramped and
 * faded; StopSounds empties the list, and the next sound kept then takes that place. Opening and
 * closing only play montages, whose notifies come back to CapusleEventHandle for the lasting
 * effects.
 */
#include "engine/animation/AnimMontage.h"
#include "engine/assets/MaterialInstanceDynamic.h"
#include "engine/audio/AudioComponent.h"
#include "engine/world/GameplayStatics.h"
#include "engine/world/LightComponents.h"
#include "engine/world/SkeletalMeshComponent.h"
#include "engine/world/StaticMeshComponent.h"
#include "game/level/EjectionCapsule.h"

// The commands that level scripts call, the module's notify handler, and the kept sounds.

namespace
{
constexpr float EjectionSoundVolume = 0.75f;
constexpr float SoundFadeOutSeconds = 2.0f;
// The same level that BeginPlay gives a capsule marked isAfterCrash.
constexpr float WarningEmissive = 0.5f;
} // namespace

void AEjectionCapsule::CapusleEventHandle(FName NotifyName,
                                          const FBranchingPointNotifyPayload& /*BranchingPointPayload*/)
{
    if (NotifyName == FName("CapsuleOpen"))
    {
        // Without the reset the light-up would start part-way: a leftover 2 of 3 seconds would
        // begin AnimTime at about 0.67.
        stateTimer = 0.0f;
        StartState(5);
        if (CapsuleInit_0 && !isAfterCrash && Capsule)
        {
            // Not added to the kept sounds, so StopSounds and FadeOut do not reach it.
            UGameplayStatics::PlaySoundAtLocation(this, CapsuleInit_0, Capsule->GetComponentLocation(),
                                                  FRotator::ZeroRotator, 1.0f, 1.0f, 0.0f, nullptr, nullptr,
                                                  nullptr);
        }
    }
    else if (NotifyName == FName("CapsuleClose"))
    {
        stateTimer = 0.0f;
        // The casts give both pointers one common type, which the braced list needs.
        for (UPrimitiveComponent* Solid : {static_cast<UPrimitiveComponent*>(Capsule),
                                           static_cast<UPrimitiveComponent*>(CapsuleStructure)})
        {
            if (Solid)
            {
                Solid->SetCollisionEnabled(ECollisionEnabled::QueryAndPhysics);
            }
        }
    }
}

void AEjectionCapsule::StartUpProtocol()
{
    stateTimer = 0.0f;
    StartState(8);
    if (CapsuleShield)
    {
        // BeginPlay hides the shield when isON is false, and the fade alone would not show it.
        CapsuleShield->SetVisibility(true, true);
    }
    KeepSoundAtShield(ShieldSound);
    // The oldest kept sound: the shield sound only when none was kept before.
    if (UAudioComponent* First = GetFirstKeptSound())
    {
        // The tick raises this same entry from 0 to 1.5 over the fade-in; halfway it stands at
        // 0.75.
        First->VolumeMultiplier = 0.0f;
    }
}

void AEjectionCapsule::OpenCapsule()
{
    UAnimInstance* Anim = Capsule ? Capsule->GetAnimInstance() : nullptr;
    if (Anim && OpenCapsuleMontage)
    {
        // Starts at the beginning at normal speed and stops other montages. The returned length is
        // ignored, because the "CapsuleOpen" notify, not a timer, starts the light-up.
        Anim->Montage_Play(OpenCapsuleMontage, 1.0f, EMontagePlayReturnType::MontageLength, 0.0f, true);
    }
}

void AEjectionCapsule::CloseCapsule()
{
    if (UAnimInstance* Anim = Capsule ? Capsule->GetAnimInstance() : nullptr)
    {
        Anim->Montage_Play(CloseCapusleMontage, 1.0f, EMontagePlayReturnType::MontageLength, 0.0f, true);
    }
}

void AEjectionCapsule::ProceedEjectionPhase()
{
    // phaseTimer and waitTimer are reset only in BeginPlay. A second run would find the slide
    // already complete and pull a module in flight back to FirstTranslationPos.
    if (ejectionStarted)
    {
        return;
    }
    ejectionStarted = true;
    StartState(1);
    if (Capsule)
    {
        // Off before the slide begins, so the module neither blocks nor triggers overlaps on its
        // way out.
        Capsule->SetCollisionEnabled(ECollisionEnabled::NoCollision);
        Capsule->SetGenerateOverlapEvents(false);
    }
    SwitchBeacon(true);
    if (EjectionCapsuleSound)
    {
        UGameplayStatics::SpawnSoundAtLocation(this, EjectionCapsuleSound, GetActorLocation(),
                                               FRotator::ZeroRotator, EjectionSoundVolume);
    }
}

// All changes here are immediate; capsuleState and the tick are left as they are.
void AEjectionCapsule::CapsuleFailure()
{
    if (rectLightComponent)
    {
        rectLightComponent->SetVisibility(false, true);
    }
    if (shieldMaterial)
    {
        shieldMaterial->SetScalarParameterValue(FName("FadeIn"), 0.0f);
    }
    // Must come before the warning is kept, or it would stop the warning too. On the emptied list
    // the warning becomes the first entry, the one FadeOut acts on.
    StopSounds();
    if (WarningSound)
    {
        KeepSoundAtShield(WarningSound);
    }
    if (alphaMaterial)
    {
        alphaMaterial->SetScalarParameterValue(FName("Emissive"), WarningEmissive);
    }
}

void AEjectionCapsule::FadeOut()
{
    stateTimer = 0.0f;
    StartState(9);
    if (UAudioComponent* First = GetFirstKeptSound())
    {
        // The audio component runs this fade of 2 seconds itself. State 9 counts
        // CinematicSoundFadeOutEnd independently, so changing one duration does not change the
        // other.
        First->FadeOut(SoundFadeOutSeconds, 0.0f);
    }
}

void AEjectionCapsule::StopSounds()
{
    // The components are left to the engine's auto-destruction.
    for (const TWeakObjectPtr<UAudioComponent>& Sound : sounds)
    {
        // The references are weak: a sound that has already ended and been destroyed yields null
        // and is skipped.
        if (UAudioComponent* Playing = Sound.Get())
        {
            Playing->Stop();
        }
    }
    sounds.Empty();
}

// Affects the structure alone; the module's collision is changed by the ejection and by the
// "CapsuleClose" notify.
void AEjectionCapsule::ChangeStructureCollisionMode(bool isColliding)
{
    if (CapsuleStructure)
    {
        CapsuleStructure->SetCollisionEnabled(isColliding ? ECollisionEnabled::QueryAndPhysics
                                                          : ECollisionEnabled::NoCollision);
    }
}

void AEjectionCapsule::KeepSoundAtShield(USoundBase* Sound)
{
    if (CapsuleShield)
    {
        sounds.Add(
            UGameplayStatics::SpawnSoundAtLocation(this, Sound, CapsuleShield->GetComponentLocation()));
    }
}

// An empty first entry is not skipped: the result is then null even if a later sound is still
// playing.
UAudioComponent* AEjectionCapsule::GetFirstKeptSound() const
{
    return sounds.IsEmpty() ? nullptr : sounds[0].Get();
}
