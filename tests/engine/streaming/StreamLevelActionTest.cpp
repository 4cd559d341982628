/*
 * Tests the latent action behind streaming requests made from gameplay code. An FStreamLevelAction
 * finds its level and sets the wanted flags when it is created; the world then streams as it
 * ticks, and the action ends when there is nothing left to wait for and calls a function on a
 * target by name. The fixture registers actions on a callback target and counts frames until the
 * call, so timing is checked as a frame number. In a frame the latent actions are updated before
 * streaming, so an action sees a finished load or unload one frame later.
 */
#include "engine/world/StreamLevelAction.h"
#include "engine/log/EventLog.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/Reflection.h"
#include "engine/world/GameplayStatics.h"
#include "tests/engine/streaming/StreamingWorldTest.h"

#include <gmock/gmock.h>

#include <string>

// Notes the calls that finished latent streaming actions make on it, with the frame the test tells it.
class UStreamCallbackTarget : public UObject
{
    GENERATED_BODY(UStreamCallbackTarget, UObject)
public:
    std::vector<std::string> Calls;

    void OnStreamed(int32 Linkage)
    {
        Calls.push_back("frame " + std::to_string(Frame) + " link " + std::to_string(Linkage));
    }

    int64 Frame = 0;
};
IMPLEMENT_CLASS(UStreamCallbackTarget, "/Script/EngineTests")
void UStreamCallbackTarget::RegisterReflection(TClassBuilder<UStreamCallbackTarget>& Builder)
{
    // Latent actions call the function by its name, so it has to be registered under the one the
    // tests pass.
    Builder.Function("OnStreamed", &UStreamCallbackTarget::OnStreamed, {"Linkage"});
}

namespace
{
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class StreamLevelAction : public FStreamingWorldTest
{
protected:
    void SetUp() override
    {
        FStreamingWorldTest::SetUp();
        Target = NewObject<UStreamCallbackTarget>();
    }

    // An action registered as the manager's own: under the target, with the function "OnStreamed".
    FStreamLevelAction* Register(bool bLoading, const char* LevelName, bool bMakeVisible, int32 UUID = 1)
    {
        // The 3 is the linkage, which comes back as the argument of OnStreamed.
        const FLatentActionInfo Info(3, UUID, "OnStreamed", Target);
        auto* Action = new FStreamLevelAction(bLoading, FName(LevelName), bMakeVisible, false, Info, World);
        World->GetLatentActionManager().AddNewAction(Target, UUID, Action);
        return Action;
    }
    // Ticks until the target is called, at most that many frames; the frame it was called in, or 0.
    int64 TickUntilCalled(int32 MaxFrames = 5)
    {
        for (int32 Frame = 0; Frame < MaxFrames && Target->Calls.empty(); ++Frame)
        {
            // Written before the tick, because the call arrives inside it: the frame about to run
            // is the current count plus one.
            Target->Frame = World->GetFrameCounter() + 1;
            Tick();
        }
        return Target->Calls.empty() ? 0 : Target->Frame;
    }
    FPendingLatentAction* Held(UObject* CallbackTarget, int32 UUID)
    {
        return World->GetLatentActionManager().FindExistingAction<FPendingLatentAction>(CallbackTarget, UUID);
    }

    UStreamCallbackTarget* Target = nullptr;
};

TEST_F(StreamLevelAction, ResolvesItsLevelAtCreationAndAsksAtOnceWithoutStreaming)
{
    const FStreamLevelAction* Action = Register(true, "hall", true);
    ULevelStreaming* Hall = Streaming("Hall");
    EXPECT_EQ(Action->Level.Get(), Hall);
    EXPECT_TRUE(Hall->ShouldBeLoaded());
    EXPECT_TRUE(Hall->ShouldBeVisible());
    EXPECT_FALSE(Hall->IsLevelLoaded());

    // A name that matches no level leaves the action without one; the other UUID keeps it apart
    // from the first.
    EXPECT_EQ(Register(true, "Attic", true, 2)->Level.Get(), nullptr);
}

TEST_F(StreamLevelAction, ALoadFinishesOnceTheLevelIsLoadedAndShownThenCallsItsFunctionByName)
{
    Register(true, "Hall", true);
    // Loaded and shown in frame 1's streaming update, which follows the latent actions' update.
    EXPECT_EQ(TickUntilCalled(), 2);
    EXPECT_THAT(Target->Calls, ElementsAre("frame 2 link 3"));
    EXPECT_TRUE(Streaming("Hall")->IsLevelVisible());
    EXPECT_EQ(Held(Target, 1), nullptr);
}

TEST_F(StreamLevelAction, ALoadThatNeedNotShowKeepsAVisibilityAskedForEarlier)
{
    Streaming("Cellar")->SetShouldBeVisible(true);
    // Passing false for visibility means no demand, not a demand to hide, so the earlier wish
    // stays.
    Register(true, "Cellar", false);
    EXPECT_TRUE(Streaming("Cellar")->ShouldBeVisible());
    Register(true, "Hall", false, 2);
    EXPECT_FALSE(Streaming("Hall")->ShouldBeVisible());
    TickUntilCalled();
    EXPECT_TRUE(Streaming("Hall")->IsLevelLoaded());
    EXPECT_FALSE(Streaming("Hall")->IsLevelVisible());
}

TEST_F(StreamLevelAction, AnUnloadAsksToHideAndUnloadAndFinishesOnceUnloaded)
{
    Tick();
    ASSERT_TRUE(Streaming("Lobby")->IsLevelVisible());
    Register(false, "Lobby", false);
    EXPECT_FALSE(Streaming("Lobby")->ShouldBeLoaded());
    EXPECT_FALSE(Streaming("Lobby")->ShouldBeVisible());
    EXPECT_TRUE(Streaming("Lobby")->IsLevelLoaded()) << "nothing is unloaded inside the call";
    // Lobby is shown in frame 1, unloaded by frame 2's streaming update, and the action sees that
    // in frame 3.
    EXPECT_EQ(TickUntilCalled(), 3);
    EXPECT_FALSE(Streaming("Lobby")->IsLevelLoaded());
}

struct FEarlyEndCase
{
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* Name;
    bool bLoading;
    const char* LevelName;
    // Run right after the action is made.
    void (*Then)(UWorld&);
    // Frame 1 means the action had nothing to wait for at its first update; 2 means it waited for
    // a streaming update.
    int64 ExpectedFrame;
};

void PrintTo(const FEarlyEndCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class StreamLevelActionEnds : public StreamLevelAction, public ::testing::WithParamInterface<FEarlyEndCase>
{
};

TEST_P(StreamLevelActionEnds, WhenNothingMoreWillComeOfTheRequest)
{
    Register(GetParam().bLoading, GetParam().LevelName, true);
    if (GetParam().Then)
    {
        GetParam().Then(*World);
    }
    EXPECT_EQ(TickUntilCalled(), GetParam().ExpectedFrame);
}

// BrokenRoom fails in frame 1's streaming update, so its action ends in frame 2. A withdrawn load
// leaves nothing to wait for and ends in frame 1, while withdrawn visibility still lets Hall load
// first, hence frame 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, StreamLevelActionEnds,
    ::testing::Values(FEarlyEndCase{"NoLevelMatchedALoad", true, "Attic", nullptr, 1},
                      FEarlyEndCase{"NoLevelMatchedAnUnload", false, "Attic", nullptr, 1},
                      FEarlyEndCase{"AnUnloadOfALevelNotLoaded", false, "Hall", nullptr, 1},
                      FEarlyEndCase{"TheLoadFailed", true, "BrokenRoom", nullptr, 2},
                      FEarlyEndCase{"AnUnloadWasAskedBeforeTheLoadCompleted", true, "Hall",
                                    [](UWorld& World)
                                    { World.FindStreamingLevel(FName("Hall"))->SetShouldBeLoaded(false); },
                                    1},
                      FEarlyEndCase{"HidingWasAskedBeforeTheLoadCompleted", true, "Hall",
                                    [](UWorld& World)
                                    { World.FindStreamingLevel(FName("Hall"))->SetShouldBeVisible(false); },
                                    2}),
    [](const ::testing::TestParamInfo<FEarlyEndCase>& Info) { return std::string(Info.param.Name); });

TEST_F(StreamLevelAction, AGoneCallbackTargetIsNeverCalled)
{
    Register(true, "Hall", true);
    // The target goes away during the ticks, so from here on it is watched weakly and its list of
    // calls is not read.
    const TWeakObjectPtr<UStreamCallbackTarget> Weak(Target);
    Target->MarkPendingKill();
    Tick(3);
    EXPECT_FALSE(Weak.IsValid());
    EXPECT_TRUE(Streaming("Hall")->IsLevelVisible()) << "the request itself was made";
}

TEST_F(StreamLevelAction, LoadStreamLevelCreatesNothingWhileAnActionIsHeldUnderTheSamePair)
{
    const FLatentActionInfo First(0, 4, "OnStreamed", Target);
    UGameplayStatics::LoadStreamLevel(World, FName("Hall"), false, false, First);
    FPendingLatentAction* Held4 = Held(Target, 4);
    ASSERT_NE(Held4, nullptr);
    // The pair of target and UUID 4 is taken, so this call is dropped whole: it must not even set
    // Cellar's flags.
    UGameplayStatics::LoadStreamLevel(World, FName("Cellar"), true, false, First);
    EXPECT_EQ(Held(Target, 4), Held4);
    EXPECT_FALSE(Streaming("Cellar")->ShouldBeLoaded());

    UGameplayStatics::LoadStreamLevel(World, FName("Cellar"), true, true,
                                      FLatentActionInfo(0, 5, "OnStreamed", Target));
    EXPECT_NE(Held(Target, 5), nullptr);
    EXPECT_TRUE(Streaming("Cellar")->ShouldBeLoaded());
    EXPECT_TRUE(Streaming("Cellar")->bShouldBlockOnLoad);

    UGameplayStatics::LoadStreamLevel(World, FName("Hall"), false, false, FLatentActionInfo());
    EXPECT_NE(Held(nullptr, -1), nullptr) << "the default latent info is the pair (none, -1)";
    // Only UUIDs 4 and 5 count for the target; the default info is held under no object.
    EXPECT_EQ(World->GetLatentActionManager().GetNumActionsForObject(Target), 2);
}

TEST_F(StreamLevelAction, LoadStreamLevelWithoutAWorldIsReportedAndMakesNothing)
{
    FEventLog::Get().Clear();
    // The target belongs to no world, so as a context it leads nowhere.
    UGameplayStatics::LoadStreamLevel(Target, FName("Hall"), true, false, FLatentActionInfo());
    EXPECT_FALSE(Streaming("Hall")->ShouldBeLoaded());
    EXPECT_EQ(FEventLog::Get().GetEventsOfKind(FName("Error")).Num(), 1);
}
} // namespace
