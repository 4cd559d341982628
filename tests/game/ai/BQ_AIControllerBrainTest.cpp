/*
 * Checks how the AI controller starts and stops its behavior tree and blackboard. Each test writes
 * small JSON assets into a temporary content folder, loads a controller class whose defaults name
 * some of them, and lets that controller possess a robot. A global counter, raised by a test task
 * in the tree, shows whether the logic ran during the ticks that follow. Death is then reported to
 * the controller directly, and its effect is read from the movement, the brain and the event log.
 */
#include "engine/ai/BehaviorTree.h"
#include "engine/ai/BehaviorTreeComponent.h"
#include "engine/ai/BehaviorTreeTasks.h"
#include "engine/ai/BlackboardComponent.h"
#include "engine/content/ContentRegistry.h"
#include "engine/framework/CharacterMovementComponent.h"
#include "engine/log/EventLog.h"
#include "engine/object/ScriptCall.h"
#include "game/ai/BQ_AI.h"
#include "game/ai/BQ_AIController.h"
#include "tests/game/ai/GameAIWorldTest.h"
#include "tests/support/engine/TemporaryContent.h"

namespace
{
// Global because the task below is a lambda without captures, registered outside the fixture.
// SetUp resets it, as it would otherwise carry runs from one test to the next.
int32 GTreeRuns = 0;
} // namespace

// Counts the runs of the tree, which starts over at every tick.
IMPLEMENT_BEHAVIOR_TREE_TASK(GameAITestCountRuns,
                             [](const FBehaviorTreeTaskContext&)
                             {
                                 ++GTreeRuns;
                                 return EBTNodeResult::Succeeded;
                             })

namespace
{
class GameAIControllerBrain : public FGameAIWorldTest
{
protected:
    void SetUp() override
    {
        FGameAIWorldTest::SetUp();
        GTreeRuns = 0;
        // The file name without its extension becomes the asset path: BB_Robot.json is what the
        // tree names as /Game/BB_Robot.
        Content.Write("BB_Robot.json",
                      R"({"Kind": "Blackboard", "Keys": [{"Name": "CoolDown", "Type": "Float"}]})");
        Content.Write("BT_Robot.json", R"({"Kind": "BehaviorTree", "Blackboard": "/Game/BB_Robot",
                                           "Root": {"Type": "Task", "Task": "GameAITestCountRuns"}})");
        Robot = Spawn<ABQ_AI>();
    }
    // A controller of a new content class with these defaults.
    ABQ_AIController* SpawnController(const char* Defaults)
    {
        // The counter gives each class its own file, RobotController1, RobotController2 and so on,
        // so a test can spawn two controllers with different defaults without writing over the
        // first class.
        const FString Name = FString::Printf("RobotController%d", ++ControllerClasses);
        Content.Write(Name + ".json",
                      FString::Printf(R"({"Kind": "Blueprint", "ParentClass": "/Script/BQ_00.BQ_AIController",
                                          "Defaults": %s})",
                                      Defaults));
        FString Error;
        // A failed load is reported with EXPECT and the error text; ASSERT is only usable in
        // functions that return void.
        UClass* Class = Registry.LoadClass("/Game/" + Name, ABQ_AIController::StaticClass(), Error);
        EXPECT_NE(Class, nullptr) << Error;
        return World->SpawnActor<ABQ_AIController>(Class, FTransform::Identity);
    }
    // Calls a getter by name, as content would. The result starts as null, so the check on the
    // call itself is what tells a getter that failed from one that returned null.
    template <class T> static T* Get(ABQ_AIController* Controller, const char* Getter)
    {
        T* Result = nullptr;
        EXPECT_TRUE(CallFunctionByNameWithResult(Controller, FName(Getter), Result));
        return Result;
    }

    // Content has to stay declared before Registry: members are constructed in declaration order,
    // and the registry's initializer asks Content for its root.
    FTemporaryContent Content;
    FContentRegistry Registry{Content.GetRoot()};
    ABQ_AI* Robot = nullptr;
    int32 ControllerClasses = 0;
};

TEST_F(GameAIControllerBrain, PossessionRunsTheTreeAndKeepsTheBlackboard)
{
    ABQ_AIController* Controller =
        SpawnController(R"({"BTAsset": "/Game/BT_Robot", "BBAsset": "/Game/BB_Robot"})");
    Controller->Possess(Robot);
    // The task succeeds at once and the tree starts over at the next tick, so two ticks make
    // exactly two runs.
    Tick(0.1f, 2);

    EXPECT_EQ(Controller->GetPawn(), Robot);
    EXPECT_EQ(GTreeRuns, 2);
    UBlackboardComponent* Blackboard = Get<UBlackboardComponent>(Controller, "GetBlackboard");
    ASSERT_NE(Blackboard, nullptr);
    EXPECT_EQ(Blackboard, Controller->Blackboard);
    // The controller's BBAsset, the blackboard named by the tree and the asset in use by the
    // component must all be one and the same object.
    EXPECT_EQ(Blackboard->GetBlackboardAsset(), Get<UBlackboardData>(Controller, "GetBB"));
    EXPECT_EQ(Get<UBehaviorTree>(Controller, "GetBT")->BlackboardAsset, Blackboard->GetBlackboardAsset());
}

TEST_F(GameAIControllerBrain, WithoutAssetsNothingRuns)
{
    ABQ_AIController* Controller = SpawnController("{}");
    Controller->Possess(Robot);
    Tick(0.1f);
    EXPECT_EQ(GTreeRuns, 0);
    EXPECT_EQ(Controller->GetBrainComponent(), nullptr);
    EXPECT_EQ(Get<UBlackboardComponent>(Controller, "GetBlackboard"), nullptr);

    // A tree alone is enough for a brain, but not for the controller's blackboard: that stays null
    // although BT_Robot itself names BB_Robot.
    ABQ_AIController* TreeOnly = SpawnController(R"({"BTAsset": "/Game/BT_Robot"})");
    // A second robot is spawned because the first one is already possessed by the controller
    // above.
    TreeOnly->Possess(Spawn<ABQ_AI>());
    EXPECT_NE(TreeOnly->GetBrainComponent(), nullptr);
    EXPECT_EQ(Get<UBlackboardComponent>(TreeOnly, "GetBlackboard"), nullptr);
}

TEST_F(GameAIControllerBrain, ThePawnsDeathStopsItsMovementAndItsLogicForGood)
{
    ABQ_AIController* Controller = SpawnController(R"({"BTAsset": "/Game/BT_Robot"})");
    Controller->Possess(Robot);
    // This order is there for the last check: death stops the logic but leaves the queue as it is.
    Controller->GiveOrder(FAIOrder(), false, false, false);
    Tick(0.1f);
    // Set after the tick, so that the velocity is certainly nonzero when death is reported.
    Robot->GetCharacterMovement()->Velocity = FVector(300, 0, 0);

    Controller->OnPawnDeath();
    EXPECT_EQ(Robot->GetCharacterMovement()->Velocity, FVector::ZeroVector);
    // Read after the death, so the later comparison does not depend on how often the tree ran
    // before it.
    const int32 RunsAtDeath = GTreeRuns;
    Tick(0.1f, 3);

    // The move is dropped for good; with no floor under it the body still falls, as gravity has it.
    EXPECT_FLOAT_EQ(Robot->GetCharacterMovement()->Velocity.Size2D(), 0.0f);
    EXPECT_EQ(GTreeRuns, RunsAtDeath);
    EXPECT_FALSE(Controller->GetBrainComponent()->IsRunning());
    const TArray<FLogEvent> Stops = FEventLog::Get().GetEventsOfKind(FName("AILogicStopped"));
    // One death logs one stop, and the text of the event carries the reason.
    ASSERT_EQ(Stops.Num(), 1);
    EXPECT_TRUE(Stops[0].Text.Equals("isDead"));
    EXPECT_TRUE(Controller->HasOrder());
}

TEST_F(GameAIControllerBrain, DeathWithoutABrainOnlyStopsTheMovement)
{
    ABQ_AIController* Controller = SpawnController("{}");
    Controller->Possess(Robot);
    Robot->GetCharacterMovement()->Velocity = FVector(0, 200, 0);
    Controller->OnPawnDeath();
    EXPECT_EQ(Robot->GetCharacterMovement()->Velocity, FVector::ZeroVector);
    // With no brain to stop, no event is logged; the velocity is cleared all the same.
    EXPECT_TRUE(FEventLog::Get().GetEventsOfKind(FName("AILogicStopped")).IsEmpty());
}
} // namespace
