/*
 * Tests the player's character as a whole: how it is built, what begin play sets up, and how it
 * takes damage, holds and fires its gun, plays recoil, switches input and speaks through its
 * helper. Most tests spawn the fixture's test player, whose content fills in montages, sounds and
 * the speaker class; some spawn the bare C++ class to show what happens without them. Functions
 * that content calls are invoked by name, which also proves that they are exposed. Effects are
 * read from the character's fields, the world's actors and the logs.
 */
#include "game/framework/BQ_00Character.h"
#include "engine/animation/AnimInstance.h"
#include "engine/animation/AnimMontage.h"
#include "engine/assets/SoundBase.h"
#include "engine/audio/AudioComponent.h"
#include "engine/framework/AIPerceptionStimuliSourceComponent.h"
#include "engine/framework/CharacterMovementComponent.h"
#include "engine/framework/PlayerController.h"
#include "engine/log/EventLog.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/Reflection.h"
#include "engine/object/ScriptCall.h"
#include "engine/umg/WidgetComponent.h"
#include "engine/world/BoxComponent.h"
#include "engine/world/CameraComponent.h"
#include "engine/world/CapsuleComponent.h"
#include "engine/world/Engine.h"
#include "engine/world/GameplayStatics.h"
#include "engine/world/PostProcessComponent.h"
#include "game/framework/BQ_00Projectile.h"
#include "game/framework/RobotSpeaker.h"
#include "game/framework/Weapon.h"
#include "tests/support/game/PlayerTestWorld.h"

#include <gtest/gtest.h>

#include <limits>

// Counts the trigger-box notifications it is bound to.
class UGameTestConduitListener : public UObject
{
    GENERATED_BODY(UGameTestConduitListener, UObject)
public:
    int32 Entered = 0;
    int32 Exited = 0;
    void OnEntered() { ++Entered; }
    void OnExited() { ++Exited; }
};
IMPLEMENT_CLASS(UGameTestConduitListener, "/Script/GameTests")
void UGameTestConduitListener::RegisterReflection(TClassBuilder<UGameTestConduitListener>& Builder)
{
    Builder.Function("OnEntered", &UGameTestConduitListener::OnEntered, {})
        .Function("OnExited", &UGameTestConduitListener::OnExited, {});
}

namespace
{
class GameCharacter : public FPlayerWorldTest
{
protected:
    // Looks at the whole world, so it counts the shots of a test as long as their projectiles
    // still exist.
    int32 CountProjectiles() const
    {
        TArray<AActor*> Projectiles;
        UGameplayStatics::GetAllActorsOfClass(World, ABQ_00Projectile::StaticClass(), Projectiles);
        return Projectiles.Num();
    }
    // Null for the bare C++ class, whose mesh has no animation set; the recoil tests use both
    // cases.
    static UAnimInstance* MeshAnimation(const ABQ_00Character& Character)
    {
        return Character.GetMesh()->GetAnimInstance();
    }
};

TEST_F(GameCharacter, ConstructionPlacesTheComponentsAndTheGunOnTheCapsule)
{
    // The bare class is spawned, so these are the constructor's own values and not those of
    // content. The checks run in the callback because begin play then moves the gun to the mesh. A
    // failed ASSERT in it leaves the callback, not the test.
    SpawnPlayer(FTransform::Identity, ABQ_00Character::StaticClass(),
                [](ABQ_00Character& Character)
                {
                    UCapsuleComponent* Capsule = Character.GetCapsuleComponent();
                    EXPECT_FLOAT_EQ(Capsule->CapsuleRadius, 30.0f);
                    EXPECT_FLOAT_EQ(Capsule->CapsuleHalfHeight, 90.0f);

                    UCameraComponent* Camera = GetCamera(Character);
                    ASSERT_NE(Camera, nullptr);
                    EXPECT_EQ(Camera->GetFName(), FName("FirstPersonCamera"));
                    EXPECT_EQ(Camera->GetAttachParent(), Capsule);
                    EXPECT_EQ(Camera->RelativeLocation, FVector(-39.56f, 1.75f, 64.0f));
                    EXPECT_TRUE(Camera->bUsePawnControlRotation);

                    EXPECT_EQ(Character.GetMesh()->GetAttachParent(), Capsule);
                    EXPECT_FALSE(Character.GetMesh()->CastShadow);
                    EXPECT_FALSE(Character.GetMesh()->bCastDynamicShadow);

                    UWeapon* Gun = Character.weaponPlayer;
                    ASSERT_NE(Gun, nullptr);
                    EXPECT_EQ(Gun->GetFName(), FName("PlayerWeapon"));
                    // On the capsule for now; the start-of-play test below finds the gun on the
                    // mesh's wrist socket.
                    EXPECT_EQ(Gun->GetAttachParent(), Capsule);
                    EXPECT_EQ(Character.MuzzleLocation->GetFName(), FName("MuzzleLocation"));
                    EXPECT_EQ(Character.MuzzleLocation->GetAttachParent(), Gun);
                    EXPECT_EQ(Character.weaponWidget->GetFName(), FName("WeaponWidget"));
                    EXPECT_EQ(Character.weaponWidget->GetAttachParent(), Gun);
                    EXPECT_EQ(Gun->muzzle.Get(), Character.MuzzleLocation);
                    EXPECT_EQ(Gun->widgetComponent.Get(), Character.weaponWidget);
                    // The gun learns its owner at begin play, not in the constructor.
                    EXPECT_FALSE(Gun->ownerCharacter.IsValid());

                    const auto* Stimuli =
                        Character.FindComponentByClass<UAIPerceptionStimuliSourceComponent>();
                    ASSERT_NE(Stimuli, nullptr);
                    EXPECT_EQ(Stimuli->GetFName(), FName("StimuliSourcePerception"));
                    EXPECT_EQ(Character.postProcessVolumeBound->GetFName(), FName("PostProcessVolumeBound"));
                    EXPECT_EQ(Character.postProcessVolumeBound->GetAttachParent(), Camera);
                    EXPECT_EQ(Character.visionAlterator->GetFName(), FName("PostProcessVolumeVision"));
                    EXPECT_EQ(Character.visionAlterator->GetAttachParent(), Character.postProcessVolumeBound);

                    EXPECT_EQ(GetHP(Character), 100);
                    EXPECT_TRUE(Character.hasWeapon);
                });
}

TEST_F(GameCharacter, IsOfTeamOneWhateverTheTeamItIsGiven)
{
    ABQ_00Character* Character = SpawnPlayer();
    // Asked through the interface, as the perception system does when it sorts actors into friends
    // and enemies.
    IGenericTeamAgentInterface* TeamAgent = Cast<IGenericTeamAgentInterface>(Character);
    ASSERT_NE(TeamAgent, nullptr);
    EXPECT_EQ(TeamAgent->GetGenericTeamId(), FGenericTeamId(1));
    // Accepted without effect: the character stays in team 1, so no caller can make it change
    // sides.
    TeamAgent->SetGenericTeamId(FGenericTeamId(2));
    EXPECT_EQ(TeamAgent->GetGenericTeamId(), FGenericTeamId(1));
}

TEST_F(GameCharacter, StartOfPlayPutsTheGunInTheHandAndResetsTheCrouchAndVisionState)
{
    ABQ_00Character* Character = SpawnPlayer(FTransform(FVector(100, 200, 300)));
    UWeapon* Gun = Character->weaponPlayer;
    EXPECT_EQ(Gun->GetAttachParent(), Character->GetMesh());
    EXPECT_EQ(Gun->GetAttachSocketName(), FName("R_wristEnd_JSocket"));
    // The actor's (100, 200, 300) plus the (40, 20, 40) at which the test mesh has its socket; a
    // gun that kept its old offset would be elsewhere.
    EXPECT_EQ(Gun->GetComponentLocation(), FVector(140, 220, 340));
    EXPECT_EQ(Gun->ownerCharacter.Get(), Character);
    EXPECT_EQ(Character->movement.Get(), Character->GetCharacterMovement());

    EXPECT_FLOAT_EQ(Character->standingHalfHeight, 90.0f);
    // A tenth of the standing half-height, 90 / 10, worked out at begin play.
    EXPECT_FLOAT_EQ(Character->CapsuleHeightCrouched, 9.0f) << "content's 50 is overwritten";
    EXPECT_FALSE(Character->isCrouching);
    EXPECT_EQ(Character->overlapObjectTypes,
              (TArray<TEnumAsByte<EObjectTypeQuery>>{ObjectTypeQuery1, ObjectTypeQuery2}));
    EXPECT_FALSE(Character->playerIsAiming);
    EXPECT_TRUE(Character->hasWeapon);

    // Hiding the box must not spread to its child: the vision effect keeps its visibility and is
    // switched off by bEnabled instead.
    EXPECT_FALSE(Character->postProcessVolumeBound->bVisible);
    EXPECT_TRUE(Character->visionAlterator->bVisible) << "the box alone is hidden";
    EXPECT_FALSE(Character->visionAlterator->bEnabled);
}

TEST_F(GameCharacter, TheCrouchedHeightFollowsTheCapsuleScale)
{
    // Twice the height: the scaled half-height is 90 * 2 = 180, and the crouched one is a tenth of
    // that, 18.
    ABQ_00Character* Character =
        SpawnPlayer(FTransform(FRotator::ZeroRotator, FVector::ZeroVector, FVector(1, 1, 2)));
    EXPECT_FLOAT_EQ(Character->standingHalfHeight, 180.0f);
    EXPECT_FLOAT_EQ(Character->CapsuleHeightCrouched, 18.0f);
}

// A row of hits on a fresh character with 100 health, and what is left of it afterwards.
struct FDamageCase
{
    const char* Name;
    TArray<int32> Hits;
    int32 ExpectedHP;
    // Counts death events and not deaths: a hit on a character already at zero raises another one.
    int32 ExpectedDeathEvents;
    // The health after each hit before it is held at zero, so these may be negative where
    // ExpectedHP is not.
    TArray<FString> ExpectedMessages;
};

class GameCharacterDamage : public GameCharacter, public testing::WithParamInterface<FDamageCase>
{
};

TEST_P(GameCharacterDamage, HealthFallsByEachHitAndDeathIsRaisedAtZeroEveryTime)
{
    const FDamageCase& Case = GetParam();
    ABQ_00Character* Character = SpawnPlayer();
    IDamagable* Damagable = Cast<IDamagable>(Character);
    ASSERT_NE(Damagable, nullptr);
    for (int32 Hit : Case.Hits)
    {
        // Through the interface, the way a bullet or robot reaches any actor it can hurt.
        Damagable->ReceiveDamage(Hit);
    }
    EXPECT_EQ(GetHP(*Character), Case.ExpectedHP);
    EXPECT_EQ(CountDeathEvents(*Character), Case.ExpectedDeathEvents);
    EXPECT_EQ(DebugMessages(), Case.ExpectedMessages);
    // Indexing is fine as every case has at least one hit and so at least one message.
    const FScreenMessageString& Shown = GEngine->GetOnScreenDebugMessages()[0];
    EXPECT_EQ(Shown.DisplayColor, FColor::Red);
    EXPECT_FLOAT_EQ(Shown.TimeToDisplay, 5.0f);
}

// In the second case the fifth hit starts from 0, shows 0 - 25 = -25, is set back to 0 and raises
// death again. In the last one 100 + 2147483648 does not fit an int32, so the health stops at
// 2147483647 and does not wrap to a negative value, which would kill.
INSTANTIATE_TEST_SUITE_P(
    Hits, GameCharacterDamage,
    testing::Values(
        FDamageCase{"FourHitsOf25Kill", {25, 25, 25, 25}, 0, 1, {"75", "50", "25", "0"}},
        FDamageCase{"EveryLaterHitKillsAgain", {25, 25, 25, 25, 25}, 0, 2, {"75", "50", "25", "0", "-25"}},
        FDamageCase{"MoreThanTheHealthStopsAtZero", {150}, 0, 1, {"-50"}},
        FDamageCase{"NegativeDamageHealsWithoutCap", {-30}, 130, 0, {"130"}},
        FDamageCase{"ZeroDamageChangesNothing", {0}, 100, 0, {"100"}},
        FDamageCase{"NoAmountOverflowsTheHealth",
                    {std::numeric_limits<int32>::min()},
                    std::numeric_limits<int32>::max(),
                    0,
                    {"2147483647"}}),
    [](const testing::TestParamInfo<FDamageCase>& Info) { return std::string(Info.param.Name); });

TEST_F(GameCharacter, DeathWithoutContentImplementationChangesNothingElse)
{
    // The bare class has no content that answers the death event, so raising it must simply do
    // nothing.
    ABQ_00Character* Character = SpawnPlayer(FTransform::Identity, ABQ_00Character::StaticClass());
    Cast<IDamagable>(Character)->ReceiveDamage(500);
    EXPECT_EQ(GetHP(*Character), 0);
    // The C++ side does not destroy the character; what follows a death is left to content.
    EXPECT_FALSE(Character->IsPendingKillPending());
}

TEST_F(GameCharacter, HideWeaponHidesTheGunWithItsMuzzleAndWidgetWhichStillFires)
{
    ABQ_00Character* Character = SpawnPlayer();
    // The first ASSERT on the name fails if the function is renamed or no longer reflected, which
    // would break content that calls it.
    ASSERT_TRUE(CallFunctionByName(Character, FName("HideWeapon"), true));
    EXPECT_FALSE(Character->weaponPlayer->IsVisible());
    EXPECT_FALSE(Character->MuzzleLocation->IsVisible());
    EXPECT_FALSE(Character->weaponWidget->IsVisible());
    // The arms stay: the gun is attached to the mesh, and hiding goes down from the gun, not up.
    EXPECT_TRUE(Character->GetMesh()->IsVisible());

    // Hiding concerns the looks alone. What keeps the gun from firing is PlayerHasWeapon, tested
    // below.
    Character->weaponPlayer->Fire();
    EXPECT_EQ(CountProjectiles(), 1);
    EXPECT_TRUE(MeshAnimation(*Character)->Montage_IsPlaying(Character->RecoilAnimationNotAiming));

    ASSERT_TRUE(CallFunctionByName(Character, FName("HideWeapon"), false));
    EXPECT_TRUE(Character->weaponPlayer->IsVisible());
    EXPECT_TRUE(Character->MuzzleLocation->IsVisible());
    EXPECT_TRUE(Character->weaponWidget->IsVisible());
}

TEST_F(GameCharacter, WithoutTheWeaponInHandTheGunDoesNotFire)
{
    ABQ_00Character* Character = SpawnPlayer();
    ASSERT_TRUE(CallFunctionByName(Character, FName("PlayerHasWeapon"), false));
    Character->weaponPlayer->Fire();
    EXPECT_EQ(CountProjectiles(), 0);
    // The refusal comes before a round is taken: the test player's magazine is still at its 8.
    EXPECT_EQ(Character->weaponPlayer->magazine.GetRounds(), 8);

    // Giving the weapon back is enough to fire again, with no reload or new set-up.
    ASSERT_TRUE(CallFunctionByName(Character, FName("PlayerHasWeapon"), true));
    Character->weaponPlayer->Fire();
    EXPECT_EQ(CountProjectiles(), 1);
}

TEST_F(GameCharacter, RecoilPlaysTheAimingOrTheHipFireMontage)
{
    ABQ_00Character* Character = SpawnPlayer();
    UAnimInstance* Animation = MeshAnimation(*Character);
    ASSERT_NE(Animation, nullptr);
    Character->PlayRecoil();
    EXPECT_EQ(Animation->GetCurrentActiveMontage(), Character->RecoilAnimationNotAiming);
    Character->playerIsAiming = true;
    // The aiming montage takes over from the one still playing, and starts at its beginning.
    Character->PlayRecoil();
    EXPECT_EQ(Animation->GetCurrentActiveMontage(), Character->RecoilAnimationAiming);
    EXPECT_FLOAT_EQ(Animation->Montage_GetPosition(Character->RecoilAnimationAiming), 0.0f);

    // An unset montage leaves what plays alone.
    Character->RecoilAnimationAiming = nullptr;
    // Moves the montage on to 0.1 s, so that a restart, which would put it back to 0, can be told
    // from one that plays on.
    Tick(0.1f);
    Character->PlayRecoil();
    EXPECT_NE(Animation->GetCurrentActiveMontage(), nullptr);
    EXPECT_FLOAT_EQ(Animation->Montage_GetPosition(Animation->GetCurrentActiveMontage()), 0.1f);
}

TEST_F(GameCharacter, RecoilWithoutAnAnimInstanceDoesNothing)
{
    ABQ_00Character* Character = SpawnPlayer(FTransform::Identity, ABQ_00Character::StaticClass());
    // With a montage set, the missing animation instance is the one thing left that can stop the
    // recoil.
    Character->RecoilAnimationNotAiming = NewObject<UAnimMontage>();
    ASSERT_EQ(MeshAnimation(*Character), nullptr);
    Character->PlayRecoil();
    EXPECT_TRUE(FEventLog::Get().GetEventsOfKind(FName("Montage")).IsEmpty());
}

TEST_F(GameCharacter, PlayerInputSetterSwitchesTheInputAndTheBodysFollowingOfTheControlRotation)
{
    ABQ_00Character* Character = SpawnPlayer();
    // The same character runs through both passes; each ends with the input switched on again, so
    // the second starts from a clean state.
    for (bool bPossessed : {false, true})
    {
        SCOPED_TRACE(bPossessed ? "possessed by a player" : "without controller");
        if (bPossessed)
        {
            PossessByPlayer(*Character);
        }
        // Set by hand to show that the setter changes yaw and pitch and leaves roll as it finds
        // it.
        Character->bUseControllerRotationRoll = true;
        ASSERT_TRUE(CallFunctionByName(Character, FName("PlayerInputSetter"), false));
        EXPECT_FALSE(Character->bUseControllerRotationYaw);
        EXPECT_FALSE(Character->bUseControllerRotationPitch);
        EXPECT_TRUE(Character->bUseControllerRotationRoll);
        // Without a controller there is no input to switch, so it still reads as enabled while the
        // rotation flags have changed all the same.
        EXPECT_EQ(Character->InputEnabled(), !bPossessed) << "only a player's controller switches the input";
        ASSERT_TRUE(CallFunctionByName(Character, FName("PlayerInputSetter"), true));
        EXPECT_TRUE(Character->bUseControllerRotationYaw);
        EXPECT_TRUE(Character->bUseControllerRotationPitch);
        EXPECT_TRUE(Character->InputEnabled());
    }
    // The pass without a controller must be an accepted case and not one that logs an error.
    EXPECT_TRUE(FEventLog::Get().GetEventsOfKind(FName("Error")).IsEmpty());
}

TEST_F(GameCharacter, TheSpeakerIsSpawnedWhereTheCharacterIsAndPlaysTheNamedDialog)
{
    // Turned by 90 degrees and away from the origin, so a speaker spawned at the default transform
    // would be noticed.
    ABQ_00Character* Character = SpawnPlayer(FTransform(FRotator(0, 90, 0), FVector(100, 0, 50)));
    ARobotSpeaker* Speaker = Character->helperSpeaker.Get();
    ASSERT_NE(Speaker, nullptr);
    EXPECT_EQ(Speaker->GetClass()->GetName(), FString("BP_TestSpeaker_C"));
    EXPECT_EQ(Speaker->GetActorLocation(), FVector(100, 0, 50));
    EXPECT_NEAR(Speaker->GetActorRotation().Yaw, 90.0f, 1e-3f);

    ASSERT_TRUE(CallFunctionByName(Character, FName("HelperSpeakerAISetSound"), FString("hello")));
    ASSERT_NE(Speaker->audioComp->Sound, nullptr);
    EXPECT_EQ(Speaker->audioComp->Sound->GetName(), FString("S_TestHello"));
    EXPECT_TRUE(Speaker->audioComp->IsPlaying());

    // Content may destroy the speaker: the character then forgets it.
    Speaker->Destroy();
    // The actor is freed here; the character holds the speaker weakly, so its reference turns
    // invalid and does not dangle.
    CollectGarbage();
    EXPECT_FALSE(Character->helperSpeaker.IsValid());
    // The call is still found and run; with no speaker left it does nothing.
    EXPECT_TRUE(CallFunctionByName(Character, FName("HelperSpeakerAISetSound"), FString("Hello")));
}

TEST_F(GameCharacter, WithoutSpeakerClassNoSpeakerIsSpawned)
{
    ABQ_00Character* Character = SpawnPlayer(FTransform::Identity, ABQ_00Character::StaticClass());
    EXPECT_FALSE(Character->helperSpeaker.IsValid());
    TArray<AActor*> Speakers;
    UGameplayStatics::GetAllActorsOfClass(World, ARobotSpeaker::StaticClass(), Speakers);
    EXPECT_TRUE(Speakers.IsEmpty());
    // Called directly on a character that never had a speaker: no crash and, as the audio device
    // shows, no sound.
    Character->HelperSpeakerAISetSound("Hello");
    EXPECT_TRUE(World->GetAudioDevice().GetPlayedSounds().IsEmpty());
}

TEST_F(GameCharacter, NotifyConduitSideBroadcastsEnterOrExit)
{
    ABQ_00Character* Character = SpawnPlayer();
    // Nobody is bound yet: these two broadcasts are lost, not kept for later, so they are missing
    // from the counts below.
    Character->NotifyConduitSide(true);
    Character->NotifyConduitSide(false);

    auto* Listener = NewObject<UGameTestConduitListener>();
    Character->onEnter.AddDynamic(Listener, &UGameTestConduitListener::OnEntered);
    Character->onExit.AddDynamic(Listener, &UGameTestConduitListener::OnExited);
    Character->NotifyConduitSide(true);
    // A repeated enter is broadcast again; the character does not remember on which side it is.
    Character->NotifyConduitSide(true);
    Character->NotifyConduitSide(false);
    EXPECT_EQ(Listener->Entered, 2);
    EXPECT_EQ(Listener->Exited, 1);
}

TEST_F(GameCharacter, SetManualStepTakesTheDelayAndStartsCountingAgain)
{
    ABQ_00Character* Character = SpawnPlayer();
    // Part of a step already counted. Were it kept, the first step after the call would come 0.3 s
    // too early.
    Character->stepTimer = 0.3f;
    ASSERT_TRUE(CallFunctionByName(Character, FName("SetManualStep"), true, 0.7f));
    EXPECT_TRUE(Character->stepIsManual);
    EXPECT_FLOAT_EQ(Character->stepsDelay, 0.7f);
    EXPECT_FLOAT_EQ(Character->stepTimer, 0.0f);
}
} // namespace
