/*
 * Builds the first-person player's components, links them up at start of play and answers the
 * calls that change its state. The constructor creates the camera, weapon and post-process parts;
 * BeginPlay then moves the weapon to the hand, measures the capsule for crouching, turns the
 * camera's materials into vision materials and spawns the speaker. Crouch and step state set up
 * here is advanced by Tick, and playerIsAiming, toggled by the input handlers, selects the recoil
 * montage. Vision modes work through blendable weights on the camera, apart from the separate
 * switch between good and bad vision.
 */
#include "game/framework/BQ_00Character.h"

#include "engine/animation/AnimInstance.h"
#include "engine/animation/AnimMontage.h"
#include "engine/assets/MaterialInstanceDynamic.h"
#include "engine/assets/SoundBase.h"
#include "engine/framework/AIPerceptionStimuliSourceComponent.h"
#include "engine/framework/CharacterMovementComponent.h"
#include "engine/framework/PlayerController.h"
#include "engine/object/Reflection.h"
#include "engine/object/ScriptCall.h"
#include "engine/umg/WidgetComponent.h"
#include "engine/world/BoxComponent.h"
#include "engine/world/CameraComponent.h"
#include "engine/world/CapsuleComponent.h"
#include "engine/world/Engine.h"
#include "engine/world/GameplayStatics.h"
#include "engine/world/PostProcessComponent.h"
#include "engine/world/SkeletalMeshComponent.h"
#include "engine/world/World.h"
#include "game/BQ_00.h"
#include "game/framework/RobotSpeaker.h"
#include "game/framework/Weapon.h"

IMPLEMENT_CLASS(ABQ_00Character, BQ_00_PACKAGE)

void ABQ_00Character::RegisterReflection(TClassBuilder<ABQ_00Character>& Builder)
{
    using C = ABQ_00Character;
    // The strings are what reflection goes by. DeathHandle raises its event under the same string
    // as the one registered here, so the two must change together. The parameter names stand in
    // the order of each function's arguments.
    Builder.Config("Game")
        .Implements<IDamagable>()
        .Implements<IGenericTeamAgentInterface>()
        .Property("SpeedRunVelocity", &C::SpeedRunVelocity, UP::EditAnywhere | UP::Private)
        .Property("CrouchVelocity", &C::CrouchVelocity, UP::EditAnywhere | UP::Private)
        .Property("FirstPersonCameraComponent", &C::FirstPersonCameraComponent,
                  UP::VisibleAnywhere | UP::BlueprintReadOnly | UP::Private)
        .Property("HP", &C::HP, UP::EditDefaultsOnly | UP::Private)
        .Property("weaponPlayer", &C::weaponPlayer, UP::EditAnywhere)
        .Property("OnNewStep", &C::OnNewStep, UP::BlueprintAssignable)
        .Property("OnUseDelegate", &C::OnUseDelegate, UP::BlueprintAssignable)
        .Property("BaseTurnRate", &C::BaseTurnRate, UP::VisibleAnywhere | UP::BlueprintReadOnly)
        .Property("MuzzleLocation", &C::MuzzleLocation, UP::VisibleDefaultsOnly)
        .Property("weaponWidget", &C::weaponWidget, UP::VisibleDefaultsOnly)
        .Property("hauteurEye", &C::hauteurEye, UP::VisibleAnywhere | UP::BlueprintReadOnly)
        .Property("CapsuleHeightCrouched", &C::CapsuleHeightCrouched,
                  UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("isCrouching", &C::isCrouching, UP::VisibleAnywhere | UP::BlueprintReadOnly)
        .Property("crouchTime", &C::crouchTime, UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("BaseLookUpRate", &C::BaseLookUpRate, UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("bUsingMotionControllers", &C::bUsingMotionControllers,
                  UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("playerIsAiming", &C::playerIsAiming, UP::BlueprintReadOnly)
        .Property("hasWeapon", &C::hasWeapon, UP::BlueprintReadOnly)
        .Property("RecoilAnimationNotAiming", &C::RecoilAnimationNotAiming,
                  UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("RecoilAnimationAiming", &C::RecoilAnimationAiming,
                  UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("UseWithWeapon", &C::UseWithWeapon, UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("AirPunchSound", &C::AirPunchSound, UP::EditAnywhere)
        .Property("HitPunchSound", &C::HitPunchSound, UP::EditAnywhere)
        .Property("RobotHelperSpeaker", &C::RobotHelperSpeaker, UP::EditAnywhere)
        .Property("postProcessVolumeBound", &C::postProcessVolumeBound, UP::EditDefaultsOnly)
        .Property("visionAlterator", &C::visionAlterator, UP::EditDefaultsOnly)
        .Property("stepsDelay", &C::stepsDelay, UP::EditAnywhere)
        .Property("isManuallyMoving", &C::isManuallyMoving,
                  UP::EditAnywhere | UP::BlueprintReadOnly | UP::Interp)
        .ImplementableEvent("DeathHandle", &C::DeathHandle, {})
        .Function("HelperSpeakerAISetSound", &C::HelperSpeakerAISetSound, {"dialogName"},
                  UF::BlueprintCallable)
        .Function("HideWeapon", &C::HideWeapon, {"isHidden"}, UF::BlueprintCallable)
        .Function("OnHit", &C::OnHit, {"HitComponent", "OtherActor", "OtherComp", "NormalImpulse", "Hit"},
                  UF::Private)
        .Function("PlayerHasWeapon", &C::PlayerHasWeapon, {"setHasWeapon"}, UF::BlueprintCallable)
        .Function("PlayerInputSetter", &C::PlayerInputSetter, {"setON"}, UF::BlueprintCallable)
        .Function("SetCurrentPlayerVisionQuality", &C::SetCurrentPlayerVisionQuality, {"isVisionGood"},
                  UF::BlueprintCallable)
        .Function("SetManualStep", &C::SetManualStep, {"isStepManual", "overrideDelay"},
                  UF::BlueprintCallable);
}

ABQ_00Character::ABQ_00Character()
{
    UCapsuleComponent* Capsule = GetCapsuleComponent();
    Capsule->InitCapsuleSize(30.0f, 90.0f);

    FirstPersonCameraComponent = CreateDefaultSubobject<UCameraComponent>(FName("FirstPersonCamera"));
    FirstPersonCameraComponent->SetupAttachment(Capsule);
    FirstPersonCameraComponent->RelativeLocation = FVector(-39.56f, 1.75f, 64.0f);
    FirstPersonCameraComponent->bUsePawnControlRotation = true;

    GetMesh()->SetupAttachment(Capsule);
    GetMesh()->bCastDynamicShadow = false;
    GetMesh()->CastShadow = false;

    weaponPlayer = CreateDefaultSubobject<UWeapon>(FName("PlayerWeapon"));
    weaponPlayer->SetupAttachment(Capsule);
    // The muzzle and the widget hang under the weapon, so they follow it to the hand in BeginPlay
    // and disappear with it in HideWeapon.
    MuzzleLocation = CreateDefaultSubobject<USceneComponent>(FName("MuzzleLocation"));
    MuzzleLocation->SetupAttachment(weaponPlayer);
    weaponWidget = CreateDefaultSubobject<UWidgetComponent>(FName("WeaponWidget"));
    weaponWidget->SetupAttachment(weaponPlayer);
    weaponPlayer->muzzle = MuzzleLocation;
    weaponPlayer->widgetComponent = weaponWidget;

    stimuliSource =
        CreateDefaultSubobject<UAIPerceptionStimuliSourceComponent>(FName("StimuliSourcePerception"));

    postProcessVolumeBound = CreateDefaultSubobject<UBoxComponent>(FName("PostProcessVolumeBound"));
    postProcessVolumeBound->SetupAttachment(FirstPersonCameraComponent);
    visionAlterator = CreateDefaultSubobject<UPostProcessComponent>(FName("PostProcessVolumeVision"));
    visionAlterator->SetupAttachment(postProcessVolumeBound);
}

void ABQ_00Character::BeginPlay()
{
    Super::BeginPlay();
    if (IsValid(weaponPlayer))
    {
        // The weapon takes the socket's location and rotation but keeps its own world scale, so a
        // scaled skeleton does not resize it.
        weaponPlayer->AttachToComponent(GetMesh(),
                                        FAttachmentTransformRules(EAttachmentRule::SnapToTarget,
                                                                  EAttachmentRule::SnapToTarget,
                                                                  EAttachmentRule::KeepWorld, false),
                                        FName("R_wristEnd_JSocket"));
        weaponPlayer->ownerCharacter = this;
    }
    movement = GetCharacterMovement();
    SetupVisionMaterials();

    const UCapsuleComponent* Capsule = GetCapsuleComponent();
    // The constructor's 90 at a Z scale of 1 gives a standing height of 90 and a crouched one of
    // 9. Tick blends between the two, and the assignment below replaces any crouched height set
    // earlier.
    standingHalfHeight = Capsule->CapsuleHalfHeight * Capsule->GetComponentScale().Z;
    CapsuleHeightCrouched = standingHalfHeight * 0.1f;
    crouchAlpha = 0.0f;
    isCrouching = false;
    isCrouched = false;

    // TryStandUp hands these two types to its overlap probe; objects of other types above the head
    // do not keep the player down.
    overlapObjectTypes.Add(ObjectTypeQuery1);
    overlapObjectTypes.Add(ObjectTypeQuery2);
    playerIsAiming = false;
    hasWeapon = true;
    SpawnHelperSpeaker();
    SetCurrentPlayerVisionQuality(true);
}

// Spawns the speaker at the root component's transform, or at the identity transform without a
// root. With no class set or no world, helperSpeaker stays empty and HelperSpeakerAISetSound does
// nothing.
void ABQ_00Character::SpawnHelperSpeaker()
{
    UWorld* World = GetWorld();
    if (!RobotHelperSpeaker || !World)
    {
        return;
    }
    const USceneComponent* Root = GetRootComponent();
    helperSpeaker = World->SpawnActor<ARobotSpeaker>(RobotHelperSpeaker, Root ? Root->GetComponentTransform()
                                                                              : FTransform::Identity);
}

void ABQ_00Character::DeathHandle()
{
    CallFunctionByName(this, FName("DeathHandle"));
}

void ABQ_00Character::ReceiveDamage(int32 Damage)
{
    HP = SubtractDamage(HP, Damage);
    if (GEngine)
    {
        // Shown before the clamp below, so the figure is the result of SubtractDamage itself, not
        // the clamped health.
        GEngine->AddOnScreenDebugMessage(-1, 5.0f, FColor::Red, FString::FromInt(HP));
    }
    if (HP <= 0)
    {
        HP = 0;
        DeathHandle();
    }
}

void ABQ_00Character::HelperSpeakerAISetSound(FString dialogName)
{
    if (ARobotSpeaker* Speaker = helperSpeaker.Get())
    {
        Speaker->SetSpeakerSound(dialogName);
    }
}

void ABQ_00Character::HideWeapon(bool isHidden)
{
    if (IsValid(weaponPlayer))
    {
        // The second argument passes the change on to attached children, which is how the muzzle
        // and the widget follow the weapon.
        weaponPlayer->SetVisibility(!isHidden, true);
    }
}

void ABQ_00Character::PlayerHasWeapon(bool setHasWeapon)
{
    hasWeapon = setHasWeapon;
}

// The rotation flags change even when no player controller is in charge, while the input switch
// needs one. With the flags off, the body keeps its heading when the controller turns.
void ABQ_00Character::PlayerInputSetter(bool setON)
{
    bUseControllerRotationYaw = setON;
    bUseControllerRotationPitch = setON;
    if (APlayerController* PlayerController = Cast<APlayerController>(Controller))
    {
        if (setON)
        {
            EnableInput(PlayerController);
        }
        else
        {
            DisableInput(PlayerController);
        }
    }
}

// Restarting the timer makes the first step come a full delay after the call: with 0.5, after half
// a second of manual movement. Tick counts just while isManuallyMoving is set as well.
void ABQ_00Character::SetManualStep(bool isStepManual, float overrideDelay)
{
    stepsDelay = overrideDelay;
    stepIsManual = isStepManual;
    stepTimer = 0.0f;
}

// Picks the montage by playerIsAiming at the moment of the call; without an animation instance or
// a montage nothing plays. The last argument of Montage_Play stops other montages, so a new shot's
// recoil replaces one still running.
void ABQ_00Character::PlayRecoil()
{
    UAnimInstance* AnimInstance = IsValid(GetMesh()) ? GetMesh()->GetAnimInstance() : nullptr;
    if (!AnimInstance)
    {
        return;
    }
    if (UAnimMontage* Recoil = playerIsAiming ? RecoilAnimationAiming : RecoilAnimationNotAiming)
    {
        AnimInstance->Montage_Play(Recoil, 1.0f, EMontagePlayReturnType::MontageLength, 0.0f, true);
    }
}

void ABQ_00Character::NotifyConduitSide(bool bEntered)
{
    if (bEntered)
    {
        onEnter.Broadcast();
    }
    else
    {
        onExit.Broadcast();
    }
}

void ABQ_00Character::OnHit(UPrimitiveComponent* /*HitComponent*/, AActor* /*OtherActor*/,
                            UPrimitiveComponent* /*OtherComp*/, FVector /*NormalImpulse*/,
                            const FHitResult& /*Hit*/)
{
}

// Prepares the vision materials from the first two entries of the camera's blendable list. With a
// single entry the second object is null, which passes through MakeVisionMaterial and leaves
// visionMaterialB empty.
void ABQ_00Character::SetupVisionMaterials()
{
    if (!IsValid(FirstPersonCameraComponent))
    {
        return;
    }
    // This refers to the camera's own list, which MakeVisionMaterial alters. After its first call,
    // index 1 can hold something other than the second material, so both objects are read out
    // beforehand.
    const TArray<FWeightedBlendable>& Blendables =
        FirstPersonCameraComponent->PostProcessSettings.WeightedBlendables.Array;
    if (Blendables.IsEmpty())
    {
        visionMaterialA = nullptr;
        return;
    }
    visionMode = 0;
    // Taken before the list changes.
    UObject* const First = Blendables[0].Object;
    UObject* const Second = Blendables.Num() >= 2 ? Blendables[1].Object : nullptr;
    visionMaterialA = MakeVisionMaterial(First);
    visionMaterialB = MakeVisionMaterial(Second);
}

UMaterialInstanceDynamic* ABQ_00Character::MakeVisionMaterial(UObject* Blendable)
{
    UMaterialInterface* Material = Cast<UMaterialInterface>(Blendable);
    if (!Material)
    {
        return nullptr;
    }
    // The original has to leave the list, or it would go on being drawn at its own weight beside
    // the instance in every vision mode.
    FirstPersonCameraComponent->RemoveBlendable(Material);
    UMaterialInstanceDynamic* Instance = UMaterialInstanceDynamic::Create(Material, nullptr);
    // The weight of 0 keeps the instance unseen until ChangeVisionModeByKey raises it. The vision
    // members are weak pointers, which do not keep it alive by themselves.
    FirstPersonCameraComponent->AddOrUpdateBlendable(Instance, 0.0f);
    return Instance;
}

// Turns the key into a mode number and expresses the mode as the weights of the two materials:
// mode 0 gives 0 and 0, mode 1 gives 1 and 0, mode 2 gives 0 and 1.
void ABQ_00Character::ChangeVisionModeByKey(FKey Key)
{
    // A mode is the place of its key in the list.
    static const TArray<FKey> ModeKeys{EKeys::Ampersand, EKeys::E_AccentAigu, EKeys::Quote};
    const int32 Mode = ModeKeys.Find(Key);
    // Find gives INDEX_NONE for a key outside the list. The key of the current mode stops here
    // too, so pressing it again does not restart InitTime.
    if (Mode == INDEX_NONE || Mode == visionMode)
    {
        return;
    }
    // Stored before the material check, so the mode follows the key even when there is nothing to
    // show.
    visionMode = Mode;
    UMaterialInstanceDynamic* const First = visionMaterialA.Get();
    if (!First || !IsValid(FirstPersonCameraComponent))
    {
        return;
    }
    if (visionMode == 1)
    {
        // World time in seconds; coming back to mode 1 from another mode sets it anew.
        First->SetScalarParameterValue(FName("InitTime"), UGameplayStatics::GetTimeSeconds(this));
    }
    FirstPersonCameraComponent->AddOrUpdateBlendable(First, visionMode == 1 ? 1.0f : 0.0f);
    FirstPersonCameraComponent->AddOrUpdateBlendable(visionMaterialB.Get(), visionMode == 2 ? 1.0f : 0.0f);
}

void ABQ_00Character::SetCurrentPlayerVisionQuality(bool isVisionGood)
{
    if (IsValid(postProcessVolumeBound))
    {
        // Not passed on to children: the post-process attached under the box has its own switch,
        // bEnabled, set below.
        postProcessVolumeBound->SetVisibility(!isVisionGood, false);
    }
    if (IsValid(visionAlterator))
    {
        visionAlterator->bEnabled = !isVisionGood;
    }
}
