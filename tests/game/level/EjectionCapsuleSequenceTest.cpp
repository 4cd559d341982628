/*
 * Drives an ejection capsule through its numbered states and compares the glow, positions, sounds,
 * lights and beacon it leaves with worked values. The ejection runs through 1, 2, 3, 4 and 0, the
 * light-up through 5, 6 and 0, and the shield's fade-in through 8 and 0. A test starts a run with
 * a call on the capsule, then advances the scene with Tick; a state entered in one frame does its
 * first work in the next, so the helpers spend a separate frame on each phase. The parameterised
 * fixture at the end repeats the timed states with durations of zero and below.
 */
#include "game/level/EjectionCapsule.h"

#include "engine/audio/AudioComponent.h"
#include "engine/framework/PlayerController.h"
#include "engine/log/EventLog.h"
#include "engine/world/LightComponents.h"
#include "engine/world/SkeletalMeshComponent.h"
#include "engine/world/StaticMeshComponent.h"
#include "game/framework/BQ_00PlayerController.h"
#include "game/level/Beacon.h"
#include "tests/engine/core/CoreTestHelpers.h"
#include "tests/game/level/CapsuleTestScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

using ::testing::ElementsAre;
using ::testing::FloatEq;

namespace
{
constexpr int32 StructureGlowSlot = 2;

class GameCapsuleSequence : public FCapsuleTest
{
protected:
    float Glow(const AEjectionCapsule& Capsule) const
    {
        return Scalar(Capsule.CapsuleStructure, StructureGlowSlot, "Mutiply_Intensity");
    }
    // Runs the slide-out (2 s) and the charge (1 s) in one frame each: the module is at (400, 0, 100).
    void SlideOutAndCharge()
    {
        // The two phases cannot share one 3 s frame: the frame that ends the slide-out only enters
        // state 2, and the glow starts to rise in the frame after it.
        Tick(2.0f);
        Tick(1.0f);
    }
    // The ejection from there, in one frame: the module falls 600 units.
    void SlideOutChargeAndEject()
    {
        SlideOutAndCharge();
        // At 600 units a second from a height of 100 the module reaches -500, below the fall
        // height, so this one frame ends state 3 and leaves the capsule in state 4.
        Tick(1.0f);
    }
};

// The slide covers 400 units in 2 s, so each half-second frame adds 100 to X. Z is checked in
// every frame because the slide must not lift or drop the module.
TEST_F(GameCapsuleSequence, TheSlideOutMovesTheModuleLinearlyToTheFirstPositionThenCharges)
{
    AEjectionCapsule* Capsule = SpawnCapsule();
    Capsule->ProceedEjectionPhase();
    TArray<float> Xs;
    for (int32 Frame = 0; Frame < 4; ++Frame)
    {
        Tick(0.5f);
        Xs.Add(Capsule->Capsule->RelativeLocation.X);
        EXPECT_FLOAT_EQ(Capsule->Capsule->RelativeLocation.Z, 100.0f);
    }
    EXPECT_THAT(Xs, ElementsAre(FloatEq(100.0f), FloatEq(200.0f), FloatEq(300.0f), FloatEq(400.0f)));
    EXPECT_EQ(StatesEntered(*Capsule), (TArray<int32>{1, 2}));
}

TEST_F(GameCapsuleSequence, TheChargeRaisesTheGlowToItsMaximumThenShakesAndSmokesOnce)
{
    AEjectionCapsule* Capsule = SpawnCapsule();
    Capsule->ProceedEjectionPhase();
    Tick(2.0f);
    // StatesEntered reads the same log, so clearing it here drops states 1 and 2 and leaves only
    // what the charge itself causes.
    FEventLog::Get().Clear();
    TArray<float> Glows;
    for (int32 Frame = 0; Frame < 4; ++Frame)
    {
        Tick(0.25f);
        Glows.Add(Glow(*Capsule));
    }
    // The glow climbs 8 in 1 s, so a quarter-second frame adds 2: 2 + 2 = 4, then 6, 8 and 10.
    EXPECT_THAT(Glows, ElementsAre(FloatEq(4.0f), FloatEq(6.0f), FloatEq(8.0f), FloatEq(10.0f)))
        << "from the read 2 to the maximum 10";
    EXPECT_EQ(StatesEntered(*Capsule), (TArray<int32>{3}));
    const TArray<FLogEvent> Shakes = FEventLog::Get().GetEventsOfKind(FName("CameraShake"));
    // An assertion that stops the test is needed before indexing, as an empty array has no element
    // 0. A count of 1 also shows that the effect is not repeated over the four frames.
    ASSERT_EQ(Shakes.Num(), 1);
    EXPECT_EQ(Shakes[0].Text, "CS_Short_C");
    const TArray<FLogEvent> Smoke = FEventLog::Get().GetEventsOfKind(FName("Emitter"));
    ASSERT_EQ(Smoke.Num(), 1);
    EXPECT_EQ(Smoke[0].Text, "PS_TestSmoke");
    // The log holds its fields as text, so the expected vector is turned into text by the same
    // ToString before the two are compared.
    EXPECT_EQ(*Smoke[0].FindField("Location"), FVector(0, 0, -50).ToString());
}

TEST_F(GameCapsuleSequence, WhenTheFirstPlayerControllerIsNotTheGamesTheChargeEndsWithoutShake)
{
    // The game's controller has to go before the plain one is spawned; otherwise it would still be
    // the first controller and the shake would play.
    Player->Destroy();
    Spawn<APlayerController>();
    AEjectionCapsule* Capsule = SpawnCapsule();
    Capsule->ProceedEjectionPhase();
    SlideOutAndCharge();
    // The missing shake must not hold up the sequence: state 3 is entered just as it is with the
    // game's controller.
    EXPECT_EQ(State(*Capsule), 3);
    EXPECT_EQ(CountEvents("CameraShake"), 0);
}

TEST_F(GameCapsuleSequence, TheEjectedModuleFallsAlongItsOwnAxesAndGoesWithItsShieldBelowTheFallHeight)
{
    AEjectionCapsule* Capsule = SpawnCapsule();
    Capsule->ProceedEjectionPhase();
    SlideOutAndCharge();
    // The pointer is taken once and used after the module is gone, which works because the beacon
    // belongs to the structure and outlives the module.
    const ABeacon* Beacon = Beacons()[0];
    EXPECT_TRUE(Beacon->IsActorTickEnabled());

    // 100 units up, 150 a frame: -50, -200, then -350.
    Tick(0.25f, 2);
    // At -200 the module is still there and at -350 it is gone, so the fall height lies between
    // the two. The height is compared after the frame's movement, as the third frame alone both
    // moves and removes it.
    ASSERT_NE(Capsule->Capsule, nullptr);
    EXPECT_TRUE(NearlyEquals(Capsule->Capsule->GetComponentLocation(), FVector(400, 0, -200), 1e-3f));
    EXPECT_EQ(State(*Capsule), 3);
    Tick(0.25f);
    // Both pointers are cleared, not just the components destroyed, so later code can tell by a
    // null test that the module has left.
    EXPECT_EQ(Capsule->Capsule, nullptr);
    EXPECT_EQ(Capsule->CapsuleShield, nullptr);
    EXPECT_EQ(State(*Capsule), 4);
    EXPECT_FALSE(Beacon->IsActorTickEnabled());
    EXPECT_FALSE(Beacon->spotLightComponent->IsVisible());
    EXPECT_FALSE(Beacon->IsPendingKillPending()) << "the structure keeps its beacon";
}

TEST_F(GameCapsuleSequence, AModuleTurnedOnItsSideIsEjectedSideways)
{
    AEjectionCapsule* Capsule = SpawnCapsule();
    // A roll of 90 degrees lays the module's up vector in the horizontal plane. The ejection
    // follows that vector, so the height stays at 100 and the fall height is not reached.
    Capsule->Capsule->SetRelativeRotation(FRotator(0, 0, 90));
    Capsule->ProceedEjectionPhase();
    SlideOutAndCharge();
    // Position and direction are read after the slide-out, so the difference measured below is the
    // ejection's movement alone: 1 s at 600 units a second.
    const FVector Before = Capsule->Capsule->GetComponentLocation();
    const FVector Down = -Capsule->Capsule->GetUpVector();
    Tick(1.0f);
    ASSERT_NE(Capsule->Capsule, nullptr) << "it does not fall";
    EXPECT_TRUE(NearlyEquals(Capsule->Capsule->GetComponentLocation(), Before + Down * 600.0f, 1e-2f));
}

TEST_F(GameCapsuleSequence, TheUnchargeBringsTheGlowBackFromTheMaximumOverTheUnchargeTime)
{
    AEjectionCapsule* Capsule = SpawnCapsule();
    Capsule->ProceedEjectionPhase();
    SlideOutChargeAndEject();
    TArray<float> Glows;
    for (int32 Frame = 0; Frame < 4; ++Frame)
    {
        Tick(0.5f);
        Glows.Add(Glow(*Capsule));
    }
    // The uncharge takes 2 s to go from 10 to 2, so each half-second frame takes off a quarter of
    // 8, which is 2.
    EXPECT_THAT(Glows, ElementsAre(FloatEq(8.0f), FloatEq(6.0f), FloatEq(4.0f), FloatEq(2.0f)));
    EXPECT_EQ(StatesEntered(*Capsule), (TArray<int32>{1, 2, 3, 4, 0}));
    // Entering state 0 does not stop the tick by itself. The capsule still ticks after the fourth
    // frame, and one more frame is needed before it goes idle.
    EXPECT_TRUE(Capsule->IsActorTickEnabled());
    Tick(0.5f);
    EXPECT_FALSE(Capsule->IsActorTickEnabled()) << "the first tick in state 0 switches it off";
}

TEST_F(GameCapsuleSequence, AfterTheCloseNotifyResetTheSharedTimerTheUnchargeEndsAtOnce)
{
    AEjectionCapsule* Capsule = SpawnCapsule();
    // The close notify comes before the ejection and changes a timer that the uncharge also reads,
    // so the order of these calls is the point of the test.
    Capsule->CloseCapsule();
    Tick(0.5f);
    Capsule->ProceedEjectionPhase();
    SlideOutChargeAndEject();
    Tick(0.5f);
    // In an ordinary run the first half second of the uncharge leaves the glow at 8 and the state
    // at 4. Here the same frame already writes the end value and enters state 0.
    EXPECT_FLOAT_EQ(Glow(*Capsule), 2.0f);
    EXPECT_EQ(State(*Capsule), 0);
}

TEST_F(GameCapsuleSequence, TheLightUpAnimatesTheDorsalRestoresTheInteriorThenShowsTheMainLight)
{
    AEjectionCapsule* Capsule = SpawnPlayerCapsule();
    Capsule->OpenCapsule();
    // This half second belongs to the notify and not to the light-up: the first 1 s frame below
    // still gives exactly 1/3.
    Tick(0.5f);
    EXPECT_EQ(State(*Capsule), 5);
    TArray<float> AnimTimes;
    for (int32 Frame = 0; Frame < 3; ++Frame)
    {
        Tick(1.0f);
        AnimTimes.Add(Scalar(Capsule->Capsule, 5, "AnimTime"));
    }
    // The light-up lasts 3 s, so each frame adds a third. The interior's Param is back at 4 once
    // the last of them has run.
    EXPECT_THAT(AnimTimes, ElementsAre(FloatEq(1.0f / 3.0f), FloatEq(2.0f / 3.0f), FloatEq(1.0f)));
    // Slots 0 and 5 both carry a matching material and get an instance, but the animation is
    // written only through the last one, so slot 0 stays at 0.7.
    EXPECT_FLOAT_EQ(Scalar(Capsule->Capsule, 0, "AnimTime"), 0.7f) << "the field keeps the last match";
    EXPECT_FLOAT_EQ(Scalar(Capsule->Capsule, 3, "Param"), 4.0f);
    EXPECT_EQ(State(*Capsule), 6);
    EXPECT_FALSE(Capsule->rectLightComponent->IsVisible());

    // The wait in state 6 lasts 1 s: the light is still hidden after the first half and shown
    // after the second.
    Tick(0.5f);
    EXPECT_FALSE(Capsule->rectLightComponent->IsVisible());
    Tick(0.5f);
    EXPECT_TRUE(Capsule->rectLightComponent->IsVisible());
    EXPECT_EQ(StatesEntered(*Capsule), (TArray<int32>{5, 6, 0}));
}

TEST_F(GameCapsuleSequence, ASecondLightUpShowsTheMainLightOnTheFirstFrameOfItsWait)
{
    AEjectionCapsule* Capsule = SpawnPlayerCapsule();
    Capsule->OpenCapsule();
    Tick(0.5f);
    Tick(3.0f);
    Tick(1.0f);
    // The first round has run to its end, full wait included, before the failure and the second
    // opening.
    Capsule->CapsuleFailure();
    Capsule->OpenCapsule();
    Tick(0.5f);
    Tick(3.0f);
    EXPECT_EQ(State(*Capsule), 6);
    // A hundredth of a second is enough this time, where the first round needed a whole second,
    // because the wait's timer carries on from the first round.
    Tick(0.01f);
    EXPECT_TRUE(Capsule->rectLightComponent->IsVisible());
    EXPECT_EQ(State(*Capsule), 0);
}

TEST_F(GameCapsuleSequence, TheShieldFadesInWithTheFirstKeptSoundThenTheFanSoundJoins)
{
    AEjectionCapsule* Capsule = SpawnPlayerCapsule();
    Capsule->StartUpProtocol();
    // The shield sound exists as soon as StartUpProtocol returns, before any frame. The handle is
    // weak, so holding it does not keep the component alive.
    const TWeakObjectPtr<UAudioComponent> Shield = SoundComponents("S_TestShield")[0];
    TArray<float> FadeIns;
    TArray<float> Volumes;
    for (int32 Frame = 0; Frame < 3; ++Frame)
    {
        // Checked before each of the three frames, so the fan sound may appear only in the frame
        // that completes the fade.
        EXPECT_TRUE(SoundComponents("S_TestFan").IsEmpty());
        Tick(1.0f);
        FadeIns.Add(Scalar(Capsule->CapsuleShield, 0, "FadeIn"));
        Volumes.Add(Shield->VolumeMultiplier);
    }
    EXPECT_THAT(FadeIns, ElementsAre(FloatEq(1.0f / 3.0f), FloatEq(2.0f / 3.0f), FloatEq(1.0f)));
    // The volume follows the same fraction as FadeIn with 1.5 as its end: a third of it is 0.5,
    // two thirds 1.0.
    EXPECT_THAT(Volumes, ElementsAre(FloatEq(0.5f), FloatEq(1.0f), FloatEq(1.5f)));
    const TArray<TWeakObjectPtr<UAudioComponent>> Fan = SoundComponents("S_TestFan");
    ASSERT_EQ(Fan.Num(), 1);
    EXPECT_FLOAT_EQ(Fan[0]->VolumeMultiplier, 1.0f);
    EXPECT_TRUE(NearlyEquals(Fan[0]->GetComponentLocation(), Capsule->CapsuleShield->GetComponentLocation()));
    EXPECT_EQ(StatesEntered(*Capsule), (TArray<int32>{8, 0}));
}

TEST_F(GameCapsuleSequence, AModulelessCapsuleEndsItsEjectionAtOnceAndUnchargesWithItsBeacon)
{
    AEjectionCapsule* Capsule =
        SpawnCapsule([](AEjectionCapsule& Placed) { Placed.isAlreadyEjected = true; });
    // Although the capsule starts with its module gone and its beacon off, the ejection call
    // switches the beacon's tick on again.
    const ABeacon* Beacon = Beacons()[0];
    Capsule->ProceedEjectionPhase();
    EXPECT_TRUE(Beacon->IsActorTickEnabled());
    SlideOutAndCharge();
    EXPECT_EQ(State(*Capsule), 3);
    // With no module to move there is no fall to wait for, so the shortest frame is enough to
    // leave state 3.
    Tick(0.01f);
    EXPECT_EQ(State(*Capsule), 4) << "in its first frame";
    EXPECT_FALSE(Beacon->IsActorTickEnabled());
    Tick(2.0f);
    EXPECT_EQ(StatesEntered(*Capsule), (TArray<int32>{1, 2, 3, 4, 0}));
    EXPECT_FLOAT_EQ(Glow(*Capsule), 2.0f);
}

TEST_F(GameCapsuleSequence, TheOpenNotifyDuringTheChargeReplacesItAndTheEjectionNeverResumes)
{
    AEjectionCapsule* Capsule = SpawnPlayerCapsule();
    Capsule->ProceedEjectionPhase();
    Tick(2.0f);
    Capsule->OpenCapsule();
    Tick(0.5f);
    EXPECT_EQ(State(*Capsule), 5);
    // The second call comes while the light-up is running and is ignored: state 1 does not appear
    // again in the states below.
    Capsule->ProceedEjectionPhase();
    // The light-up needs 3 s and its wait 1 s, so ten seconds leave ample time for a resumed
    // ejection to show itself.
    Tick(1.0f, 10);
    EXPECT_EQ(StatesEntered(*Capsule), (TArray<int32>{1, 2, 5, 6, 0}));
    EXPECT_NE(Capsule->Capsule, nullptr);
}

// A duration of 0 or less for a running state: the state completes in its first frame, writing the values of
// its end, and never NaN.
class GameCapsuleInstantState;

// One row of the table below: which duration to override, how to reach the state that uses it, and
// what its first frame must leave behind.
struct FInstantStateCase
{
    const char* Name;
    // A pointer to member lets the one test body write whichever duration field the row names.
    float AEjectionCapsule::*Duration;
    // Brings the capsule to the state; the state's first frame follows.
    void (*Reach)(GameCapsuleInstantState& Test, AEjectionCapsule& Capsule);
    int32 NextState;
    // The value the state writes at its end, read from the capsule.
    float (*Written)(const AEjectionCapsule& Capsule);
    // Compared as a float for every row; a yes or no result is given as 1 or 0.
    float ExpectedWritten;
};

struct FInstantStateParam
{
    FInstantStateCase Case;
    float Duration;
};

// GoogleTest finds this overload by the parameter's type and uses it in failure messages, where it
// would otherwise print raw bytes.
void PrintTo(const FInstantStateParam& Param, std::ostream* Out)
{
    *Out << Param.Case.Name << " " << Param.Duration;
}

// Holds the functions the table points to. They are static so that plain function pointers can
// hold them, and public so that the table outside the class can name them. The Reach functions
// take this very class because the inherited Tick and SlideOutChargeAndEject are protected and can
// be called only through it.
class GameCapsuleInstantState : public GameCapsuleSequence,
                                public ::testing::WithParamInterface<FInstantStateParam>
{
public:
    static float ModuleX(const AEjectionCapsule& Capsule) { return Capsule.Capsule->RelativeLocation.X; }
    static float GlowOf(const AEjectionCapsule& Capsule)
    {
        return Scalar(Capsule.CapsuleStructure, StructureGlowSlot, "Mutiply_Intensity");
    }
    static float DorsalAnimTime(const AEjectionCapsule& Capsule)
    {
        return Scalar(Capsule.Capsule, 5, "AnimTime");
    }
    static float ShieldFadeIn(const AEjectionCapsule& Capsule)
    {
        return Scalar(Capsule.CapsuleShield, 0, "FadeIn");
    }
    static float MainLightShown(const AEjectionCapsule& Capsule)
    {
        return Capsule.rectLightComponent->IsVisible() ? 1.0f : 0.0f;
    }
    // For the row whose state writes no value to check: it returns the expected 0, so the next
    // state alone decides the result.
    static float Nothing(const AEjectionCapsule& /*Capsule*/) { return 0.0f; }

    // State 1 is entered by the call itself, so no frame is run here; the test's own frame must be
    // the state's first.
    static void Eject(GameCapsuleInstantState& /*Test*/, AEjectionCapsule& Capsule)
    {
        Capsule.ProceedEjectionPhase();
    }
    static void EjectAndSlideOut(GameCapsuleInstantState& Test, AEjectionCapsule& Capsule)
    {
        Capsule.ProceedEjectionPhase();
        Test.Tick(2.0f);
    }
    static void EjectFully(GameCapsuleInstantState& Test, AEjectionCapsule& Capsule)
    {
        Capsule.ProceedEjectionPhase();
        Test.SlideOutChargeAndEject();
    }
    static void Open(GameCapsuleInstantState& Test, AEjectionCapsule& Capsule)
    {
        Capsule.OpenCapsule();
        Test.Tick(0.5f);
    }
    // Builds on Open: the 3 s frame completes the light-up and leaves the capsule at the start of
    // state 6.
    static void OpenAndLightUp(GameCapsuleInstantState& Test, AEjectionCapsule& Capsule)
    {
        Open(Test, Capsule);
        Test.Tick(3.0f);
    }
    static void StartUp(GameCapsuleInstantState& /*Test*/, AEjectionCapsule& Capsule)
    {
        Capsule.StartUpProtocol();
    }
    static void Fade(GameCapsuleInstantState& /*Test*/, AEjectionCapsule& Capsule) { Capsule.FadeOut(); }
};

TEST_P(GameCapsuleInstantState, CompletesInItsFirstFrameWithItsEndValues)
{
    const FInstantStateParam& Param = GetParam();
    // The callback writes the duration while the capsule is being placed, so the value is there
    // before any state reads it.
    AEjectionCapsule* Capsule = SpawnPlayerCapsule([&Param](AEjectionCapsule& Placed)
                                                   { Placed.*Param.Case.Duration = Param.Duration; });
    Param.Case.Reach(*this, *Capsule);
    Tick(0.01f);
    EXPECT_EQ(State(*Capsule), Param.Case.NextState);
    const float Written = Param.Case.Written(*Capsule);
    // A NaN would fail the comparison below as well; checking it separately makes the message name
    // the cause.
    EXPECT_FALSE(std::isnan(Written));
    EXPECT_FLOAT_EQ(Written, Param.Case.ExpectedWritten);
}

using GCIS = GameCapsuleInstantState;
// Each row changes one duration and leaves the others at their normal values, which the frames in
// the Reach functions rely on: Charge, for example, still needs the 2 s slide-out first.
const FInstantStateCase InstantStates[] = {
    {"SlideOut", &AEjectionCapsule::timeToEndPhase0, &GCIS::Eject, 2, &GCIS::ModuleX, 400.0f},
    {"Charge", &AEjectionCapsule::timeToWaitPhase0to1, &GCIS::EjectAndSlideOut, 3, &GCIS::GlowOf, 10.0f},
    {"Uncharge", &AEjectionCapsule::unchargeTime, &GCIS::EjectFully, 0, &GCIS::GlowOf, 2.0f},
    {"LightUp", &AEjectionCapsule::timeLightingUp, &GCIS::Open, 6, &GCIS::DorsalAnimTime, 1.0f},
    {"MainLightWait", &AEjectionCapsule::timeWaitBeforeMainLight, &GCIS::OpenAndLightUp, 0,
     &GCIS::MainLightShown, 1.0f},
    {"ShieldFadeIn", &AEjectionCapsule::shieldFadeInTime, &GCIS::StartUp, 0, &GCIS::ShieldFadeIn, 1.0f},
    {"FadeOutWait", &AEjectionCapsule::CinematicSoundFadeOutEnd, &GCIS::Fade, 0, &GCIS::Nothing, 0.0f},
};

std::vector<FInstantStateParam> InstantStateParams()
{
    std::vector<FInstantStateParam> Params;
    for (const FInstantStateCase& Case : InstantStates)
    {
        // Zero would divide by zero in a plain fraction of time, and a negative duration would
        // turn its sign, so each row is run with both: seven rows make fourteen tests.
        for (float Duration : {0.0f, -1.0f})
        {
            Params.push_back({Case, Duration});
        }
    }
    return Params;
}

INSTANTIATE_TEST_SUITE_P(Game, GameCapsuleInstantState, ::testing::ValuesIn(InstantStateParams()),
                         [](const ::testing::TestParamInfo<FInstantStateParam>& Info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, so the sign becomes a word: SlideOutZero and
                             // SlideOutNegative.
                             return std::string(Info.param.Case.Name) +
                                    (Info.param.Duration < 0.0f ? "Negative" : "Zero");
                         });
} // namespace
