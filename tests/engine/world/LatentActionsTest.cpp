/*
 * Checks the manager that updates latent actions once per tick and, when one finishes, calls a
 * function by name on its target. A test registers an action through the fixture, ticks the
 * manager, and reads what happened from a probe that stays alive after the manager has deleted the
 * action. Targets record the calls they receive. Several tests change the manager from inside an
 * update or a callback, where the moment of removal and deletion matters.
 */
#include "engine/world/LatentActions.h"

#include "engine/log/EventLog.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/Reflection.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

class ULatentTestTarget : public UObject
{
    GENERATED_BODY(ULatentTestTarget, UObject)
public:
    int32 DoneCalls = 0;
    TArray<int32> Links;
    // Lets a test run its own code while the manager is calling the execution function.
    std::function<void()> OnDoneHook;

    void OnDone()
    {
        ++DoneCalls;
        if (OnDoneHook)
        {
            OnDoneHook();
        }
    }
    void OnLinked(int32 Linkage) { Links.Add(Linkage); }
    // Takes a float where the manager would pass the int32 linkage, so it is registered but cannot
    // serve as an execution function.
    void OnWrongShape(float Value) { (void)Value; }
};
IMPLEMENT_CLASS(ULatentTestTarget, "/Script/EngineTests")
void ULatentTestTarget::RegisterReflection(TClassBuilder<ULatentTestTarget>& Builder)
{
    // The manager looks functions up by these registered names; an unregistered method would be
    // reported as missing.
    Builder.Function("OnDone", &ULatentTestTarget::OnDone, {})
        .Function("OnLinked", &ULatentTestTarget::OnLinked, {"Linkage"})
        .Function("OnWrongShape", &ULatentTestTarget::OnWrongShape, {"Value"});
}

// What a test action went through; it outlives the action.
struct FActionProbe
{
    // Kept for comparing identity with what the manager finds. Once bDeleted is set it must not be
    // dereferenced.
    FPendingLatentAction* Action = nullptr;
    int32 Updates = 0;
    float LastElapsed = 0.f;
    bool bObjectDestroyed = false;
    bool bAborted = false;
    bool bDeleted = false;
};

// Finishes on its given update, triggering the latent info's execution function.
class FTestLatentAction : public FPendingLatentAction
{
public:
    FTestLatentAction(FActionProbe& InProbe, int32 InFinishingUpdate, const FLatentActionInfo& InInfo,
                      std::function<void()> InOnUpdate)
        : Probe(InProbe), FinishingUpdate(InFinishingUpdate), Info(InInfo), OnUpdate(std::move(InOnUpdate))
    {
        Probe.Action = this;
    }
    ~FTestLatentAction() override { Probe.bDeleted = true; }

    void UpdateOperation(FLatentResponse& Response) override
    {
        ++Probe.Updates;
        Probe.LastElapsed = Response.GetElapsedTime();
        // Runs before the finishing decision below, so a hook that removes this action still
        // returns into it. The members read afterwards have to be alive.
        if (OnUpdate)
        {
            OnUpdate();
        }
        // With a finishing update of 3, the first two updates leave the action pending and the
        // third ends it and triggers the call.
        Response.FinishAndTriggerIf(Probe.Updates >= FinishingUpdate, Info.ExecutionFunction, Info.Linkage,
                                    Info.CallbackTarget);
    }
    void NotifyObjectDestroyed() override { Probe.bObjectDestroyed = true; }
    void NotifyActionAborted() override { Probe.bAborted = true; }

private:
    // A reference, so the probe has to outlive the action; the destructor still writes to it.
    FActionProbe& Probe;
    int32 FinishingUpdate;
    FLatentActionInfo Info;
    std::function<void()> OnUpdate;
};

class WorldLatent : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Target = NewObject<ULatentTestTarget>();
        FEventLog::Get().Clear();
    }
    void TearDown() override
    {
        // Some tests mark the target themselves, so it is marked here only if it is still valid.
        // The collection then frees it.
        if (IsValid(Target))
        {
            Target->MarkPendingKill();
        }
        CollectGarbage();
    }

    // Registers an action and returns its probe. With the default of 1000 updates it does not
    // finish by itself during a test, and an empty function name means that nothing is called.
    FActionProbe& AddAction(UObject* CallbackTarget, int32 UUID, int32 FinishingUpdate = 1000,
                            const char* ExecutionFunction = nullptr, std::function<void()> OnUpdate = {})
    {
        // A deque keeps references to its elements valid when it grows at the end. Tests and
        // actions hold such references while further actions are added.
        FActionProbe& Probe = Probes.emplace_back();
        // The linkage is always 7, the value that the OnLinked case expects to receive.
        const FLatentActionInfo Info(7, UUID, ExecutionFunction, CallbackTarget);
        // The manager takes ownership of the new action and deletes it when it finishes, is
        // removed, or loses its target.
        Manager.AddNewAction(CallbackTarget, UUID,
                             new FTestLatentAction(Probe, FinishingUpdate, Info, std::move(OnUpdate)));
        return Probe;
    }
    FPendingLatentAction* Find(UObject* CallbackTarget, int32 UUID)
    {
        return Manager.FindExistingAction<FPendingLatentAction>(CallbackTarget, UUID);
    }

    ULatentTestTarget* Target = nullptr;
    // Declared before the manager, which deletes its actions first.
    std::deque<FActionProbe> Probes;
    FLatentActionManager Manager;
};

TEST_F(WorldLatent, DefaultLatentInfoIsNone)
{
    const FLatentActionInfo Info;
    EXPECT_EQ(Info.Linkage, -1);
    EXPECT_EQ(Info.UUID, -1);
    EXPECT_TRUE(Info.ExecutionFunction.IsNone());
    EXPECT_EQ(Info.CallbackTarget, nullptr);
}

TEST_F(WorldLatent, FindsActionsByTargetAndUUID)
{
    ULatentTestTarget* Other = NewObject<ULatentTestTarget>();
    FActionProbe& TargetOne = AddAction(Target, 1);
    // Null is a target of its own: UUID 1 under null and UUID 1 under Target are different
    // actions.
    FActionProbe& NoneOne = AddAction(nullptr, 1);
    FActionProbe& TargetTwo = AddAction(Target, 2);

    EXPECT_EQ(Find(Target, 1), TargetOne.Action);
    EXPECT_EQ(Find(nullptr, 1), NoneOne.Action);
    EXPECT_EQ(Manager.FindExistingAction<FTestLatentAction>(Target, 2), TargetTwo.Action);
    EXPECT_EQ(Find(nullptr, 2), nullptr);
    EXPECT_EQ(Find(Other, 1), nullptr);
    EXPECT_EQ(Manager.GetNumActionsForObject(Target), 2);
    EXPECT_EQ(Manager.GetNumActionsForObject(nullptr), 1);
    EXPECT_EQ(Manager.GetNumActionsForObject(Other), 0);
    // The fixture cleans up Target alone, so this second target is marked here for the collection
    // in TearDown.
    Other->MarkPendingKill();
}

TEST_F(WorldLatent, UpdatesEveryFrameAndDeletesFinishedAction)
{
    FActionProbe& Probe = AddAction(Target, 1, 3);
    Manager.Tick(0.25f);
    Manager.Tick(0.5f);
    EXPECT_EQ(Probe.Updates, 2);
    // The elapsed time is that of the latest frame, 0.5, not the total of 0.75.
    EXPECT_FLOAT_EQ(Probe.LastElapsed, 0.5f);
    EXPECT_EQ(Find(Target, 1), Probe.Action);

    Manager.Tick(0.25f);
    EXPECT_EQ(Probe.Updates, 3);
    EXPECT_TRUE(Probe.bDeleted);
    EXPECT_EQ(Find(Target, 1), nullptr);
    EXPECT_EQ(Manager.GetNumActionsForObject(Target), 0);
    // A further tick must not reach the finished action, so the count stays at 3.
    Manager.Tick(0.25f);
    EXPECT_EQ(Probe.Updates, 3);
}

// One execution function name and what calling it should leave behind: the calls to OnDone, the
// linkages OnLinked received, and part of the error text.
struct FExecutionCase
{
    const char* Name;
    const char* ExecutionFunction;
    int32 ExpectedDoneCalls;
    TArray<int32> ExpectedLinks;
    // Empty when no error is expected.
    std::string ExpectedErrorPart;

    friend void PrintTo(const FExecutionCase& Case, std::ostream* Stream) { *Stream << Case.Name; }
};

class WorldLatentExecution : public WorldLatent, public ::testing::WithParamInterface<FExecutionCase>
{
};

TEST_P(WorldLatentExecution, CallsTheExecutionFunctionByNameWhenFinished)
{
    const FExecutionCase& Case = GetParam();
    // Finishes on its first update, so the single tick below both updates the action and triggers
    // the call.
    FActionProbe& Probe = AddAction(Target, 1, 1, Case.ExecutionFunction);
    Manager.Tick(0.1f);

    // The action is deleted even when its function is missing or has the wrong parameters.
    EXPECT_TRUE(Probe.bDeleted);
    EXPECT_EQ(Target->DoneCalls, Case.ExpectedDoneCalls);
    EXPECT_EQ(Target->Links, Case.ExpectedLinks);
    const TArray<FLogEvent> Errors = FEventLog::Get().GetEventsOfKind(FName("Error"));
    if (Case.ExpectedErrorPart.empty())
    {
        EXPECT_TRUE(Errors.IsEmpty());
    }
    else
    {
        ASSERT_EQ(Errors.Num(), 1);
        EXPECT_NE(std::string(*Errors[0].Text).find(Case.ExpectedErrorPart), std::string::npos)
            << *Errors[0].Text;
    }
}

// OnDone is called without arguments, and OnLinked receives the linkage 7. A null name calls
// nothing and is no error, while an unknown name and a wrong parameter type each log one error and
// call nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorldLatentExecution,
    ::testing::Values(FExecutionCase{"WithoutParameters", "OnDone", 1, {}, ""},
                      FExecutionCase{"WithLinkage", "OnLinked", 0, {7}, ""},
                      FExecutionCase{"NoneCallsNothing", nullptr, 0, {}, ""},
                      FExecutionCase{"MissingIsReported", "Nope", 0, {}, "no function 'Nope'"},
                      FExecutionCase{"WrongShapeIsReported", "OnWrongShape", 0, {}, "OnWrongShape"}),
    [](const ::testing::TestParamInfo<FExecutionCase>& Info) { return std::string(Info.param.Name); });

TEST_F(WorldLatent, DestroyedTargetDropsItsActionsWithNotice)
{
    FActionProbe& Probe = AddAction(Target, 1, 1, "OnDone");
    FActionProbe& Unowned = AddAction(nullptr, 1);
    // The object is marked but not yet collected, so Target->DoneCalls can still be read below.
    Target->MarkPendingKill();
    // The action can no longer be found as soon as its target is marked. Its notice and deletion
    // follow in the next tick.
    EXPECT_EQ(Find(Target, 1), nullptr);

    Manager.Tick(0.1f);
    EXPECT_EQ(Probe.Updates, 0);
    EXPECT_TRUE(Probe.bObjectDestroyed);
    EXPECT_TRUE(Probe.bDeleted);
    // The action would have finished on this very tick, so zero calls show that it was dropped and
    // not completed.
    EXPECT_EQ(Target->DoneCalls, 0);
    // An action registered under null has no target that could be destroyed, so it is updated as
    // usual.
    EXPECT_EQ(Unowned.Updates, 1);
}

TEST_F(WorldLatent, ActionRegisteredDuringAnUpdateStartsNextFrame)
{
    FActionProbe* Late = nullptr;
    AddAction(nullptr, 1, 1000, nullptr,
              [&]
              {
                  // Registers once. Without this check the second tick would add another action
                  // under the same UUID.
                  if (!Late)
                  {
                      Late = &AddAction(nullptr, 2);
                  }
              });
    Manager.Tick(0.1f);
    ASSERT_NE(Late, nullptr);
    // The new action waits although it was added while the manager was in the middle of its tick.
    EXPECT_EQ(Late->Updates, 0);
    Manager.Tick(0.1f);
    EXPECT_EQ(Late->Updates, 1);
}

TEST_F(WorldLatent, ExecutionFunctionMayRegisterASuccessorUnderTheSamePair)
{
    FActionProbe& First = AddAction(Target, 5, 1, "OnDone");
    FActionProbe* Successor = nullptr;
    Target->OnDoneHook = [&]
    {
        // While the execution function runs, the finished action has already left the manager's
        // books but is not yet deleted. Its pair of target and UUID is therefore free for a
        // successor.
        EXPECT_EQ(Find(Target, 5), nullptr);
        EXPECT_FALSE(First.bDeleted);
        Successor = &AddAction(Target, 5);
    };
    Manager.Tick(0.1f);

    EXPECT_TRUE(First.bDeleted);
    ASSERT_NE(Successor, nullptr);
    EXPECT_FALSE(Successor->bDeleted);
    // The clean-up of the first action must not take the successor registered under the same pair
    // with it.
    EXPECT_EQ(Find(Target, 5), Successor->Action);
    Manager.Tick(0.1f);
    EXPECT_EQ(Successor->Updates, 1);
}

TEST_F(WorldLatent, RemoveActionsForObjectAbortsOnlyThatTargetsActions)
{
    FActionProbe& Removed = AddAction(Target, 1);
    FActionProbe& Kept = AddAction(nullptr, 1);
    Manager.RemoveActionsForObject(Target);

    // Removal by request is announced as an abort, a different notice from the one given when the
    // target is destroyed.
    EXPECT_TRUE(Removed.bAborted);
    EXPECT_TRUE(Removed.bDeleted);
    EXPECT_EQ(Manager.GetNumActionsForObject(Target), 0);
    Manager.Tick(0.1f);
    EXPECT_EQ(Removed.Updates, 0);
    EXPECT_EQ(Kept.Updates, 1);
}

TEST_F(WorldLatent, ActionRemovingItselfDuringItsUpdateIsDeletedAfterIt)
{
    FActionProbe* Self = nullptr;
    // Self is assigned when AddAction returns, before any tick can run the hook that reads it.
    Self = &AddAction(Target, 1, 1000, nullptr,
                      [&]
                      {
                          Manager.RemoveActionsForObject(Target);
                          // Deletion is put off until the update has returned, because
                          // UpdateOperation still uses its own members after this hook.
                          EXPECT_FALSE(Self->bDeleted);
                      });
    Manager.Tick(0.1f);
    EXPECT_TRUE(Self->bAborted);
    EXPECT_TRUE(Self->bDeleted);
}
