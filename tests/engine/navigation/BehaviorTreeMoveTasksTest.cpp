/*
 * Runs the tasks MoveTo, Wait and RotateToFaceBBEntry inside behavior trees loaded from JSON, then
 * checks where the walker ends up, which steps ran and how its moves ended. Small helpers put the
 * JSON of a tree together; Run writes it to temporary content, loads it through the registry and
 * starts it on the controller. A test then sets blackboard values and ticks the world. Blackboard
 * is null until Run has filled it, so Run comes first. The parameter suite at the end only loads
 * trees and compares the errors.
 */
#include "engine/ai/BehaviorTree.h"
#include "engine/ai/BehaviorTreeComponent.h"
#include "engine/ai/BlackboardComponent.h"
#include "engine/ai/PathFollowingComponent.h"
#include "engine/content/ContentRegistry.h"
#include "engine/framework/AIController.h"
#include "engine/framework/Character.h"
#include "engine/framework/CharacterMovementComponent.h"
#include "engine/log/EventLog.h"
#include "tests/engine/ai/BehaviorTreeTestTasks.h"
#include "tests/engine/navigation/NavigationTestWorld.h"
#include "tests/support/engine/NavigationTestScene.h"
#include "tests/support/engine/TemporaryContent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
const FName GoalKey("Goal");
const FName TargetKey("Target");

// Params is pasted in as it stands, so it must be a complete JSON object with its braces.
std::string MoveTo(const char* Params)
{
    return std::string(R"({"Type": "Task", "Task": "MoveTo", "Params": )") + Params + "}";
}

std::string Step(const char* Label)
{
    return std::string(R"({"Type": "Task", "Task": "AITestStep", "Params": {"Label": ")") + Label + "\"}}";
}

// Takes the JSON of two nodes and gives back the JSON of one, so calls can be nested, as in
// Selector(Sequence(...), Step(...)).
std::string Sequence(const std::string& First, const std::string& Second)
{
    return R"({"Type": "Sequence", "Children": [)" + First + ", " + Second + "]}";
}

std::string Selector(const std::string& First, const std::string& Second)
{
    return R"({"Type": "Selector", "Children": [)" + First + ", " + Second + "]}";
}

// A walker on the storeys whose AI controller runs the test's tree; the tree's blackboard has a place
// "Goal", an actor "Target", floats "Radius" and "CoolDown" and a flag "Alerted".
class AIMoveTasks : public FNavigationTestWorld
{
protected:
    void SetUp() override
    {
        FNavigationTestWorld::SetUp();
        // The record is shared by all tests in the program; labels left by an earlier one would
        // make TickUntilCalled return too soon.
        FBehaviorTreeTestRecord::Get().Reset();
        BuildNavigationTestStoreys(*World);
        BeginPlay();
        Walker = World->SpawnActor<ACharacter>(ACharacter::StaticClass(),
                                               FVector(500.0f, 500.0f, StandingHeight), FRotator());
        Controller = World->SpawnActor<AAIController>(AAIController::StaticClass(), FTransform::Identity);
        Controller->Possess(Walker);
        // Trees made by WriteTree name this blackboard as /Game/AI/BB_Move, so it has to be on
        // disk before one is loaded.
        Content.Write("AI/BB_Move.json",
                      R"({"Kind": "Blackboard", "Keys": [{"Name": "Goal", "Type": "Vector"},
            {"Name": "Target", "Type": "Object"}, {"Name": "Radius", "Type": "Float"},
            {"Name": "CoolDown", "Type": "Float"}, {"Name": "Alerted", "Type": "Bool"}]})");
    }

    // Why the tree of that root does not load; empty when it does.
    FString TreeError(const std::string& Root)
    {
        WriteTree(Root);
        FString Error;
        // The loaded object is dropped, since only the error text matters here.
        Registry.LoadObject("/Game/AI/BT_Move", nullptr, Error);
        return Error;
    }
    // Writes, loads and starts a tree, then fetches the blackboard that belongs to it. Tests set
    // their keys after this call and before the first tick, so they count on MoveTo not reading
    // its key until the world ticks. It returns void because the ASSERT macros need that.
    void Run(const std::string& Root)
    {
        WriteTree(Root);
        FString Error;
        auto* Tree = Registry.LoadObject<UBehaviorTree>("/Game/AI/BT_Move", Error);
        ASSERT_NE(Tree, nullptr) << Error;
        ASSERT_TRUE(Controller->RunBehaviorTree(Tree));
        Blackboard = Controller->GetBlackboardComponent();
    }
    // Frames until the task of that label has run, at most MaxSeconds.
    bool TickUntilCalled(const char* Label, float MaxSeconds = 20.0f)
    {
        // The limit is in simulated seconds, not real ones. The record is searched after each
        // tick, so a label that was already there ends the loop after one frame.
        for (float Time = 0.0f; Time < MaxSeconds; Time += FrameSeconds)
        {
            World->Tick(FrameSeconds);
            if (Contains(Calls(), Label))
            {
                return true;
            }
        }
        return false;
    }
    static bool Contains(const std::vector<std::string>& Calls, const char* Label)
    {
        return std::find(Calls.begin(), Calls.end(), Label) != Calls.end();
    }
    const std::vector<std::string>& Calls() const { return FBehaviorTreeTestRecord::Get().Calls; }

    ACharacter* Walker = nullptr;
    AAIController* Controller = nullptr;
    UBlackboardComponent* Blackboard = nullptr;
    // Must be declared before Registry, whose initializer reads the root of this folder; members
    // are initialized in the order of their declaration.
    FTemporaryContent Content;
    FContentRegistry Registry{Content.GetRoot()};

private:
    void WriteTree(const std::string& Root) const
    {
        // Root is spliced in under the field "Root", which is why the load errors of the parameter
        // suite begin with "Root.".
        Content.Write("AI/BT_Move.json",
                      FString(R"({"Kind": "BehaviorTree", "Blackboard": "/Game/AI/BB_Move", "Root": )") +
                          FString(Root) + "}");
    }
};

TEST_F(AIMoveTasks, MoveToAPlaceEndsWithTheWalk)
{
    Run(Sequence(MoveTo(R"({"Key": "Goal", "AcceptableRadius": 20})"), Step("Arrived")));
    const FVector Goal(1500.0f, 200.0f, 0.0f);
    Blackboard->SetValueAsVector(GoalKey, Goal);

    ASSERT_TRUE(TickUntilCalled("Arrived"));

    // The walker may stop up to 54 units away: the acceptable radius of 20 plus an allowance of
    // 34. Dist2D leaves out the height, as the walker's location is above the floor point it walks
    // to.
    EXPECT_LE(FVector::Dist2D(Walker->GetActorLocation(), Goal), 20.0f + 34.0f);
    EXPECT_THAT(GetMoveResults(), ElementsAre("Success #1"));
    EXPECT_THAT(GetErrors(), IsEmpty());
}

TEST_F(AIMoveTasks, MoveToAnActorTakesTheRadiusFromTheBlackboard)
{
    Run(Sequence(MoveTo(R"({"Key": "Target", "AcceptableRadiusKey": "Radius", "StopOnOverlap": false})"),
                 Step("Arrived")));
    ACollisionTestSphere* Target = SpawnCollisionTestSphere(*World, FVector(-500.0f, -500.0f, 50.0f), 30.0f);
    Blackboard->SetValueAsObject(TargetKey, Target);
    Blackboard->SetValueAsFloat(FName("Radius"), 150.0f);

    ASSERT_TRUE(TickUntilCalled("Arrived"));

    const float Distance = FVector::Dist2D(Walker->GetActorLocation(), Target->GetActorLocation());
    // With StopOnOverlap off, the plain radius of 150 is the limit and nothing is added for the
    // size of either body. The lower bound shows that the walker stopped once in range; with a
    // much smaller radius than the blackboard's it would have come closer than 130.
    EXPECT_LE(Distance, 150.0f);
    EXPECT_GT(Distance, 130.0f);
}

// An empty MoveResults means that no move was started at all, while "Blocked #1" stands for one
// that started and ended short of the goal.
struct FFailedMoveCase
{
    const char* Name;
    bool bSetGoal;
    FVector Goal;
    std::vector<std::string> MoveResults;
};

void PrintTo(const FFailedMoveCase& Case, std::ostream* Stream)
{
    *Stream << Case.Name;
}

// Uses WithParamInterface because AIMoveTasks is already a test fixture; TestWithParam would bring
// in ::testing::Test a second time.
class AIMoveTaskFailures : public AIMoveTasks, public ::testing::WithParamInterface<FFailedMoveCase>
{
};

TEST_P(AIMoveTaskFailures, FailWhenTheMoveCannotStartOrDoesNotArrive)
{
    const FFailedMoveCase& Case = GetParam();
    // When MoveTo fails, the sequence fails before it reaches "Arrived", and the selector goes on
    // to its second child, "Failed". Each run therefore leaves a mark for one outcome or the
    // other.
    Run(Selector(Sequence(MoveTo(R"({"Key": "Goal"})"), Step("Arrived")), Step("Failed")));
    // Leaving the key unset is a case of its own and differs from setting it to the zero vector,
    // so that case's Goal is not used.
    if (Case.bSetGoal)
    {
        Blackboard->SetValueAsVector(GoalKey, Case.Goal);
    }

    ASSERT_TRUE(TickUntilCalled("Failed"));

    EXPECT_FALSE(Contains(Calls(), "Arrived"));
    EXPECT_EQ(GetMoveResults(), Case.MoveResults);
}

// The first two goals are turned down before any move begins. The top of the pillar is accepted as
// a goal, but the walk cannot get there, so one blocked move is reported.
INSTANTIATE_TEST_SUITE_P(
    Goals, AIMoveTaskFailures,
    ::testing::Values(FFailedMoveCase{"no place in the key", false, FVector::ZeroVector, {}},
                      FFailedMoveCase{"a place off the mesh", true, FVector(-1200.0f, 0.0f, 0.0f), {}},
                      FFailedMoveCase{"a place out of reach",
                                      true,
                                      FVector(1500.0f, 600.0f, FNavigationTestStoreys::PillarTopZ),
                                      {"Blocked #1"}}));

TEST_F(AIMoveTasks, AnObservedPlaceThatMovesTakesTheWalkThere)
{
    Run(Sequence(MoveTo(R"({"Key": "Goal", "ObserveBlackboardValue": true})"), Step("Arrived")));
    Blackboard->SetValueAsVector(GoalKey, FVector(1500.0f, 200.0f, 0.0f));
    // Lets the walk to the first place get under way, so that the change below reaches a move in
    // progress.
    TickFrames(30);

    const FVector Moved(-500.0f, -500.0f, 0.0f);
    Blackboard->SetValueAsVector(GoalKey, Moved);
    ASSERT_TRUE(TickUntilCalled("Arrived"));

    // MoveTo is given no radius here, and the limit is 5 plus the same allowance of 34, so 39
    // units from the new place.
    EXPECT_LE(FVector::Dist2D(Walker->GetActorLocation(), Moved), 5.0f + 34.0f);
    EXPECT_THAT(GetMoveResults(), ElementsAre("Success #1")) << "one move, planned again";
}

TEST_F(AIMoveTasks, AConditionThatCutsInStopsTheMove)
{
    // While "Alerted" is not set, the condition fails and the selector falls through to MoveTo.
    // With the abort mode LowerPriority, setting the key interrupts the children after the
    // condition, here the move.
    Run(Selector(
        R"({"Type": "BlackboardCondition", "Key": "Alerted", "Condition": "IsSet", "AbortMode": "LowerPriority", )"
        R"("Child": )" +
            Step("Alert") + "}",
        MoveTo(R"({"Key": "Goal"})")));
    Blackboard->SetValueAsVector(GoalKey, FVector(1500.0f, 200.0f, 0.0f));
    TickFrames(20);
    // Without a move under way at this point, the abort expected below would prove nothing.
    ASSERT_EQ(Controller->GetMoveStatus(), EPathFollowingStatus::Moving);

    Blackboard->SetValueAsBool(FName("Alerted"), true);
    // One frame has to be enough to run "Alert", abort the move and bring the walker to a halt.
    TickFrames(1);

    EXPECT_THAT(Calls(), ElementsAre("Alert"));
    EXPECT_THAT(GetMoveResults(), ElementsAre("Aborted #1"));
    EXPECT_TRUE(Walker->GetCharacterMovement()->Velocity.IsNearlyZero());
}

TEST_F(AIMoveTasks, StoppingTheLogicStopsTheMove)
{
    Run(MoveTo(R"({"Key": "Goal"})"));
    Blackboard->SetValueAsVector(GoalKey, FVector(1500.0f, 200.0f, 0.0f));
    TickFrames(20);

    // The move and the logic are stopped one after the other, yet just one "Aborted #1" may be
    // reported.
    Controller->StopMovement();
    Controller->GetBrainComponent()->StopLogic("isDead");
    const FVector Stopped = Walker->GetActorLocation();
    // If the tree were still running, these frames would give it time to start the walk again and
    // carry the walker away from Stopped.
    TickFrames(20);

    EXPECT_THAT(GetMoveResults(), ElementsAre("Aborted #1"));
    EXPECT_TRUE(Walker->GetActorLocation().Equals(Stopped, 0.5f));
}

TEST_F(AIMoveTasks, WaitTakesItsTimeFromTheBlackboard)
{
    Run(Sequence(R"({"Type": "Task", "Task": "Wait", "Params": {"WaitTimeKey": "CoolDown"}})", Step("Done")));
    Blackboard->SetValueAsFloat(FName("CoolDown"), 0.5f);

    // Brackets the end of the half-second wait: "Done" may not have run after 25 frames but must
    // have after 27.
    TickFrames(25);
    EXPECT_THAT(Calls(), IsEmpty());
    TickFrames(2);
    EXPECT_THAT(Calls(), ElementsAre("Done"));
}

TEST_F(AIMoveTasks, RotateToFaceTurnsThePawnAndThenLetsGoOfTheFocus)
{
    Run(Sequence(
        R"({"Type": "Task", "Task": "RotateToFaceBBEntry", "Params": {"Key": "Goal", "Precision": 5}})",
        Step("Faced")));
    // Behind the walker, which faces +X.
    const FVector Goal(0.0f, 500.0f, 0.0f);
    Blackboard->SetValueAsVector(GoalKey, Goal);

    // The walker has to turn by 180 degrees, from +X to -X, within one simulated second.
    ASSERT_TRUE(TickUntilCalled("Faced", 1.0f));

    const FVector ToGoal = (Goal - Walker->GetActorLocation()).GetSafeNormal2D();
    // Both vectors have length 1, so their dot product is the cosine of the angle between them. A
    // value above cos(5°), about 0.996, means the walker is less than 5 degrees off, as Precision
    // asks.
    EXPECT_GT(Walker->GetActorForwardVector() | ToGoal, FMath::Cos(FMath::DegreesToRadians(5.0f)));
    FVector FocalPoint;
    // A false return means the controller has no focus left; the task must clear the one it used
    // for turning.
    EXPECT_FALSE(Controller->GetFocalPoint(FocalPoint));
    EXPECT_TRUE(Walker->GetActorLocation().Equals(FVector(500.0f, 500.0f, StandingHeight), 1.0f))
        << "it turns where it stands";
}

// Node is the JSON of the root node, and Error is the message without the file name that the test
// puts in front.
struct FBrokenParamsCase
{
    const char* Node;
    const char* Error;
};

void PrintTo(const FBrokenParamsCase& Case, std::ostream* Stream)
{
    *Stream << Case.Error;
}

class AIMoveTaskParams : public AIMoveTasks, public ::testing::WithParamInterface<FBrokenParamsCase>
{
};

TEST_P(AIMoveTaskParams, AreCheckedAsTheTreeLoads)
{
    // Nothing is run here: the mistakes have to show while the tree loads, checked against the key
    // types in BB_Move.
    EXPECT_EQ(TreeError(GetParam().Node), FString("content/AI/BT_Move.json: ") + GetParam().Error);
}

// The key cases lean on the blackboard from SetUp: "Radius" exists there but is a Float, which
// MoveTo cannot walk to, while "Home" does not exist. The last case puts MoveTo in a Service node
// without Params and expects the same message as the first, so a missing key is reported there
// too.
INSTANTIATE_TEST_SUITE_P(
    Tasks, AIMoveTaskParams,
    ::testing::Values(
        FBrokenParamsCase{R"({"Type": "Task", "Task": "MoveTo"})", "Root.Params.Key: missing"},
        FBrokenParamsCase{R"({"Type": "Task", "Task": "MoveTo", "Params": {"Key": "Radius"}})",
                          "Root.Params.Key: key 'Radius' holds a Float, not a Vector or Object"},
        FBrokenParamsCase{R"({"Type": "Task", "Task": "MoveTo", "Params": {"Key": "Home"}})",
                          "Root.Params.Key: blackboard BB_Move has no key 'Home'"},
        FBrokenParamsCase{
            R"({"Type": "Task", "Task": "MoveTo", "Params": {"Key": "Goal", "AcceptableRadius": 5, )"
            R"("AcceptableRadiusKey": "Radius"}})",
            "Root.Params.AcceptableRadiusKey: give AcceptableRadius or AcceptableRadiusKey, not both"},
        FBrokenParamsCase{
            R"({"Type": "Task", "Task": "MoveTo", "Params": {"Key": "Goal", "AcceptableRadius": -1}})",
            "Root.Params.AcceptableRadius: -1 is below 0"},
        FBrokenParamsCase{R"({"Type": "Task", "Task": "MoveTo", "Params": {"Key": "Goal", "Speed": 2}})",
                          "Root.Params.Speed: unknown field"},
        FBrokenParamsCase{R"({"Type": "Task", "Task": "Wait", "Params": {"WaitTime": "long"}})",
                          "Root.Params.WaitTime: expected a number, got a string"},
        FBrokenParamsCase{R"({"Type": "Task", "Task": "Wait", "Params": {"WaitTimeKey": "Alerted"}})",
                          "Root.Params.WaitTimeKey: key 'Alerted' holds a Bool, not a Float"},
        FBrokenParamsCase{R"({"Type": "Task", "Task": "RotateToFaceBBEntry", "Params": {"Key": "Goal", )"
                          R"("Precision": 200}})",
                          "Root.Params.Precision: 200 is not from 0 to 180"},
        FBrokenParamsCase{
            R"({"Type": "Service", "Task": "MoveTo", "Child": {"Type": "Task", "Task": "Wait"}})",
            "Root.Params.Key: missing"}));
} // namespace
