/*
 * Sets the capsule up for play and holds the two helpers that change its state. The constructor
 * builds the component tree; BeginPlay resets the timers, spawns the beacon and stores the start
 * values (module position, structure glow, interior parameter) that the tick's states later blend
 * from or restore. It then splits by isPlayerCapsule: the player's capsule gets instances of its
 * module and shield materials, a background one loses its main light and perhaps its whole module.
 * Commands and states test these pointers for null, so a missing part skips its own effect while
 * the sequence still runs.
 */
#include "game/level/EjectionCapsule.h"

#include "engine/animation/AnimMontage.h"
#include "engine/assets/MaterialInstanceDynamic.h"
#include "engine/assets/ParticleSystem.h"
#include "engine/assets/SoundBase.h"
#include "engine/log/EventLog.h"
#include "engine/object/Reflection.h"
#include "engine/world/LightComponents.h"
#include "engine/world/SkeletalMeshComponent.h"
#include "engine/world/StaticMeshComponent.h"
#include "engine/world/World.h"
#include "game/BQ_00.h"
#include "game/level/Beacon.h"
#include "game/level/NamedMaterialSlots.h"

IMPLEMENT_CLASS(AEjectionCapsule, BQ_00_PACKAGE)

void AEjectionCapsule::RegisterReflection(TClassBuilder<AEjectionCapsule>& Builder)
{
    using C = AEjectionCapsule;
    // Names are registered exactly as the members are spelled, odd spellings included. The state,
    // the timers, the material instances and the kept sounds are not registered.
    Builder.Property("CapsuleStructure", &C::CapsuleStructure, UP::EditDefaultsOnly)
        .Property("Capsule", &C::Capsule, UP::EditDefaultsOnly | UP::BlueprintReadOnly)
        .Property("CapsuleShield", &C::CapsuleShield, UP::EditDefaultsOnly)
        .Property("capsuleEjectionSpeed", &C::capsuleEjectionSpeed, UP::EditAnywhere)
        .Property("FirstTranslationPos", &C::FirstTranslationPos, UP::EditAnywhere)
        .Property("timeToEndPhase0", &C::timeToEndPhase0, UP::EditAnywhere)
        .Property("EjectionCapsuleSound", &C::EjectionCapsuleSound, UP::EditAnywhere)
        .Property("ShieldSound", &C::ShieldSound, UP::EditAnywhere)
        .Property("FanSound", &C::FanSound, UP::EditAnywhere)
        .Property("smokeEmitter", &C::smokeEmitter, UP::EditAnywhere)
        .Property("smokeDepresureEffect", &C::smokeDepresureEffect, UP::EditAnywhere)
        .Property("materialNameAlpha", &C::materialNameAlpha, UP::EditAnywhere)
        .Property("maxEmissiveIntensity", &C::maxEmissiveIntensity, UP::EditAnywhere)
        .Property("unchargeTime", &C::unchargeTime, UP::EditAnywhere)
        .Property("beacon", &C::beacon, UP::EditAnywhere)
        .Property("OpenCapsuleMontage", &C::OpenCapsuleMontage, UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("CloseCapusleMontage", &C::CloseCapusleMontage, UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("isON", &C::isON, UP::EditAnywhere)
        .Property("isPlayerCapsule", &C::isPlayerCapsule, UP::EditAnywhere)
        .Property("isAfterCrash", &C::isAfterCrash, UP::EditAnywhere)
        .Property("rectLightComponent", &C::rectLightComponent, UP::EditAnywhere)
        .Property("timeLightingUp", &C::timeLightingUp, UP::EditAnywhere)
        .Property("timeWaitBeforeMainLight", &C::timeWaitBeforeMainLight, UP::EditAnywhere)
        .Property("materialNameDorsalMat", &C::materialNameDorsalMat, UP::EditAnywhere)
        .Property("materialNameInteriorMatCapsule", &C::materialNameInteriorMatCapsule, UP::EditAnywhere)
        .Property("materialNameAlphasCapsule", &C::materialNameAlphasCapsule, UP::EditAnywhere)
        .Property("CapsuleInit_0", &C::CapsuleInit_0, UP::EditAnywhere)
        .Property("WarningSound", &C::WarningSound, UP::EditAnywhere)
        .Property("CinematicSoundFadeOutEnd", &C::CinematicSoundFadeOutEnd, UP::EditAnywhere)
        .Property("shieldFadeInTime", &C::shieldFadeInTime, UP::EditAnywhere)
        .Property("isAlreadyEjected", &C::isAlreadyEjected, UP::EditAnywhere)
        .Property("timeToWaitPhase0to1", &C::timeToWaitPhase0to1, UP::EditAnywhere)
        .Function("CapsuleFailure", &C::CapsuleFailure, {}, UF::BlueprintCallable)
        .Function("CapusleEventHandle", &C::CapusleEventHandle, {"NotifyName", "BranchingPointPayload"},
                  UF::Protected)
        .Function("ChangeStructureCollisionMode", &C::ChangeStructureCollisionMode, {"isColliding"},
                  UF::BlueprintCallable)
        .Function("CloseCapsule", &C::CloseCapsule, {}, UF::BlueprintCallable)
        .Function("FadeOut", &C::FadeOut, {}, UF::BlueprintCallable)
        .Function("OpenCapsule", &C::OpenCapsule, {}, UF::BlueprintCallable)
        .Function("ProceedEjectionPhase", &C::ProceedEjectionPhase, {}, UF::BlueprintCallable)
        .Function("StartUpProtocol", &C::StartUpProtocol, {}, UF::BlueprintCallable)
        .Function("StopSounds", &C::StopSounds, {}, UF::BlueprintCallable);
}

namespace
{
const FName BeaconSocket("BeaconSocket");

// Takes the pointer by reference so that the field itself becomes null. Later code decides by that
// null whether the part still exists; a stale pointer would pass those tests. A null field is left
// alone, so a second call does nothing.
template <class T> void DestroyAndForget(T*& Component)
{
    if (Component)
    {
        Component->DestroyComponent();
        Component = nullptr;
    }
}
} // namespace

// The attachments decide what moves with the module: the shield and the main light hang on Capsule
// and travel with it through slide-out and ejection. The slide's end point and the smoke position
// hang on the root and stay put, so the target does not run away from the module moving towards
// it.
AEjectionCapsule::AEjectionCapsule()
{
    PrimaryActorTick.bCanEverTick = true;
    CapsuleStructure = CreateDefaultSubobject<UStaticMeshComponent>(FName("CapsuleStructure"));
    RootComponent = CapsuleStructure;
    Capsule = CreateDefaultSubobject<USkeletalMeshComponent>(FName("CapsuleModule"));
    Capsule->SetupAttachment(RootComponent);
    CapsuleShield = CreateDefaultSubobject<UStaticMeshComponent>(FName("CapsuleShield"));
    CapsuleShield->SetupAttachment(Capsule);
    FirstTranslationPos = CreateDefaultSubobject<USceneComponent>(FName("FirstPosCapsuleEjection"));
    FirstTranslationPos->SetupAttachment(RootComponent);
    smokeEmitter = CreateDefaultSubobject<USceneComponent>(FName("SmokeEmitterPosition"));
    smokeEmitter->SetupAttachment(RootComponent);
    rectLightComponent = CreateDefaultSubobject<URectLightComponent>(FName("CapsuleRectLightComponent"));
    rectLightComponent->SetupAttachment(Capsule);
}

void AEjectionCapsule::BeginPlay()
{
    Super::BeginPlay();
    capsuleState = 0;
    phaseTimer = 0.0f;
    lightWaitTimer = 0.0f;
    waitTimer = 0.0f;
    // The slide-out blends from this point to FirstTranslationPos. Both are relative to the root,
    // so they can be subtracted directly: from X 0 to X 200, half of timeToEndPhase0 puts the
    // module at X 100.
    capsuleStartPos = Capsule ? Capsule->GetRelativeTransform().GetLocation() : FVector::ZeroVector;
    // Idle until StartState switches the tick on again.
    SetActorTickEnabled(false);
    // Comes before the player/background split because PrepareBackgroundCapsule may switch the
    // beacon, which needs beaconActor to be set.
    SpawnBeacon();
    ejectionStarted = false;
    FindStructureMaterial();
    // State 4 counts this timer down, unlike the other states that use it. From 2 seconds, a frame
    // of 0.5 leaves 1.5, a charge of 0.75.
    stateTimer = unchargeTime;
    if (UAnimInstance* Anim = Capsule ? Capsule->GetAnimInstance() : nullptr)
    {
        // The montage's notifies are the only way into state 5; without an animation instance the
        // interior light-up is never started.
        Anim->OnPlayMontageNotifyBegin.AddDynamic(this, &AEjectionCapsule::CapusleEventHandle);
    }
    if (CapsuleShield)
    {
        CapsuleShield->SetVisibility(isON, true);
    }
    if (isPlayerCapsule)
    {
        PreparePlayerCapsule();
    }
    else
    {
        PrepareBackgroundCapsule();
    }
    // Has to follow PreparePlayerCapsule, which fills alphaMaterial. On a background capsule the
    // pointer is still null and isAfterCrash changes nothing here.
    if (isAfterCrash && alphaMaterial)
    {
        alphaMaterial->SetScalarParameterValue(FName("Emissive"), 0.5f);
    }
}

void AEjectionCapsule::SpawnBeacon()
{
    UClass* BeaconClass = beacon.Get();
    // The structure's transform is just a starting place; the attachment below snaps the beacon to
    // its socket.
    ABeacon* Spawned =
        BeaconClass && CapsuleStructure
            ? GetWorld()->SpawnActor<ABeacon>(BeaconClass, CapsuleStructure->GetComponentTransform())
            : nullptr;
    // Stored even when null. The pointer is weak, so SwitchBeacon copes with a beacon that was
    // never spawned or has since been destroyed.
    beaconActor = Spawned;
    if (!Spawned)
    {
        return;
    }
    Spawned->AttachToComponent(CapsuleStructure,
                               FAttachmentTransformRules(EAttachmentRule::SnapToTarget, false), BeaconSocket);
    // Dark until ProceedEjectionPhase turns it on; the end of the ejection turns it off again.
    Spawned->SetBeaconActive(false);
}

void AEjectionCapsule::PrepareBackgroundCapsule()
{
    DestroyAndForget(rectLightComponent);
    // The ejection can still be started on such a capsule: states 1 and 2 run their timers without
    // a module, and state 3 ends on its first tick.
    if (isAlreadyEjected)
    {
        DestroyModule();
        SwitchBeacon(false);
    }
}

void AEjectionCapsule::PreparePlayerCapsule()
{
    if (rectLightComponent)
    {
        // State 6 shows the light again, once the interior has lit up and timeWaitBeforeMainLight
        // has passed.
        rectLightComponent->SetVisibility(false, true);
    }
    FindModuleMaterials();
    // The pair is prepared together: if either material was not found, neither is changed.
    if (dorsalMaterial && interiorMaterial)
    {
        dorsalMaterial->SetScalarParameterValue(FName("AnimTime"), 0.0f);
        // Read before the write below, otherwise the light-up would restore 0. With a Param of 3,
        // 3 is stored, the interior starts at 0 and jumps back to 3 when state 5 ends.
        interiorMaterial->GetScalarParameterValue(FName("Param"), initialInteriorParam);
        interiorMaterial->SetScalarParameterValue(FName("Param"), 0.0f);
    }
    shieldMaterial = CapsuleShield ? InstanceSlotMaterial(*CapsuleShield, 0, this) : nullptr;
    if (shieldMaterial)
    {
        // State 8 raises this to 1. Visibility is separate: isON may already show the shield while
        // its fade stands at 0.
        shieldMaterial->SetScalarParameterValue(FName("FadeIn"), 0.0f);
    }
}

void AEjectionCapsule::FindStructureMaterial()
{
    // A missing structure gives an empty list, so the one check below covers both no component and
    // no matching slot. In either case structureMaterial stays null and charging has no visible
    // effect.
    const TArray<int32> Slots =
        CapsuleStructure ? FindMaterialSlotsNamed(*CapsuleStructure, materialNameAlpha) : TArray<int32>();
    if (Slots.IsEmpty())
    {
        return;
    }
    // Only the first match.
    structureMaterial = InstanceSlotMaterial(*CapsuleStructure, Slots[0], this);
    // The base of the charge blend: from 2 with a maximum of 10, half a charge gives 2 + 0.5 * 8 =
    // 6, and the uncharge returns to 2.
    structureMaterial->GetScalarParameterValue(FName("Mutiply_Intensity"), initialIntensity);
}

void AEjectionCapsule::FindModuleMaterials()
{
    if (!Capsule)
    {
        return;
    }
    // Per slot the first name that matches wins; every matching slot gets its instance, the field the last.
    const TPair<FName, UMaterialInstanceDynamic**> Wanted[] = {
        {materialNameDorsalMat, &dorsalMaterial},
        {materialNameInteriorMatCapsule, &interiorMaterial},
        {materialNameAlphasCapsule, &alphaMaterial},
    };
    // A local copy of the list, so replacing a slot's material inside the loop does not alter what
    // is being walked.
    const TArray<UMaterialInterface*> Materials = Capsule->GetMaterials();
    for (int32 Slot = 0; Slot < Materials.Num(); ++Slot)
    {
        for (const auto& [Name, Field] : Wanted)
        {
            if (IsMaterialNamed(Materials[Slot], Name))
            {
                *Field = InstanceSlotMaterial(*Capsule, Slot, this);
                break;
            }
        }
    }
}

// Used at the start of play for an already ejected capsule and in state 3 when the module has
// fallen far enough. Afterwards the montage commands do nothing and no further sound is kept,
// since both need these components.
void AEjectionCapsule::DestroyModule()
{
    DestroyAndForget(Capsule);
    DestroyAndForget(CapsuleShield);
}

void AEjectionCapsule::SwitchBeacon(bool bActive) const
{
    if (ABeacon* Beacon = beaconActor.Get())
    {
        Beacon->SetBeaconActive(bActive);
    }
}

// Leaves the tick as it is, which suits changes made from within a tick. Entering 0 this way costs
// one more frame, in which the tick finds state 0 and switches itself off.
void AEjectionCapsule::SetCapsuleState(int32 NewState)
{
    capsuleState = NewState;
    // The log shows each state the sequence enters.
    FEventLog::Get().Record(FName("CapsuleState"), FString::FromInt(NewState), {{"Actor", GetName()}});
}

// For entries from outside the tick, which may be off at that moment. The timer is not touched:
// callers that need it at 0 reset it themselves.
void AEjectionCapsule::StartState(int32 NewState)
{
    SetCapsuleState(NewState);
    SetActorTickEnabled(true);
}
