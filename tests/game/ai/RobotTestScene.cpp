/*
 * Spawns test robots in two stages, so that a test can change a robot after its construction and
 * before it begins play, and looks up the controller and blackboard it got.
 */
#include "tests/game/ai/RobotTestScene.h"

#include "engine/ai/BehaviorTreeTasks.h"
#include "engine/world/World.h"
#include "game/ai/BQ_AIController.h"

// The test robot's tree: it stays busy until its logic is stopped.
IMPLEMENT_BEHAVIOR_TREE_TASK(GameAITestStandBy,
                             [](const FBehaviorTreeTaskContext&) { return EBTNodeResult::InProgress; })

UClass* FRobotTest::GetTestRobotClass()
{
    return LoadClass("/Game/Robot/BP_TestRobot", ABQ_AI::StaticClass());
}

ABQ_AI* FRobotTest::SpawnRobot(const FVector& Location, const std::function<void(ABQ_AI&)>& BeforeBeginPlay,
                               UClass* Class)
{
    const FTransform Transform(Location);
    // Deferred, since a plain spawn into the playing world would begin play before BeforeBeginPlay
    // could run; FinishSpawning below completes it.
    auto* Robot = World->SpawnActorDeferred<ABQ_AI>(Class ? Class : GetTestRobotClass(), Transform);
    EXPECT_NE(Robot, nullptr);
    if (Robot)
    {
        if (BeforeBeginPlay)
        {
            BeforeBeginPlay(*Robot);
        }
        Robot->FinishSpawning(Transform);
    }
    return Robot;
}

ABQ_AIController* FRobotTest::GetAIController(const ABQ_AI& Robot)
{
    return Robot.GetController<ABQ_AIController>();
}

UBlackboardComponent* FRobotTest::GetBlackboard(const ABQ_AI& Robot)
{
    const ABQ_AIController* Controller = GetAIController(Robot);
    // Null for a robot that no ABQ_AIController has taken.
    return Controller ? Controller->Blackboard : nullptr;
}
