#pragma once

#include "engine/framework/Character.h"
#include "engine/framework/GenericTeamAgentInterface.h"
#include "engine/input/InputCoreTypes.h"
#include "engine/object/EnumAsByte.h"
#include "engine/object/SubclassOf.h"
#include "engine/object/WeakObjectPtr.h"
#include "engine/physics/CollisionTypes.h"
#include "engine/world/Timers.h"
#include "game/Damagable.h"
#include "game/GameDelegates.h"

class ARobotSpeaker;
class UAIPerceptionStimuliSourceComponent;
class UAnimMontage;
class UBoxComponent;
class UCameraComponent;
class UCharacterMovementComponent;
class UMaterialInstanceDynamic;
class UObject;
class UPostProcessComponent;
class UPrimitiveComponent;
class USoundBase;
class UWeapon;
class UWidgetComponent;

// The first-person player: a camera, the gun in the right hand with its muzzle and ammunition widget, health
// with a death event for content, team 1 for the AI, a speaker that it spawns, the delegates that tell other
// objects about use actions, manual steps and trigger boxes, and the functions that level scripts call.
class ABQ_00Character : public ACharacter, public IDamagable, public IGenericTeamAgentInterface
{
    GENERATED_BODY(ABQ_00Character, ACharacter)

    float SpeedRunVelocity = 300.0f;
    float CrouchVelocity = 100.0f;
    UCameraComponent* FirstPersonCameraComponent = nullptr;

public:
    ABQ_00Character();

    TWeakObjectPtr<UCharacterMovementComponent> movement;
    TWeakObjectPtr<UAIPerceptionStimuliSourceComponent> stimuliSource;
    FGenericTeamId teamId = 1;
    TWeakObjectPtr<UMaterialInstanceDynamic> visionMaterialA;
    TWeakObjectPtr<UMaterialInstanceDynamic> visionMaterialB;

private:
    int32 HP = 100;

public:
    UWeapon* weaponPlayer = nullptr;
    FOnEnter onEnter;
    FOnExit onExit;
    FOnManualStep OnNewStep;
    FOnUse OnUseDelegate;
    float BaseTurnRate = 45.0f;
    USceneComponent* MuzzleLocation = nullptr;
    UWidgetComponent* weaponWidget = nullptr;
    float hauteurEye = 0.0f;
    float CapsuleHeightCrouched = 0.0f;
    bool isCrouching = false;
    float standingHalfHeight = 0.0f;
    // +1 while crouching down, -2 while standing up.
    int32 crouchDirection = 0;
    bool isCrouched = false;
    FTimerHandle standUpRetryTimer;
    float crouchTime = 0.4f;
    // Seconds into the crouch transition, 0 to crouchTime.
    float crouchAlpha = 0.0f;
    float BaseLookUpRate = 45.0f;
    bool bUsingMotionControllers = false;
    int32 visionMode = 0;
    // What blocks standing up.
    TArray<TEnumAsByte<EObjectTypeQuery>> overlapObjectTypes;
    bool stepIsManual = false;
    float stepTimer = 0.0f;
    TWeakObjectPtr<ARobotSpeaker> helperSpeaker;
    bool playerIsAiming = false;
    bool hasWeapon = true;
    UAnimMontage* RecoilAnimationNotAiming = nullptr;
    UAnimMontage* RecoilAnimationAiming = nullptr;
    UAnimMontage* UseWithWeapon = nullptr;
    USoundBase* AirPunchSound = nullptr;
    USoundBase* HitPunchSound = nullptr;
    TSubclassOf<ARobotSpeaker> RobotHelperSpeaker;
    UBoxComponent* postProcessVolumeBound = nullptr;
    UPostProcessComponent* visionAlterator = nullptr;
    float stepsDelay = 0.0f;
    bool isManuallyMoving = false;

    // Content's event, raised each time a hit leaves no health.
    void DeathHandle();
    // Has the speaker play the sound of that name.
    void HelperSpeakerAISetSound(FString dialogName);
    // Hides or shows the gun with its muzzle and ammunition widget; a hidden gun still fires.
    void HideWeapon(bool isHidden);
    void PlayerHasWeapon(bool setHasWeapon);
    // Switches the player's input and the body's following of the controller's yaw and pitch.
    void PlayerInputSetter(bool setON);
    // Bad vision switches the vision post-process on.
    void SetCurrentPlayerVisionQuality(bool isVisionGood);
    void SetManualStep(bool isStepManual, float overrideDelay);

    // Health falls by the amount; at 0 or below it stays 0 and DeathHandle is raised, however often.
    void ReceiveDamage(int32 Damage) override;
    // The aiming or the hip-fire recoil montage, after each shot.
    void PlayRecoil();
    // The handler of "ChangeVisionMode": "Ampersand" shows neither vision material, "E_AccentAigu" the
    // first (from the time of the press), "Quote" the second; other keys change nothing.
    void ChangeVisionModeByKey(FKey Key);
    // From the side-reporting trigger box: true broadcasts onEnter, false onExit.
    void NotifyConduitSide(bool bEntered);

    FGenericTeamId GetGenericTeamId() const override { return teamId; }

    // Input handlers, bound by SetupPlayerInputComponent.
    // Along the actor's forward or right vector; 0 adds nothing.
    void MoveForward(float Value);
    void MoveRight(float Value);
    // Degrees per second at full rate.
    void TurnRateInput(float Rate);
    void LookUpRateInput(float Rate);
    void SprintPressed();
    void SprintReleased();
    // Bound to both press and release: aiming lasts while Aim is held.
    void ToggleAim();
    // Tells the use delegate's listeners, plays the use montage and a hit or an air punch sound.
    void UseAction();
    // Starts going down, from wherever the crouch stands; cancels a pending stand-up retry.
    void CrouchPressed();
    // Once fully crouched: stands up when nothing is above the head, otherwise tries again 0.4 s later.
    void TryStandUp();

    // The crouch transition and the manual steps.
    void Tick(float DeltaSeconds) override;

protected:
    void BeginPlay() override;
    void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override;

private:
    // Nothing binds it.
    void OnHit(UPrimitiveComponent* HitComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp,
               FVector NormalImpulse, const FHitResult& Hit);

    // The camera's first two blendables, when they are materials, become the vision materials.
    void SetupVisionMaterials();
    // Replaces the material in the camera's blendables with a dynamic instance of it at weight 0; none for an
    // object that is no material.
    UMaterialInstanceDynamic* MakeVisionMaterial(UObject* Blendable);
    void SpawnHelperSpeaker();
};
