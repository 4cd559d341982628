#pragma once

// What the robot's content functions (its controller's events and its tree's tasks) share.

#include "engine/core/Name.h"
#include "engine/core/String.h"

class AAIController;
struct FBehaviorTreeTaskContext;
class AAIHelper;
class ABQ_AI;

// The blackboard keys that the robot's sight writes for its tree.
namespace RobotKeys
{
// The player in sight (an object key), cleared when sight is lost.
inline const FName TargetActor("TargetActor");
// Whether the robot sees the player now (a bool key).
inline const FName CanSeePlayer("CanSeePlayer");
} // namespace RobotKeys

// The robot that the controller possesses; null without one.
ABQ_AI* GetControlledRobot(const AAIController* Controller);
// The squad coordinator, when there is one.
AAIHelper* GetSquadCoordinator();

// The blackboard key that a task's parameter of that name names; none when it is not given.
FName GetKeyParam(const FBehaviorTreeTaskContext& Context, const char* Name);

// Records what a robot does in the event log ("AI", "<robot>: <what>"): its states, orders and sight, so
// that a play's log tells how the robots behaved.
void RecordRobotEvent(const ABQ_AI& Robot, const FString& What);
