#pragma once

// Robots of the fixture content ("/Game/Robot/BP_TestRobot"): a mesh with both sockets and a body material
// with the three parameters, the test bullet, a fire sound and montage, a death animation and three colour
// sets, taken by a controller ("BP_TestRobotController") whose blackboard has the robot's keys and whose tree
// stays busy, before the robot begins play.

#include "game/ai/BQ_AI.h"
#include "tests/support/game/PlayerTestWorld.h"

#include <functional>

class ABQ_AIController;
class UBlackboardComponent;

class FRobotTest : public FPlayerWorldTest
{
protected:
    UClass* GetTestRobotClass();
    // A robot of the class (the test robot by default) placed there; BeforeBeginPlay sees it constructed,
    // before its controller takes it.
    ABQ_AI* SpawnRobot(const FVector& Location = FVector::ZeroVector,
                       const std::function<void(ABQ_AI&)>& BeforeBeginPlay = {}, UClass* Class = nullptr);

    static ABQ_AIController* GetAIController(const ABQ_AI& Robot);
    static UBlackboardComponent* GetBlackboard(const ABQ_AI& Robot);
};
