/*
 * Exercises an ejection capsule's commands one by one: start-up, fade-out, failure, ejection,
 * opening and closing, and the montage notifies. Each test spawns a capsule, sometimes changing
 * its properties through a callback, calls a command, advances time and reads back the state
 * number, components, materials and played sounds. Many tests turn on the capsule's ordered list
 * of kept sounds: the start-up ramp and the fade-out act on its first entry, whatever that is, so
 * the order of calls decides which sound changes. Commands start a state and ticks carry it on
 * until it falls back to 0.
 */
#include "game/level/EjectionCapsule.h"

#include "engine/assets/SoundBase.h"
#include "engine/audio/AudioComponent.h"
#include "engine/log/EventLog.h"
#include "engine/object/ScriptCall.h"
#include "engine/world/LightComponents.h"
#include "engine/world/SkeletalMeshComponent.h"
#include "engine/world/StaticMeshComponent.h"
#include "game/level/Beacon.h"
#include "tests/engine/core/CoreTestHelpers.h"
#include "tests/game/level/CapsuleTestScene.h"

#include <gtest/gtest.h>

namespace
{
class GameCapsuleCommands : public FCapsuleTest
{
protected:
    // The notify as the module's anim instance raises it.
    static void Notify(const AEjectionCapsule& Capsule, const char* Name)
    {
        // Broadcasting on the anim instance reaches the capsule's handler without a montage having
        // to play up to the notify.
        Capsule.Capsule->GetAnimInstance()->OnPlayMontageNotifyBegin.Broadcast(
            FName(Name), FBranchingPointNotifyPayload());
    }
    static bool IsPlaying(const TWeakObjectPtr<UAudioComponent>& Sound)
    {
        // The pointer is weak, so a component that has gone counts as not playing.
        return Sound.IsValid() && Sound->IsPlaying();
    }
};

TEST_F(GameCapsuleCommands, StartUpShowsTheShieldAndKeepsItsSoundSilentAtTheShield)
{
    AEjectionCapsule* Capsule = SpawnCapsule();
    Capsule->StartUpProtocol();
    EXPECT_EQ(State(*Capsule), 8);
    EXPECT_TRUE(Capsule->IsActorTickEnabled());
    EXPECT_TRUE(Capsule->CapsuleShield->IsVisible());
    const TArray<TWeakObjectPtr<UAudioComponent>> Shield = SoundComponents("S_TestShield");
    ASSERT_EQ(Shield.Num(), 1);
    // The sound starts at volume 0 because the ramp raises it from there; a sound the ramp does
    // not touch stays at 1.
    EXPECT_FLOAT_EQ(Shield[0]->VolumeMultiplier, 0.0f);
    EXPECT_TRUE(
        NearlyEquals(Shield[0]->GetComponentLocation(), Capsule->CapsuleShield->GetComponentLocation()));
}

// Shows that a repeated start-up restarts the ramp but leaves the older sound in first place. The
// ramp adds 0.5 per second, so 1.5 seconds after the second call the first sound is at 0.75;
// without a restart it would be at 1.25.
TEST_F(GameCapsuleCommands, ASecondStartUpAppendsItsSoundAndTheVolumeWritesGoToTheFirst)
{
    AEjectionCapsule* Capsule = SpawnCapsule();
    Capsule->StartUpProtocol();
    Tick(1.0f);
    Capsule->StartUpProtocol();
    const TArray<TWeakObjectPtr<UAudioComponent>> Shield = SoundComponents("S_TestShield");
    ASSERT_EQ(Shield.Num(), 2);
    EXPECT_FLOAT_EQ(Shield[0]->VolumeMultiplier, 0.0f);
    EXPECT_FLOAT_EQ(Shield[1]->VolumeMultiplier, 1.0f);
    Tick(1.5f);
    EXPECT_FLOAT_EQ(Shield[0]->VolumeMultiplier, 0.75f) << "the fade-in started over";
    EXPECT_FLOAT_EQ(Shield[1]->VolumeMultiplier, 1.0f);
}

// The list gets an entry even when the shield sound is missing. The sound from the second start-up
// is therefore second, and the ramp never reaches it: after one second it is still at 1.0 instead
// of 0.5.
TEST_F(GameCapsuleCommands, ASoundThatIsNotSpawnedLeavesAnEmptyEntryThatTakesTheVolumeWrites)
{
    AEjectionCapsule* Capsule = SpawnCapsule([](AEjectionCapsule& Placed) { Placed.ShieldSound = nullptr; });
    Capsule->StartUpProtocol();
    Capsule->ShieldSound = Load<USoundBase>("/Game/Capsule/S_TestShield");
    Capsule->StartUpProtocol();
    Tick(1.0f);
    const TArray<TWeakObjectPtr<UAudioComponent>> Shield = SoundComponents("S_TestShield");
    ASSERT_EQ(Shield.Num(), 1);
    EXPECT_FLOAT_EQ(Shield[0]->VolumeMultiplier, 1.0f) << "the empty first entry took them";
}

// With the flag set before the start, the start-up still goes through state 8 and back to 0, but
// neither the shield nor the fan is heard.
TEST_F(GameCapsuleCommands, WithoutAShieldNoShieldSoundIsKept)
{
    AEjectionCapsule* Capsule =
        SpawnCapsule([](AEjectionCapsule& Placed) { Placed.isAlreadyEjected = true; });
    Capsule->StartUpProtocol();
    Tick(3.0f);
    EXPECT_EQ(TimesPlayed("S_TestShield"), 0);
    EXPECT_EQ(TimesPlayed("S_TestFan"), 0);
    EXPECT_EQ(StatesEntered(*Capsule), (TArray<int32>{8, 0}));
}

// The wait does not depend on having a sound: state 9 still holds after one second and has ended
// after two.
TEST_F(GameCapsuleCommands, FadeOutWithNothingKeptRunsItsWaitAlone)
{
    AEjectionCapsule* Capsule = SpawnCapsule();
    Capsule->FadeOut();
    Tick(1.0f);
    EXPECT_EQ(State(*Capsule), 9);
    Tick(1.0f);
    EXPECT_EQ(StatesEntered(*Capsule), (TArray<int32>{9, 0}));
}

TEST_F(GameCapsuleCommands, FadeOutFadesTheFirstKeptSoundOverTwoSecondsAndLeavesTheOthers)
{
    AEjectionCapsule* Capsule = SpawnCapsule();
    Capsule->StartUpProtocol();
    // Three seconds complete the start-up, which leaves the shield sound first in the list and the
    // fan behind it.
    Tick(3.0f);
    const TWeakObjectPtr<UAudioComponent> Shield = SoundComponents("S_TestShield")[0];
    const TWeakObjectPtr<UAudioComponent> Fan = SoundComponents("S_TestFan")[0];
    Capsule->FadeOut();
    EXPECT_EQ(State(*Capsule), 9);
    Tick(1.0f);
    ASSERT_TRUE(IsPlaying(Shield));
    EXPECT_FLOAT_EQ(Shield->GetFadeVolumeLevel(), 0.5f);
    // This makes 2.5 seconds in all, past the end of the two-second fade, so the shield sound has
    // stopped and the state is back at 0.
    Tick(1.5f);
    EXPECT_FALSE(IsPlaying(Shield));
    EXPECT_TRUE(IsPlaying(Fan));
    EXPECT_FLOAT_EQ(Fan->GetFadeVolumeLevel(), 1.0f);
    EXPECT_EQ(State(*Capsule), 0);
}

// A failure one second into the start-up stops the shield sound and puts the warning in its place
// at the head of the list. The ramp keeps its own time: one second later, at two of its three
// seconds, the warning is at 1.0 and FadeIn at 2/3, as if nothing had come between.
TEST_F(GameCapsuleCommands, AFailureDuringTheFadeInPutsTheWarningFirstAndTheRampGoesOnWithIt)
{
    AEjectionCapsule* Capsule = SpawnPlayerCapsule();
    Capsule->StartUpProtocol();
    Tick(1.0f);
    const TWeakObjectPtr<UAudioComponent> Shield = SoundComponents("S_TestShield")[0];
    Capsule->CapsuleFailure();

    EXPECT_FALSE(IsPlaying(Shield));
    EXPECT_FALSE(Capsule->rectLightComponent->IsVisible());
    // The failure sets the shield's FadeIn back to 0, but the state stays 8, so the next tick
    // writes the ramp's value again.
    EXPECT_FLOAT_EQ(Scalar(Capsule->CapsuleShield, 0, "FadeIn"), 0.0f);
    EXPECT_FLOAT_EQ(Scalar(Capsule->Capsule, 4, "Emissive"), 0.5f);
    EXPECT_EQ(State(*Capsule), 8);
    const TArray<TWeakObjectPtr<UAudioComponent>> Warning = SoundComponents("S_TestWarning");
    ASSERT_EQ(Warning.Num(), 1);
    EXPECT_TRUE(
        NearlyEquals(Warning[0]->GetComponentLocation(), Capsule->CapsuleShield->GetComponentLocation()));

    Tick(1.0f);
    EXPECT_FLOAT_EQ(Warning[0]->VolumeMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(Scalar(Capsule->CapsuleShield, 0, "FadeIn"), 2.0f / 3.0f);
    Tick(1.0f);
    EXPECT_FLOAT_EQ(Warning[0]->VolumeMultiplier, 1.5f);
    const TArray<TWeakObjectPtr<UAudioComponent>> Fan = SoundComponents("S_TestFan");
    ASSERT_EQ(Fan.Num(), 1);
    // The fan comes second, so the 1.5 written at the end of the ramp goes to the warning and the
    // fan keeps 1.0.
    EXPECT_FLOAT_EQ(Fan[0]->VolumeMultiplier, 1.0f) << "appended after the warning";
}

// Unlike a missing shield sound, a missing warning leaves no empty entry behind. If it did, that
// entry would take the volume writes and the new shield sound would stay at 1.0.
TEST_F(GameCapsuleCommands, AFailureWithoutWarningSoundStopsEverythingAndKeepsNothing)
{
    AEjectionCapsule* Capsule = SpawnCapsule([](AEjectionCapsule& Placed) { Placed.WarningSound = nullptr; });
    Capsule->StartUpProtocol();
    Tick(3.0f);
    const TWeakObjectPtr<UAudioComponent> Fan = SoundComponents("S_TestFan")[0];
    Capsule->CapsuleFailure();
    EXPECT_FALSE(IsPlaying(Fan));
    Capsule->StartUpProtocol();
    const TArray<TWeakObjectPtr<UAudioComponent>> Shield = SoundComponents("S_TestShield");
    // The stopped shield sound from the first start-up is still found, so the new one is at index
    // 1.
    ASSERT_EQ(Shield.Num(), 2);
    EXPECT_FLOAT_EQ(Shield[1]->VolumeMultiplier, 0.0f) << "the new shield sound is the first kept";
}

TEST_F(GameCapsuleCommands, StopSoundsStopsEveryKeptSoundOnceAndASecondCallDoesNothing)
{
    AEjectionCapsule* Capsule = SpawnCapsule();
    Capsule->StartUpProtocol();
    Tick(3.0f);
    // Both components are fetched before the stop, so the checks below look at the very sounds
    // that were playing.
    const TWeakObjectPtr<UAudioComponent> Shield = SoundComponents("S_TestShield")[0];
    const TWeakObjectPtr<UAudioComponent> Fan = SoundComponents("S_TestFan")[0];
    Capsule->StopSounds();
    EXPECT_FALSE(IsPlaying(Shield));
    EXPECT_FALSE(IsPlaying(Fan));
    Capsule->StopSounds();
    Tick(0.1f);
    EXPECT_EQ(CountEvents("Error"), 0);
}

// Calls the ejection three times: at the start, two seconds in and after it has ended. The states
// run through 1, 2, 3, 4 and 0 a single time, so neither later call restarts it.
TEST_F(GameCapsuleCommands, TheEjectionStartsOncePerStartOfPlayWithOneSoundAndTheBeaconOn)
{
    AEjectionCapsule* Capsule = SpawnCapsule();
    Capsule->ProceedEjectionPhase();
    EXPECT_EQ(Capsule->Capsule->GetCollisionEnabled(), ECollisionEnabled::NoCollision);
    EXPECT_FALSE(Capsule->Capsule->GetGenerateOverlapEvents());
    EXPECT_TRUE(Beacons()[0]->IsActorTickEnabled());
    EXPECT_TRUE(Beacons()[0]->spotLightComponent->IsVisible());
    Tick(2.0f);
    Capsule->ProceedEjectionPhase();
    Tick(1.0f, 6);
    Capsule->ProceedEjectionPhase();

    EXPECT_EQ(StatesEntered(*Capsule), (TArray<int32>{1, 2, 3, 4, 0}));
    const TArray<FPlayedSound>& Played = World->GetAudioDevice().GetPlayedSounds();
    // This has to be an assertion: the search below gives null when the sound was not played, and
    // its result is used unchecked.
    ASSERT_EQ(TimesPlayed("S_TestEjection"), 1);
    const FPlayedSound* Ejection = Played.FindByPredicate(
        [](const FPlayedSound& Sound) { return Sound.SoundName == FName("S_TestEjection"); });
    EXPECT_FLOAT_EQ(Ejection->VolumeMultiplier, 0.75f);
    EXPECT_TRUE(NearlyEquals(Ejection->Location, Capsule->GetActorLocation()));
}

// One row of the notify table: the name to raise, whether the capsule is set up as after the
// crash, and what must follow.
struct FNotifyCase
{
    const char* Name;
    bool bAfterCrash;
    // 0 also means that the notify must leave the actor's tick switched off.
    int32 ExpectedState;
    int32 ExpectedInitSounds;
    bool bMakesSolid;
};

// GoogleTest finds this overload by argument type and uses it to show the case in its messages;
// otherwise it would print the struct's raw bytes.
void PrintTo(const FNotifyCase& Case, std::ostream* Out)
{
    *Out << Case.Name << (Case.bAfterCrash ? " after the crash" : "");
}

class GameCapsuleNotify : public GameCapsuleCommands, public ::testing::WithParamInterface<FNotifyCase>
{
};

TEST_P(GameCapsuleNotify, OpenStartsTheLightUpCloseMakesTheModuleSolidOthersDoNothing)
{
    const FNotifyCase& Case = GetParam();
    AEjectionCapsule* Capsule =
        SpawnPlayerCapsule([&Case](AEjectionCapsule& Placed) { Placed.isAfterCrash = Case.bAfterCrash; });
    // Both parts start without collision, so if they are solid at the end, the notify has made
    // them so.
    Capsule->Capsule->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    Capsule->CapsuleStructure->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    Notify(*Capsule, Case.Name);

    EXPECT_EQ(State(*Capsule), Case.ExpectedState);
    EXPECT_EQ(Capsule->IsActorTickEnabled(), Case.ExpectedState != 0);
    EXPECT_EQ(TimesPlayed("S_TestInit"), Case.ExpectedInitSounds);
    const ECollisionEnabled::Type Expected =
        Case.bMakesSolid ? ECollisionEnabled::QueryAndPhysics : ECollisionEnabled::NoCollision;
    EXPECT_EQ(Capsule->Capsule->GetCollisionEnabled(), Expected);
    EXPECT_EQ(Capsule->CapsuleStructure->GetCollisionEnabled(), Expected);
}

// The rows pin down how names match: case is ignored, but the whole name must agree, so
// CapsuleOpened does nothing. After the crash the opening still enters state 5, without its sound.
INSTANTIATE_TEST_SUITE_P(Game, GameCapsuleNotify,
                         ::testing::Values(FNotifyCase{"CapsuleOpen", false, 5, 1, false},
                                           FNotifyCase{"capsuleOPEN", false, 5, 1, false},
                                           FNotifyCase{"CapsuleOpen", true, 5, 0, false},
                                           FNotifyCase{"CapsuleClose", false, 0, 0, true},
                                           FNotifyCase{"capsuleclose", false, 0, 0, true},
                                           FNotifyCase{"CapsuleOpened", false, 0, 0, false},
                                           FNotifyCase{"Start", false, 0, 0, false}));

TEST_F(GameCapsuleCommands, TheOpeningSoundPlaysOnceAtTheModule)
{
    AEjectionCapsule* Capsule = SpawnPlayerCapsule();
    Capsule->OpenCapsule();
    // The opening sound belongs to the notify, not to the command itself, so the montage needs
    // some time to reach it.
    Tick(0.5f);
    const FPlayedSound* Init = World->GetAudioDevice().GetPlayedSounds().FindByPredicate(
        [](const FPlayedSound& Sound) { return Sound.SoundName == FName("S_TestInit"); });
    ASSERT_NE(Init, nullptr);
    EXPECT_TRUE(NearlyEquals(Init->Location, Capsule->Capsule->GetComponentLocation()));
    EXPECT_FALSE(Init->Component.IsValid()) << "a one-shot";
}

TEST_F(GameCapsuleCommands, OpenAndClosePlayTheirMontagesOnTheModuleOnlyWhileItIsThere)
{
    AEjectionCapsule* Capsule = SpawnCapsule();
    Capsule->OpenCapsule();
    EXPECT_EQ(Capsule->Capsule->GetAnimInstance()->GetCurrentActiveMontage(), Capsule->OpenCapsuleMontage);
    // Closing straight after opening replaces the active montage without waiting for the first to
    // end.
    Capsule->CloseCapsule();
    EXPECT_EQ(Capsule->Capsule->GetAnimInstance()->GetCurrentActiveMontage(), Capsule->CloseCapusleMontage);
    EXPECT_EQ(CountEvents("Montage"), 2);

    Capsule->ProceedEjectionPhase();
    // Four seconds of ejection end with the module gone and its pointer null. Both commands must
    // then do nothing, so the count of montage events stays at 2.
    Tick(2.0f);
    Tick(1.0f, 2);
    ASSERT_EQ(Capsule->Capsule, nullptr);
    Capsule->OpenCapsule();
    Capsule->CloseCapsule();
    EXPECT_EQ(CountEvents("Montage"), 2);
}

// Both montages are optional: with neither set, the commands log no montage event and no error.
TEST_F(GameCapsuleCommands, WithoutMontagesNothingPlays)
{
    AEjectionCapsule* Capsule = SpawnCapsule(
        [](AEjectionCapsule& Placed)
        {
            Placed.OpenCapsuleMontage = nullptr;
            Placed.CloseCapusleMontage = nullptr;
        });
    Capsule->OpenCapsule();
    Capsule->CloseCapsule();
    EXPECT_EQ(CountEvents("Montage"), 0);
    EXPECT_EQ(CountEvents("Error"), 0);
}

TEST_F(GameCapsuleCommands, TheStructuresCollisionIsSwitchedAloneAfterTheClose)
{
    AEjectionCapsule* Capsule = SpawnCapsule();
    // The close notify makes module and structure solid together, so the next call shows that it
    // changes the structure and leaves the module as it was.
    Notify(*Capsule, "CapsuleClose");
    Capsule->ChangeStructureCollisionMode(false);
    EXPECT_EQ(Capsule->CapsuleStructure->GetCollisionEnabled(), ECollisionEnabled::NoCollision);
    EXPECT_EQ(Capsule->Capsule->GetCollisionEnabled(), ECollisionEnabled::QueryAndPhysics);
    Capsule->ChangeStructureCollisionMode(true);
    EXPECT_EQ(Capsule->CapsuleStructure->GetCollisionEnabled(), ECollisionEnabled::QueryAndPhysics);
}

TEST_F(GameCapsuleCommands, ContentCallsTheCommandsByNameButNotTheNotifyHandler)
{
    AEjectionCapsule* Capsule = SpawnCapsule();
    ASSERT_TRUE(CallFunctionByName(Capsule, FName("StartUpProtocol")));
    EXPECT_EQ(State(*Capsule), 8);
    ASSERT_TRUE(CallFunctionByName(Capsule, FName("ChangeStructureCollisionMode"), false));
    EXPECT_EQ(Capsule->CapsuleStructure->GetCollisionEnabled(), ECollisionEnabled::NoCollision);
    // The handler is looked up by its exact spelling. It must exist as a reflected function, yet
    // lack the flag that would let Blueprints call it.
    const UFunction* Handler = Capsule->FindFunction(FName("CapusleEventHandle"));
    ASSERT_NE(Handler, nullptr);
    EXPECT_FALSE(Handler->HasAnyFunctionFlags(FUNC_BlueprintCallable));
}
} // namespace
