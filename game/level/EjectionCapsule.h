#pragma once

#include "engine/animation/AnimInstance.h"
#include "engine/object/SubclassOf.h"
#include "engine/world/Actor.h"

class ABeacon;
class UAnimMontage;
class UAudioComponent;
class UMaterialInstanceDynamic;
class UParticleSystem;
class URectLightComponent;
class USkeletalMeshComponent;
class USoundBase;
class UStaticMeshComponent;

// The ship's escape capsule: a structure (the root) holding a module that opens and closes by montage, a
// shield around the module, the module's main light and a beacon spawned at the structure's "BeaconSocket".
// Level scripts drive it with the commands below; every timed effect runs in the tick through capsuleState
// (0 is idle, and the tick runs only while another state does):
//   1 slide-out, 2 charge (then shake and smoke), 3 ejection until the module falls below -300,
//   4 uncharge, 5 interior light-up, 6 wait for the main light, 8 shield fade-in, 9 fade-out wait.
// A command or notify that starts a state does so from any state, cutting short the one that ran.
class AEjectionCapsule : public AActor
{
    GENERATED_BODY(AEjectionCapsule, AActor)

public:
    AEjectionCapsule();

    UStaticMeshComponent* CapsuleStructure = nullptr;
    // The module; none once ejected.
    USkeletalMeshComponent* Capsule = nullptr;
    UStaticMeshComponent* CapsuleShield = nullptr;
    // The ejected module's velocity in its own axes, units per second.
    FVector capsuleEjectionSpeed = FVector::ZeroVector;
    // Where the slide-out ends, in the root's space as the module is.
    USceneComponent* FirstTranslationPos = nullptr;
    // Seconds.
    float timeToEndPhase0 = 0.0f;
    USoundBase* EjectionCapsuleSound = nullptr;
    USoundBase* ShieldSound = nullptr;
    USoundBase* FanSound = nullptr;
    USceneComponent* smokeEmitter = nullptr;
    UParticleSystem* smokeDepresureEffect = nullptr;
    // The structure's emissive material.
    FName materialNameAlpha = FName("Assets_Emissive_CapsuleStruct_Inst");
    // "Mutiply_Intensity" at full charge.
    float maxEmissiveIntensity = 10.0f;
    // Seconds of a full uncharge.
    float unchargeTime = 2.0f;
    TSubclassOf<ABeacon> beacon;
    UAnimMontage* OpenCapsuleMontage = nullptr;
    UAnimMontage* CloseCapusleMontage = nullptr;
    // The shield shows from the start of play.
    bool isON = false;
    // Only the player's capsule keeps its main light and animates the module's materials.
    bool isPlayerCapsule = false;
    bool isAfterCrash = false;
    URectLightComponent* rectLightComponent = nullptr;
    // Seconds.
    float timeLightingUp = 3.0f;
    float timeWaitBeforeMainLight = 1.0f;
    FName materialNameDorsalMat = FName("Assets_Dorsal_Capsule_Inst");
    FName materialNameInteriorMatCapsule = FName("Assets_Emissive_Inst");
    FName materialNameAlphasCapsule = FName("Assets_Alpha_Inst");
    USoundBase* CapsuleInit_0 = nullptr;
    USoundBase* WarningSound = nullptr;
    // Seconds.
    float CinematicSoundFadeOutEnd = 0.0f;
    float shieldFadeInTime = 3.0f;
    // A background capsule whose module has gone before the start of play.
    bool isAlreadyEjected = false;
    // Seconds.
    float timeToWaitPhase0to1 = 0.0f;

    // Shows the shield and fades it in with the shield sound (state 8).
    void StartUpProtocol();
    void OpenCapsule();
    void CloseCapsule();
    // Slides the module out, charges and fires it away (states 1 to 4); once per start of play.
    void ProceedEjectionPhase();
    // The warning: main light hidden, shield faded out, the kept sounds replaced by the warning sound.
    void CapsuleFailure();
    // Fades the first kept sound out and waits for the end of the fade (state 9).
    void FadeOut();
    // Stops every kept sound and forgets them.
    void StopSounds();
    void ChangeStructureCollisionMode(bool isColliding);

    void Tick(float DeltaSeconds) override;

protected:
    void BeginPlay() override;
    // Bound to the module's montage notifies: "CapsuleOpen" lights the interior up (state 5), "CapsuleClose"
    // makes the module and the structure solid. Names are compared without regard to letter case.
    void CapusleEventHandle(FName NotifyName, const FBranchingPointNotifyPayload& BranchingPointPayload);

private:
    // Start of play.
    void SpawnBeacon();
    void PrepareBackgroundCapsule();
    void PreparePlayerCapsule();
    void FindStructureMaterial();
    void FindModuleMaterials();
    // The module and its shield go, and are forgotten.
    void DestroyModule();
    void SwitchBeacon(bool bActive) const;

    void SetCapsuleState(int32 NewState);
    // Enters the state and switches the tick on: the state runs from the next frame.
    void StartState(int32 NewState);

    // The tick's states.
    void TickSlideOut(float DeltaSeconds);
    void TickCharge(float DeltaSeconds);
    void TickEjection(float DeltaSeconds);
    void TickUncharge(float DeltaSeconds);
    void TickLightUp(float DeltaSeconds);
    void TickMainLightWait(float DeltaSeconds);
    void TickShieldFadeIn(float DeltaSeconds);
    void TickFadeOutWait(float DeltaSeconds);
    // "Mutiply_Intensity" of the structure, Charge of the way from its start-of-play value to the maximum.
    void SetStructureCharge(float Charge) const;

    // Spawns the sound at the shield and keeps what the engine returns, maybe none; nothing without a
    // shield.
    void KeepSoundAtShield(USoundBase* Sound);
    UAudioComponent* GetFirstKeptSound() const;

    int32 capsuleState = 0;
    float phaseTimer = 0.0f;
    float waitTimer = 0.0f;
    FVector capsuleStartPos;
    bool ejectionStarted = false;
    TWeakObjectPtr<ABeacon> beaconActor;
    UMaterialInstanceDynamic* structureMaterial = nullptr;
    UMaterialInstanceDynamic* alphaMaterial = nullptr;
    UMaterialInstanceDynamic* dorsalMaterial = nullptr;
    UMaterialInstanceDynamic* interiorMaterial = nullptr;
    UMaterialInstanceDynamic* shieldMaterial = nullptr;
    float initialIntensity = 0.0f;
    float initialInteriorParam = 0.0f;
    // Shared by states 4, 5, 8 and 9.
    float stateTimer = 0.0f;
    // Reset only at the start of play.
    float lightWaitTimer = 0.0f;
    // In spawn order; an entry is empty when the engine spawned nothing, or once its sound has gone.
    TArray<TWeakObjectPtr<UAudioComponent>> sounds;
};
