/*
 * Checks how behaviour trees load from JSON and run on an AI controller: composites, conditions,
 * services, waiting tasks, aborts, and stopping, pausing and restarting the logic. Small builders
 * put nodes together as JSON text, LoadTree wraps a root in an asset, and Run hands the loaded
 * tree to the controller. The test tasks write a label to a shared record each time they are
 * called, and most tests compare that list, in order, after a number of ticks. The load tests
 * instead compare the error text, which names the file and the path of the field at fault.
 */
#include "engine/ai/BehaviorTree.h"
#include "engine/ai/BehaviorTreeComponent.h"
#include "engine/ai/BlackboardComponent.h"
#include "engine/content/ContentJson.h"
#include "engine/framework/AIController.h"
#include "engine/log/EventLog.h"
#include "tests/engine/ai/AITestWorld.h"
#include "tests/engine/ai/BehaviorTreeTestTasks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// Builds a task node that finishes at once with the given result. The label goes into the JSON
// without escaping, so it must not hold quotes or backslashes.
std::string Step(const char* Label, const char* Result = "Succeeded")
{
    return FString::Printf(
               R"({"Type": "Task", "Task": "AITestStep", "Params": {"Label": "%s", "Result": "%s"}})", Label,
               Result)
        .ToStd();
}

std::string Wait(const char* Label, double Seconds)
{
    return FString::Printf(
               R"({"Type": "Task", "Task": "AITestWait", "Params": {"Label": "%s", "Seconds": %g}})", Label,
               Seconds)
        .ToStd();
}

std::string Composite(const char* Type, std::initializer_list<std::string> Children)
{
    std::string Json = std::string(R"({"Type": ")") + Type + R"(", "Children": [)";
    for (const std::string& Child : Children)
    {
        // Compares addresses to find the first child, which gets no comma in front. This needs the
        // loop variable to be a reference; a copy would have another address and put a comma
        // before the first child too.
        Json += (&Child == Children.begin() ? "" : ", ") + Child;
    }
    return Json + "]}";
}

// Value is pasted in as raw JSON, so "1" becomes the number 1, while AbortMode is put in quotes. A
// null leaves the field out altogether, which the load tests use to provoke a missing value.
std::string Condition(const char* Key, const char* Test, const std::string& Child,
                      const char* Value = nullptr, const char* AbortMode = nullptr)
{
    return std::string(R"({"Type": "BlackboardCondition", "Key": ")") + Key + R"(", "Condition": ")" + Test +
           "\"" + (Value ? std::string(R"(, "Value": )") + Value : std::string()) +
           (AbortMode ? std::string(R"(, "AbortMode": ")") + AbortMode + "\"" : std::string()) +
           R"(, "Child": )" + Child + "}";
}

// The child is added after the formatting, so whatever its text holds is not read as a format.
std::string Service(const char* Label, double Interval, const std::string& Child)
{
    return FString::Printf(R"({"Type": "Service", "Task": "AITestStep", "Params": {"Label": "%s"}, )"
                           R"("Interval": %g, "Child": )",
                           Label, Interval)
               .ToStd() +
           Child + "}";
}

class AIBehaviorTree : public FAITestWorld
{
protected:
    void SetUp() override
    {
        FAITestWorld::SetUp();
        FBehaviorTreeTestRecord::Get().Reset();
        // One key of each type that the conditions below test: numbers, a flag, a vector and an
        // object.
        WriteAsset("BB_Test", R"({"Kind": "Blackboard", "Keys": [{"Name": "CoolDown", "Type": "Float"},
            {"Name": "Ammo", "Type": "Int"}, {"Name": "Alerted", "Type": "Bool"},
            {"Name": "NextWayPoint", "Type": "Vector"}, {"Name": "Target", "Type": "Object"}]})");
        Controller = Spawn<AAIController>();
    }

    // Writes and loads a tree of that root, with the blackboard "BB_Test".
    UBehaviorTree* LoadTree(const std::string& Root)
    {
        // Every call writes the same asset name, so a test that needs a second tree has to write
        // it under another, as BT_Other below.
        WriteAsset("BT_Test",
                   FString(R"({"Kind": "BehaviorTree", "Blackboard": "/Game/AI/BB_Test", "Root": )") +
                       FString(Root) + "}");
        return Load<UBehaviorTree>("BT_Test");
    }
    // A failed ASSERT leaves only this helper; the calling test would go on. Starting the tree
    // calls no task yet, that takes a Tick.
    void Run(const std::string& Root) { ASSERT_TRUE(Controller->RunBehaviorTree(LoadTree(Root))); }
    const std::vector<std::string>& Calls() const { return FBehaviorTreeTestRecord::Get().Calls; }
    // Null until a tree has been run, because the controller makes its brain at that point.
    UBrainComponent* Brain() const { return Controller->GetBrainComponent(); }

    AAIController* Controller = nullptr;
};

// The children A, B and C share two results: the first is A's, the second is both B's and C's.
struct FCompositeCase
{
    const char* Type;
    const char* FirstResult;
    const char* SecondResult;
    std::vector<std::string> Calls;
};

class AIBehaviorTreeComposites : public AIBehaviorTree, public ::testing::WithParamInterface<FCompositeCase>
{
};

// The composite runs under a selector whose second child, "Fallback", shows that the composite failed.
TEST_P(AIBehaviorTreeComposites, RunTheirChildrenInOrderUntilOneDecides)
{
    const FCompositeCase& Case = GetParam();
    Run(Composite("Selector",
                  {Composite(Case.Type, {Step("A", Case.FirstResult), Step("B", Case.SecondResult),
                                         Step("C", Case.SecondResult)}),
                   Step("Fallback")}));

    // One tick is enough, since steps finish at once and the tree goes on to the next node within
    // the same tick.
    Tick(0.1f);

    EXPECT_EQ(Calls(), Case.Calls);
}

// For example, a Sequence with Succeeded and Failed calls A, then B, which fails it; C is skipped
// and the outer selector turns to Fallback. A Selector with Failed and Succeeded stops at B and,
// having succeeded, leaves Fallback alone.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AIBehaviorTreeComposites,
    ::testing::Values(FCompositeCase{"Sequence", "Succeeded", "Succeeded", {"A", "B", "C"}},
                      FCompositeCase{"Sequence", "Succeeded", "Failed", {"A", "B", "Fallback"}},
                      FCompositeCase{"Sequence", "Failed", "Succeeded", {"A", "Fallback"}},
                      FCompositeCase{"Selector", "Failed", "Succeeded", {"A", "B"}},
                      FCompositeCase{"Selector", "Succeeded", "Failed", {"A"}},
                      FCompositeCase{"Selector", "Failed", "Failed", {"A", "B", "C", "Fallback"}}));

TEST_F(AIBehaviorTree, AFinishedTreeStartsOverFromItsRootAtTheNextTick)
{
    Run(Composite("Sequence", {Step("A"), Step("B")}));
    // Nothing may be called before the first tick, although the brain already counts as running.
    EXPECT_THAT(Calls(), IsEmpty());
    EXPECT_TRUE(Brain()->IsRunning());

    // Three ticks give three whole runs: a tree that ends waits for the next tick before it starts
    // over, and does not loop within one.
    Tick(0.1f, 3);

    EXPECT_THAT(Calls(), ElementsAre("A", "B", "A", "B", "A", "B"));
}

// An enumerator may be given as "KeepWorld" or with its enum's name in front; both tasks must load
// and run.
TEST_F(AIBehaviorTree, ATaskParameterMayNameAnEnumeratorShortOrRegistered)
{
    Run(Composite(
        "Sequence",
        {R"({"Type": "Task", "Task": "AITestAttachRule", "Params": {"Label": "A", "Rule": "KeepWorld"}})",
         R"({"Type": "Task", "Task": "AITestAttachRule",
                       "Params": {"Label": "B", "Rule": "EAttachmentRule::SnapToTarget"}})"}));
    Tick(0.1f);
    EXPECT_THAT(Calls(), ElementsAre("A", "B"));
}

TEST_F(AIBehaviorTree, ATaskInProgressIsCalledAgainEachTickUntilItEnds)
{
    Run(Composite("Sequence", {Wait("W", 0.25), Step("After")}));

    // With 0.25 seconds to wait, the calls at 0.0, 0.1 and 0.2 leave the task in progress and the
    // one at 0.3 ends it. "After" follows in that same tick.
    Tick(0.1f, 4);
    EXPECT_THAT(Calls(), ElementsAre("W@0.0", "W@0.1", "W@0.2", "W@0.3", "After"));

    // The fifth tick begins a new run, in which the task's time starts again from zero.
    Tick(0.1f);
    EXPECT_THAT(Calls(), ElementsAre("W@0.0", "W@0.1", "W@0.2", "W@0.3", "After", "W@0.0"));
}

using FWriteBlackboard = void (*)(UBlackboardComponent&);

// One row: the condition to build, the function that prepares the blackboard, and whether the
// child must run. Value is null for IsSet and IsNotSet, which take none.
struct FConditionCase
{
    const char* Key;
    const char* Test;
    const char* Value;
    FWriteBlackboard Write;
    bool bRunsChild;
};

// Value is replaced by an empty string when null, as a null character pointer must not be
// streamed.
void PrintTo(const FConditionCase& Case, std::ostream* Stream)
{
    *Stream << Case.Key << " " << Case.Test << " " << (Case.Value ? Case.Value : "");
}

void WriteNothing(UBlackboardComponent&) {}
void WriteCoolDown(UBlackboardComponent& Blackboard)
{
    Blackboard.SetValueAsFloat(FName("CoolDown"), 1.5f);
}
void WriteAmmo(UBlackboardComponent& Blackboard)
{
    Blackboard.SetValueAsInt(FName("Ammo"), 3);
}
void WriteAlerted(UBlackboardComponent& Blackboard)
{
    Blackboard.SetValueAsBool(FName("Alerted"), true);
}
// Writes a zero vector on purpose: a key counts as set because it was written, not because its
// value differs from zero.
void WriteZeroWayPoint(UBlackboardComponent& Blackboard)
{
    Blackboard.SetValueAsVector(FName("NextWayPoint"), FVector::ZeroVector);
}
// The blackboard's owner, here the controller, serves as an object that is sure to exist.
void WriteTarget(UBlackboardComponent& Blackboard)
{
    Blackboard.SetValueAsObject(FName("Target"), Blackboard.GetOwner());
}

class AIBehaviorTreeConditions : public AIBehaviorTree, public ::testing::WithParamInterface<FConditionCase>
{
};

TEST_P(AIBehaviorTreeConditions, RunTheirChildOnlyWhenTheKeyMeetsTheCondition)
{
    const FConditionCase& Case = GetParam();
    // The selector turns the condition's answer into a label: "Child" when it holds, "Else" when
    // it does not.
    Run(Composite("Selector", {Condition(Case.Key, Case.Test, Step("Child"), Case.Value), Step("Else")}));
    // Has to come after Run, which creates the blackboard, and before the tick, in which the
    // condition is tested.
    Case.Write(*Controller->GetBlackboardComponent());

    Tick(0.1f);

    EXPECT_THAT(Calls(), ElementsAre(Case.bRunsChild ? "Child" : "Else"));
    EXPECT_THAT(GetErrors(), IsEmpty());
}

// CoolDown is compared with 1.5 itself to fix the boundaries: > and != fail there, while >= and ==
// hold. The number is exact in binary, so equality is reliable. The last row shows that an Int key
// that was not written still compares, as something below 3.
INSTANTIATE_TEST_SUITE_P(
    Keys, AIBehaviorTreeConditions,
    ::testing::Values(FConditionCase{"CoolDown", "IsSet", nullptr, &WriteNothing, false},
                      FConditionCase{"CoolDown", "IsSet", nullptr, &WriteCoolDown, true},
                      FConditionCase{"CoolDown", "IsNotSet", nullptr, &WriteNothing, true},
                      FConditionCase{"NextWayPoint", "IsSet", nullptr, &WriteNothing, false},
                      FConditionCase{"NextWayPoint", "IsSet", nullptr, &WriteZeroWayPoint, true},
                      FConditionCase{"Alerted", "IsSet", nullptr, &WriteNothing, false},
                      FConditionCase{"Alerted", "IsNotSet", nullptr, &WriteAlerted, false},
                      FConditionCase{"Target", "IsSet", nullptr, &WriteTarget, true},
                      FConditionCase{"CoolDown", ">", "1", &WriteCoolDown, true},
                      FConditionCase{"CoolDown", ">", "1.5", &WriteCoolDown, false},
                      FConditionCase{"CoolDown", ">=", "1.5", &WriteCoolDown, true},
                      FConditionCase{"CoolDown", "<", "2", &WriteCoolDown, true},
                      FConditionCase{"CoolDown", "<=", "1", &WriteCoolDown, false},
                      FConditionCase{"CoolDown", "==", "1.5", &WriteCoolDown, true},
                      FConditionCase{"CoolDown", "!=", "1.5", &WriteCoolDown, false},
                      FConditionCase{"Ammo", "==", "3", &WriteAmmo, true},
                      FConditionCase{"Ammo", "<", "3", &WriteNothing, true}));

TEST_F(AIBehaviorTree, AConditionIsTestedWhenItIsEnteredNotWhileItsChildRuns)
{
    Run(Condition("CoolDown", "IsSet", Wait("W", 0.15)));
    UBlackboardComponent* Blackboard = Controller->GetBlackboardComponent();
    Blackboard->SetValueAsFloat(FName("CoolDown"), 1.0f);
    Tick(0.1f);

    // Cleared while the task waits. The next two ticks still call it, at 0.1 and at 0.2, where it
    // passes 0.15 and ends. The last tick starts a new run, finds the key unset and calls nothing.
    Blackboard->ClearValue(FName("CoolDown"));
    Tick(0.1f, 3);

    // The run that entered the condition goes on to its end; the next run finds the key cleared.
    EXPECT_THAT(Calls(), ElementsAre("W@0.0", "W@0.1", "W@0.2"));
}

TEST_F(AIBehaviorTree, StopLogicStopsTheTreeForGoodAndRecordsTheReason)
{
    Run(Composite("Sequence", {Wait("W", 10.0), Step("After")}));
    Tick(0.1f);

    // The waiting task is told of the abort, and the three ticks that follow must neither call it
    // again nor reach "After".
    Brain()->StopLogic("isDead");
    Tick(0.1f, 3);

    EXPECT_THAT(Calls(), ElementsAre("W@0.0", "W!aborted"));
    EXPECT_FALSE(Brain()->IsRunning());
    const TArray<FLogEvent> Stops = FEventLog::Get().GetEventsOfKind(FName("AILogicStopped"));
    // Fatal, because the lines below read the first element.
    ASSERT_EQ(Stops.Num(), 1);
    EXPECT_TRUE(Stops[0].Text.Equals("isDead"));
    EXPECT_TRUE(Stops[0].FindField("Owner")->Equals(Controller->GetName()));
}

TEST_F(AIBehaviorTree, RestartLogicRunsTheTreeFromItsRootAgain)
{
    Run(Composite("Sequence", {Wait("W", 10.0), Step("After")}));
    Tick(0.1f, 2);
    Brain()->StopLogic("paused for the test");

    Brain()->RestartLogic();
    // The task begins at 0.0 again and does not carry on from 0.1: stopping threw its progress
    // away.
    Tick(0.1f);

    EXPECT_THAT(Calls(), ElementsAre("W@0.0", "W@0.1", "W!aborted", "W@0.0"));
    EXPECT_TRUE(Brain()->IsRunning());
}

TEST_F(AIBehaviorTree, APausedTreeHoldsItsTaskUntilItResumes)
{
    Run(Wait("W", 10.0));
    Tick(0.1f);

    Brain()->PauseLogic("test");
    // Paused ticks neither call the task nor count towards its time, so it goes on at 0.1 after
    // resuming, not at 0.3. Unlike stopping, a pause records no abort.
    Tick(0.1f, 2);
    EXPECT_TRUE(Brain()->IsPaused());
    EXPECT_FALSE(Brain()->IsRunning());

    Brain()->ResumeLogic("test");
    Tick(0.1f);

    EXPECT_THAT(Calls(), ElementsAre("W@0.0", "W@0.1"));
}

// The task stops the logic from within its own call, while the tree is still being walked. The
// sequence must not go on to C in that tick, nor the tree start over in the next two.
TEST_F(AIBehaviorTree, ATaskThatStopsTheLogicEndsTheRunThere)
{
    Run(Composite(
        "Sequence",
        {Step("A"), R"({"Type": "Task", "Task": "AITestStop", "Params": {"Label": "Stop"}})", Step("C")}));

    Tick(0.1f, 3);

    EXPECT_THAT(Calls(), ElementsAre("A", "Stop"));
    EXPECT_FALSE(Brain()->IsRunning());
}

TEST_F(AIBehaviorTree, AServiceRunsWhenEnteredAndThenAtItsIntervalWhileItsChildRuns)
{
    Run(Composite("Sequence", {Service("S", 0.25, Wait("W", 0.5)), Step("After")}));

    // Steps of 0.125 are exact in binary, so the times do not drift. The service runs at 0, 0.25
    // and 0.5; the task's 0.125 and 0.375 show as 0.1 and 0.4. The wait ends at 0.5 in the fifth
    // tick, and the sixth starts a new run, with the service called at once.
    Tick(0.125f, 6);

    // The service's calls come before the task's in a tick; it stops with its child.
    EXPECT_THAT(Calls(), ElementsAre("S", "W@0.0", "W@0.1", "S", "W@0.2", "W@0.4", "S", "W@0.5", "After", "S",
                                     "W@0.0"));
}

// With "Self" the condition watches its key while its child runs. Clearing the key aborts the wait
// in the next tick, and the selector moves on to "Else" in that same tick.
TEST_F(AIBehaviorTree, AConditionThatAbortsItselfEndsItsChildWhenTheKeyChanges)
{
    Run(Composite("Selector",
                  {Condition("Alerted", "IsSet", Wait("W", 10.0), nullptr, "Self"), Step("Else")}));
    UBlackboardComponent* Blackboard = Controller->GetBlackboardComponent();
    Blackboard->SetValueAsBool(FName("Alerted"), true);
    Tick(0.1f, 2);

    Blackboard->ClearValue(FName("Alerted"));
    Tick(0.1f);

    EXPECT_THAT(Calls(), ElementsAre("W@0.0", "W@0.1", "W!aborted", "Else"));
}

// With "LowerPriority" the condition is watched while a later sibling runs. Once the key is set,
// the next tick aborts Patrol and runs Alert, without waiting for Patrol's 10 seconds.
TEST_F(AIBehaviorTree, AConditionThatAbortsLowerPrioritiesCutsInWhenItComesToHold)
{
    Run(Composite("Selector", {Condition("Alerted", "IsSet", Step("Alert"), nullptr, "LowerPriority"),
                               Wait("Patrol", 10.0)}));
    Tick(0.1f, 2);

    Controller->GetBlackboardComponent()->SetValueAsBool(FName("Alerted"), true);
    Tick(0.1f);

    EXPECT_THAT(Calls(), ElementsAre("Patrol@0.0", "Patrol@0.1", "Patrol!aborted", "Alert"));
}

// Without an abort mode the change waits for the run to end. Patrol goes on to 0.2, past its 0.15,
// and the condition is tested again when the tree starts over in the fourth tick.
TEST_F(AIBehaviorTree, AConditionWithoutAbortModeLetsWhatRunsGoOn)
{
    Run(Composite("Selector", {Condition("Alerted", "IsSet", Step("Alert")), Wait("Patrol", 0.15)}));
    Tick(0.1f);

    Controller->GetBlackboardComponent()->SetValueAsBool(FName("Alerted"), true);
    Tick(0.1f, 3);

    EXPECT_THAT(Calls(), ElementsAre("Patrol@0.0", "Patrol@0.1", "Patrol@0.2", "Alert"));
}

TEST_F(AIBehaviorTree, StartingAnotherTreeAbortsTheTaskInProgress)
{
    Run(Wait("W", 10.0));
    Tick(0.1f);
    WriteAsset("BT_Other", FString(R"({"Kind": "BehaviorTree", "Root": )") + FString(Step("Other")) + "}");

    // The old task must hear of its abort before the new tree's first task is called, so that two
    // trees are not at work at once.
    ASSERT_TRUE(Controller->RunBehaviorTree(Load<UBehaviorTree>("BT_Other")));
    Tick(0.1f);

    EXPECT_THAT(Calls(), ElementsAre("W@0.0", "W!aborted", "Other"));
}

// A root node that must not load and the error it must give, without the file prefix. Error is a
// bare pointer, so its text has to outlive the case.
struct FBrokenTree
{
    std::string Root;
    const char* Error;
};

// Shows a case by its error, which is shorter than its tree; one of the trees is thousands of
// levels deep.
void PrintTo(const FBrokenTree& Case, std::ostream* Stream)
{
    *Stream << Case.Error;
}

class AIBehaviorTreeErrors : public AIBehaviorTree, public ::testing::WithParamInterface<FBrokenTree>
{
};

TEST_P(AIBehaviorTreeErrors, FailTheLoadNamingTheFileAndTheField)
{
    WriteAsset("BT_Broken",
               FString(R"({"Kind": "BehaviorTree", "Blackboard": "/Game/AI/BB_Test", "Root": )") +
                   FString(GetParam().Root) + "}");

    // The prefix is the path of the asset's file under the content root; after it comes the
    // field's path, counted from "Root" with array elements from zero.
    EXPECT_EQ(LoadError("BT_Broken"), FString("content/AI/BT_Broken.json: ") + GetParam().Error);
}

// Sequences nested 5000 deep, and the field at which the reading stops: where the document nests deeper
// than content may (two levels a sequence: the node and its children).
std::string DeepSequences(int32 Depth)
{
    std::string Tree;
    for (int32 Level = 0; Level < Depth; ++Level)
    {
        Tree += R"({"Type": "Sequence", "Children": [)";
    }
    // The closing brackets go in a second loop, as each sequence has to hold the next one inside
    // it.
    for (int32 Level = 0; Level < Depth; ++Level)
    {
        Tree += "]}";
    }
    return Tree;
}
// Works out the path at which the limit is passed. The document is level 1 and Root is level 2,
// and each further node lies two deeper. With a limit of 64 the loop adds 31 ".Children[0]",
// reaching a node at level 64 whose own Children array would be level 65. The string lives at
// namespace scope because its case keeps only a pointer to it.
const std::string DeepSequenceError = []
{
    std::string Field = "Root";
    for (int32 Level = 2; Level < MaxContentNestingDepth; Level += 2)
    {
        Field += ".Children[0]";
    }
    return Field + ".Children: nested more than 64 levels deep";
}();

// The rows cover names that are not known, fields that are missing, unexpected or of the wrong
// kind, and values that do not suit the key or the range. Errors in nested nodes must give the
// whole path, as in "Root.Children[1].Task". The last row asks for 5000 levels, so reading has to
// stop at the limit instead of following them all.
INSTANTIATE_TEST_SUITE_P(
    Files, AIBehaviorTreeErrors,
    ::testing::Values(
        FBrokenTree{Composite("Sequence", {Step("A"), R"({"Type": "Task", "Task": "Dance"})"}),
                    "Root.Children[1].Task: no behaviour-tree task 'Dance' is registered"},
        FBrokenTree{R"({"Type": "Parallel", "Children": []})",
                    "Root.Type: unknown node type 'Parallel' (Sequence, Selector, Task, Service or "
                    "BlackboardCondition)"},
        FBrokenTree{R"({"Type": "Selector"})", "Root.Children: missing"},
        FBrokenTree{R"({"Type": "Selector", "Children": {}})",
                    "Root.Children: expected an array of nodes, got an object"},
        FBrokenTree{R"({"Type": "Task", "Task": "AITestStep", "Params": [1]})",
                    "Root.Params: expected an object, got an array"},
        FBrokenTree{R"({"Type": "Task", "Task": "AITestStep", "Wait": 1})", "Root.Wait: unknown field"},
        FBrokenTree{Condition("Morale", "IsSet", Step("A")),
                    "Root.Key: blackboard BB_Test has no key 'Morale'"},
        FBrokenTree{Condition("CoolDown", "Above", Step("A"), "1"),
                    "Root.Condition: unknown condition 'Above' (IsSet, IsNotSet, >, >=, <, <=, == or !=)"},
        FBrokenTree{Condition("NextWayPoint", ">", Step("A"), "1"),
                    "Root.Condition: a comparison needs a Float, Int or Enum key; the key holds a Vector"},
        FBrokenTree{Condition("CoolDown", ">", Step("A")), "Root.Value: missing"},
        FBrokenTree{Condition("CoolDown", "IsSet", Step("A"), "1"),
                    "Root.Value: only a comparison takes a value"},
        FBrokenTree{Condition("CoolDown", "IsSet", R"({"Type": "Task"})"), "Root.Child.Task: missing"},
        FBrokenTree{Condition("CoolDown", "IsSet", Step("A"), nullptr, "Sometimes"),
                    "Root.AbortMode: unknown abort mode 'Sometimes' (None, Self, LowerPriority or Both)"},
        FBrokenTree{Service("S", 0.0, Step("A")), "Root.Interval: 0 must be above 0"},
        FBrokenTree{R"({"Type": "Service", "Task": "AITestStep"})", "Root.Child: missing"},
        FBrokenTree{R"({"Type": "Task", "Task": "AITestAttachRule", "Params": {"Rule": "Glue"}})",
                    "Root.Params.Rule: EAttachmentRule has no enumerator 'Glue'"},
        FBrokenTree{R"({"Type": "Task", "Task": "AITestAttachRule", "Params": {"Rule": 2}})",
                    "Root.Params.Rule: expected a string, got an integer"},
        FBrokenTree{
            R"({"Type": "Service", "Task": "Dance", "Child": {"Type": "Task", "Task": "AITestStep"}})",
            "Root.Task: no behaviour-tree task 'Dance' is registered"},

        FBrokenTree{DeepSequences(5000), DeepSequenceError.c_str()}));

// A condition's key is looked up in the tree's blackboard while loading, so without one the error
// falls on Root.Key and not on the tree.
TEST_F(AIBehaviorTree, AConditionNeedsTheTreeToNameABlackboard)
{
    WriteAsset("BT_NoBlackboard", FString(R"({"Kind": "BehaviorTree", "Root": )") +
                                      FString(Condition("CoolDown", "IsSet", Step("A"))) + "}");

    EXPECT_EQ(LoadError("BT_NoBlackboard"),
              FString("content/AI/BT_NoBlackboard.json: Root.Key: the tree names no blackboard"));
}

// The controller had no blackboard before, and a tree that names none must still run and not cause
// one to be made.
TEST_F(AIBehaviorTree, ATreeWithoutBlackboardRunsWithTheControllersBlackboardUnchanged)
{
    WriteAsset("BT_NoBlackboard", FString(R"({"Kind": "BehaviorTree", "Root": )") + FString(Step("A")) + "}");

    ASSERT_TRUE(Controller->RunBehaviorTree(Load<UBehaviorTree>("BT_NoBlackboard")));
    Tick(0.1f);

    EXPECT_EQ(Controller->GetBlackboardComponent(), nullptr);
    EXPECT_THAT(Calls(), ElementsAre("A"));
}
} // namespace
