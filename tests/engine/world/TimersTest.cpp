/*
 * Drives a timer manager by hand with fixed frame lengths and checks when callbacks fire, in what
 * order and how often. Time passes only through Tick, so each result can be worked out from the
 * rates and frame lengths in the test. Callbacks append to a list or raise a counter, which is
 * then compared with the expected calls. Further tests cover handles, pausing, changes made from
 * inside a callback, and timers bound to objects that are destroyed.
 */
#include "engine/world/Timers.h"

#include "engine/object/ObjectGlobals.h"
#include "engine/object/Reflection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class UTimerTestTarget : public UObject
{
    GENERATED_BODY(UTimerTestTarget, UObject)
public:
    int32 Calls = 0;
    void Fire() { ++Calls; }
};
IMPLEMENT_CLASS(UTimerTestTarget, "/Script/EngineTests")
void UTimerTestTarget::RegisterReflection(TClassBuilder<UTimerTestTarget>&) {}

class WorldTimers : public ::testing::Test
{
protected:
    // A callback that records its label into Calls.
    std::function<void()> Record(std::string Label)
    {
        // Label is captured by copy because the callback runs long after Record has returned.
        // Calls is reached through the fixture, which must outlive the timer.
        return [this, Label] { Calls.push_back(Label); };
    }

    FTimerManager Timers;
    std::vector<std::string> Calls;
};

struct FFiringCase
{
    const char* Name;
    float Rate;
    bool bLoop;
    // A negative value means the first call comes after Rate. Zero makes the timer due in the next
    // tick, and a positive value replaces Rate for the first call alone.
    float FirstDelay;
    float FrameDelta;
    int32 Frames;
    // The frame (from 1) of each call, a frame repeated once per call in it.
    std::vector<int32> FiringFrames;

    friend void PrintTo(const FFiringCase& Case, std::ostream* Stream) { *Stream << Case.Name; }
};

class WorldTimersFiring : public WorldTimers, public ::testing::WithParamInterface<FFiringCase>
{
};

TEST_P(WorldTimersFiring, FiresAtItsDueTimes)
{
    const FFiringCase& Case = GetParam();
    std::vector<int32> Fired;
    // The callback captures Frame by reference and so records the frame being ticked when it
    // fires. For that reason the loop below reuses this variable instead of declaring its own.
    int32 Frame = 0;
    FTimerHandle Handle;
    Timers.SetTimer(
        Handle, [&] { Fired.push_back(Frame); }, Case.Rate, Case.bLoop, Case.FirstDelay);
    for (Frame = 1; Frame <= Case.Frames; ++Frame)
    {
        Timers.Tick(Case.FrameDelta);
    }
    EXPECT_EQ(Fired, Case.FiringFrames);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorldTimersFiring,
    ::testing::Values(FFiringCase{"OnceAfterRate", 0.5f, false, -1.f, 0.25f, 6, {2}},
                      FFiringCase{"OnceAtOnce", 0.5f, false, 0.f, 0.25f, 6, {1}},
                      FFiringCase{"OnceAfterFirstDelay", 0.5f, false, 0.75f, 0.25f, 6, {3}},
                      FFiringCase{"OnceAfterPointFourInTenths", 0.4f, false, -1.f, 0.1f, 8, {4}},
                      FFiringCase{"LoopEveryRate", 0.5f, true, -1.f, 0.25f, 8, {2, 4, 6, 8}},
                      FFiringCase{"LoopFromZero", 0.5f, true, 0.f, 0.25f, 8, {1, 2, 4, 6, 8}},
                      FFiringCase{"LoopAfterFirstDelay", 0.5f, true, 1.f, 0.25f, 8, {4, 6, 8}},
                      FFiringCase{
                          "LoopSeveralTimesInLongFrame", 0.25f, true, -1.f, 1.f, 2, {1, 1, 1, 1, 2, 2, 2, 2}},
                      FFiringCase{"OnceInLongFrame", 0.25f, false, -1.f, 1.f, 2, {1}}),
    [](const ::testing::TestParamInfo<FFiringCase>& Info) { return std::string(Info.param.Name); });

TEST_F(WorldTimers, FiresDueTimersInDueTimeOrderThenSetOrder)
{
    FTimerHandle Late, Early, LateToo, Loop;
    Timers.SetTimer(Late, Record("late"), 0.5f, false);
    Timers.SetTimer(Early, Record("early"), 0.25f, false);
    Timers.SetTimer(LateToo, Record("late too"), 0.5f, false);
    Timers.SetTimer(Loop, Record("loop"), 0.375f, true);
    Timers.Tick(1.f);
    // Due times within this one tick are early 0.25, loop 0.375, late and late too 0.5, and loop
    // again 0.75. The loop's next time, 1.125, lies beyond the tick. The tie at 0.5 is settled by
    // the order of setting.
    EXPECT_THAT(Calls, ElementsAre("early", "loop", "late", "late too", "loop"));
}

TEST_F(WorldTimers, ReportsRateElapsedAndRemaining)
{
    FTimerHandle Handle;
    Timers.SetTimer(Handle, Record("t"), 1.f, true);
    Timers.Tick(0.25f);
    EXPECT_TRUE(Timers.IsTimerActive(Handle));
    EXPECT_FALSE(Timers.IsTimerPending(Handle));
    EXPECT_FLOAT_EQ(Timers.GetTimerRate(Handle), 1.f);
    EXPECT_FLOAT_EQ(Timers.GetTimerElapsed(Handle), 0.25f);
    EXPECT_FLOAT_EQ(Timers.GetTimerRemaining(Handle), 0.75f);

    Timers.ClearTimer(Handle);
    EXPECT_FALSE(Timers.TimerExists(Handle));
    EXPECT_FALSE(Timers.IsTimerActive(Handle));
    // A rate, elapsed or remaining time of -1 is the answer for a handle without a timer, so
    // callers can tell it from a real time of zero.
    EXPECT_EQ(Timers.GetTimerRate(Handle), -1.f);
    EXPECT_EQ(Timers.GetTimerElapsed(Handle), -1.f);
    EXPECT_EQ(Timers.GetTimerRemaining(Handle), -1.f);
}

TEST_F(WorldTimers, SettingAHandleInUseReplacesItsTimer)
{
    FTimerHandle Handle;
    Timers.SetTimer(Handle, Record("old"), 0.5f, true);
    const FTimerHandle OldHandle = Handle;
    Timers.SetTimer(Handle, Record("new"), 1.f, false);

    EXPECT_TRUE(Handle.IsValid());
    // Setting a handle again gives it a new value, so copies of the old one do not reach the new
    // timer. Had the old loop survived, the tick of 2 seconds would have called it four times.
    EXPECT_FALSE(Handle == OldHandle);
    EXPECT_FALSE(Timers.TimerExists(OldHandle));
    Timers.Tick(2.f);
    EXPECT_THAT(Calls, ElementsAre("new"));
}

TEST_F(WorldTimers, RateOfZeroOrLessClearsTheHandlesTimer)
{
    for (const float Rate : {0.f, -1.f})
    {
        FTimerHandle Handle;
        Timers.SetTimer(Handle, Record("cleared"), 0.5f, true);
        // The first delay of 0 would make this timer fire in the next tick if it were set at all,
        // so the empty list shows that both the old timer and the new request are gone.
        Timers.SetTimer(Handle, Record("never set"), Rate, true, 0.f);
        EXPECT_FALSE(Handle.IsValid()) << Rate;
    }
    Timers.Tick(2.f);
    EXPECT_THAT(Calls, IsEmpty());
}

TEST_F(WorldTimers, ClearingInvalidatesTheHandleAndLeavesOtherTimers)
{
    FTimerHandle Cleared, Kept, NeverSet;
    Timers.SetTimer(Cleared, Record("cleared"), 0.5f, false);
    Timers.SetTimer(Kept, Record("kept"), 0.5f, false);
    const FTimerHandle StaleCopy = Cleared;

    Timers.ClearTimer(Cleared);
    EXPECT_FALSE(Cleared.IsValid());
    // Clearing twice, clearing a handle that was never set and clearing through a stale copy must
    // all leave the timer in Kept alone.
    Timers.ClearTimer(Cleared);
    Timers.ClearTimer(NeverSet);
    FTimerHandle Stale = StaleCopy;
    Timers.ClearTimer(Stale);
    EXPECT_FALSE(Stale.IsValid());

    Timers.Tick(1.f);
    EXPECT_THAT(Calls, ElementsAre("kept"));
}

TEST_F(WorldTimers, DefaultHandleIsInvalidAndHandlesHashBySerial)
{
    FTimerHandle None, First, Second;
    EXPECT_FALSE(None.IsValid());
    Timers.SetTimer(First, Record("a"), 1.f, false);
    Timers.SetTimer(Second, Record("b"), 1.f, false);
    EXPECT_FALSE(First == Second);
    FTimerHandle Copy = First;
    EXPECT_TRUE(Copy == First);
    EXPECT_EQ(GetTypeHash(Copy), GetTypeHash(First));
    // Invalidating resets this copy of the handle and nothing else. The timer lives on and First
    // still reaches it, unlike with ClearTimer.
    Copy.Invalidate();
    EXPECT_TRUE(Copy == None);
    EXPECT_TRUE(Timers.TimerExists(First));
}

TEST_F(WorldTimers, CallbackClearingItselfStopsItsRemainingCalls)
{
    FTimerHandle Handle;
    int32 Count = 0;
    Timers.SetTimer(
        Handle,
        [&]
        {
            // The first tick covers due times 0.25, 0.5, 0.75 and 1.0. Clearing in the second call
            // must drop the last two, although they fall within the same tick.
            if (++Count == 2)
            {
                Timers.ClearTimer(Handle);
            }
        },
        0.25f, true);
    Timers.Tick(1.f);
    Timers.Tick(1.f);
    EXPECT_EQ(Count, 2);
    EXPECT_FALSE(Handle.IsValid());
}

TEST_F(WorldTimers, CallbackSettingItsOwnHandleReplacesItsTimer)
{
    FTimerHandle Handle;
    std::function<void()> Again = [&]
    {
        Calls.push_back("fired");
        // This runs at the first due time, 0.25, and drops the loop's other three calls in that
        // tick. The replacement is pending until the tick ends and its full second counts from
        // there, so it fires in the second tick.
        Timers.SetTimer(Handle, Record("replacement"), 1.f, false);
        EXPECT_TRUE(Timers.IsTimerPending(Handle));
    };
    Timers.SetTimer(Handle, Again, 0.25f, true);
    Timers.Tick(1.f);
    EXPECT_THAT(Calls, ElementsAre("fired"));
    Timers.Tick(1.f);
    EXPECT_THAT(Calls, ElementsAre("fired", "replacement"));
    EXPECT_FALSE(Timers.TimerExists(Handle));
}

TEST_F(WorldTimers, OneShotCallbackMaySetItsHandleAgain)
{
    // A retry that keeps asking for itself while its condition holds.
    FTimerHandle Retry;
    int32 Tries = 0;
    // The lambda refers to itself by reference, so the std::function must stay alive as long as
    // the timer may call it. The calls fall at about frames 4, 8 and 12, and the remaining frames
    // of the 20 show that no fourth follows.
    std::function<void()> TryAgain = [&]
    {
        if (++Tries < 3)
        {
            Timers.SetTimer(Retry, TryAgain, 0.4f, false);
        }
    };
    Timers.SetTimer(Retry, TryAgain, 0.4f, false);
    for (int32 Frame = 0; Frame < 20; ++Frame)
    {
        Timers.Tick(0.1f);
    }
    EXPECT_EQ(Tries, 3);
    EXPECT_FALSE(Timers.TimerExists(Retry));
}

TEST_F(WorldTimers, TimerSetDuringTickFirstFiresInALaterTick)
{
    FTimerHandle First, Second, Delayed;
    Timers.SetTimer(
        First,
        [&]
        {
            Calls.push_back("first");
            // Even with no delay, a timer set inside a callback waits for the next tick. Otherwise
            // a callback that keeps setting such a timer could hold a single tick forever.
            Timers.SetTimer(Second, Record("second"), 0.5f, false, 0.f);
            Timers.SetTimer(Delayed, Record("delayed"), 0.25f, false);
        },
        0.25f, false);

    Timers.Tick(1.f);
    EXPECT_THAT(Calls, ElementsAre("first"));
    EXPECT_TRUE(Timers.IsTimerActive(Second));
    EXPECT_FALSE(Timers.IsTimerPending(Second));
    // Counted from the end of the frame that set it.
    EXPECT_FLOAT_EQ(Timers.GetTimerRemaining(Delayed), 0.25f);

    Timers.Tick(0.125f);
    EXPECT_THAT(Calls, ElementsAre("first", "second"));
    Timers.Tick(0.125f);
    EXPECT_THAT(Calls, ElementsAre("first", "second", "delayed"));
}

TEST_F(WorldTimers, PausedTimerKeepsItsRemainingTime)
{
    FTimerHandle Handle;
    Timers.SetTimer(Handle, Record("t"), 1.f, false);
    Timers.Tick(0.25f);
    Timers.PauseTimer(Handle);
    // The 5 paused seconds do not count. With 0.25 of 1 second used, 0.75 remains, which the ticks
    // of 0.5 and 0.25 after resuming use up exactly.
    Timers.Tick(5.f);
    EXPECT_TRUE(Timers.TimerExists(Handle));
    EXPECT_FALSE(Timers.IsTimerActive(Handle));
    EXPECT_FLOAT_EQ(Timers.GetTimerRemaining(Handle), 0.75f);
    EXPECT_THAT(Calls, IsEmpty());

    Timers.UnPauseTimer(Handle);
    Timers.Tick(0.5f);
    EXPECT_THAT(Calls, IsEmpty());
    Timers.Tick(0.25f);
    EXPECT_THAT(Calls, ElementsAre("t"));
}

TEST_F(WorldTimers, ObjectGoneBeforeFiringIsNotCalledAndItsTimerRemoved)
{
    UTimerTestTarget* Target = NewObject<UTimerTestTarget>();
    FTimerHandle Handle;
    Timers.SetTimer(Handle, Target, &UTimerTestTarget::Fire, 0.5f, true);
    Timers.Tick(0.5f);
    EXPECT_EQ(Target->Calls, 1);

    // The object is marked but not yet collected, so its counter can still be read below. The
    // timer is removed in the tick where it would have fired. Collection comes last because Target
    // must not be touched after it.
    Target->MarkPendingKill();
    Timers.Tick(0.5f);
    EXPECT_EQ(Target->Calls, 1);
    EXPECT_FALSE(Timers.TimerExists(Handle));
    CollectGarbage();
}

TEST_F(WorldTimers, ClearAllTimersForObjectLeavesOthers)
{
    UTimerTestTarget* Target = NewObject<UTimerTestTarget>();
    FTimerHandle Once, Loop, Other;
    // One timer is bound through the member function overload and the other through a ready-made
    // delegate. Clearing by object must find both.
    Timers.SetTimer(Once, Target, &UTimerTestTarget::Fire, 0.5f);
    Timers.SetTimer(Loop, FTimerDelegate::CreateUObject(Target, &UTimerTestTarget::Fire), 0.25f, true);
    Timers.SetTimer(Other, Record("other"), 0.5f, false);

    Timers.ClearAllTimersForObject(Target);
    EXPECT_FALSE(Timers.TimerExists(Once));
    EXPECT_FALSE(Timers.TimerExists(Loop));
    Timers.Tick(1.f);
    EXPECT_EQ(Target->Calls, 0);
    EXPECT_THAT(Calls, ElementsAre("other"));
    Target->MarkPendingKill();
    CollectGarbage();
}

TEST_F(WorldTimers, DelegateBindingsAndBoundState)
{
    UTimerTestTarget* Target = NewObject<UTimerTestTarget>();
    FTimerDelegate Delegate;
    EXPECT_FALSE(Delegate.IsBound());
    // Executing an unbound delegate does nothing, so callers need not check IsBound first.
    Delegate.Execute();

    Delegate.BindUObject(Target, &UTimerTestTarget::Fire);
    EXPECT_TRUE(Delegate.IsBound());
    EXPECT_EQ(Delegate.GetBoundObject(), Target);
    Delegate.Execute();
    EXPECT_EQ(Target->Calls, 1);

    Target->MarkPendingKill();
    // Marking the object is enough to unbind the delegate, before any collection. Binding a lambda
    // then replaces the object, so GetBoundObject gives null although the delegate is bound.
    EXPECT_FALSE(Delegate.IsBound());
    Delegate.BindLambda(Record("lambda"));
    EXPECT_TRUE(Delegate.IsBound());
    EXPECT_EQ(Delegate.GetBoundObject(), nullptr);
    Delegate.Execute();
    EXPECT_THAT(Calls, ElementsAre("lambda"));
    CollectGarbage();
}
