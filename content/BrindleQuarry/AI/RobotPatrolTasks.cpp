// The robot tree's tasks for its patrol and its state: the next way point from the squad coordinator, and
// the state that shows on the robot.

#include "content/BrindleQuarry/AI/RobotContent.h"

#include "engine/ai/BehaviorTreeTaskParams.h"
#include "engine/ai/BehaviorTreeTasks.h"
#include "engine/ai/BlackboardComponent.h"
#include "engine/object/Enum.h"
#include "game/ai/AIHelper.h"
#include "game/ai/BQ_AI.h"

namespace
{
// The coordinator answers the all-zero record when it has no way point to give.
bool IsZeroRecord(const FAIWayPointData& Record)
{
    return Record.pos.IsZero() && Record.area.IsEmpty() && Record.timer == 0.0f && Record.orderInPath == 0;
}

// "ChooseNextPatrolPos": the robot's next way point into the Vector key "Key", and its timer into the Float
// key "WaitTimeKey" when given. Fails when the coordinator has none to give.
EBTNodeResult::Type ChooseNextPatrolPos(const FBehaviorTreeTaskContext& Context)
{
    ABQ_AI* Robot = GetControlledRobot(Context.AIOwner);
    AAIHelper* Helper = GetSquadCoordinator();
    if (!Robot || !Helper || !Context.Blackboard)
    {
        return EBTNodeResult::Failed;
    }
    const FAIWayPointData Next = Helper->ChooseNextPatrolPos(Robot);
    if (IsZeroRecord(Next))
    {
        return EBTNodeResult::Failed;
    }
    Context.Blackboard->SetValueAsVector(GetKeyParam(Context, "Key"), Next.pos);
    if (Context.Params.contains("WaitTimeKey"))
    {
        Context.Blackboard->SetValueAsFloat(GetKeyParam(Context, "WaitTimeKey"), Next.timer);
    }
    return EBTNodeResult::Succeeded;
}

bool CheckChooseNextPatrolPos(FBehaviorTreeTaskParams& Params)
{
    return Params.ExpectFields({"Key", "WaitTimeKey"}) &&
           Params.CheckKey("Key", true, {EBlackboardKeyType::Vector}) &&
           Params.CheckKey("WaitTimeKey", false, {EBlackboardKeyType::Float});
}

// "SwitchAIState": the robot enters the state "State" (an enumerator of RobotAI_State), unless it is in it
// already: the tree runs it on every pass, and the colours need showing only as the state changes.
EBTNodeResult::Type SwitchAIState(const FBehaviorTreeTaskContext& Context)
{
    ABQ_AI* Robot = GetControlledRobot(Context.AIOwner);
    if (!Robot)
    {
        return EBTNodeResult::Failed;
    }
    const FString Name = Context.Params.value("State", std::string());
    const auto State = static_cast<RobotAI_State>(StaticEnum<RobotAI_State>()->GetValueByName(Name));
    if (Robot->currentState != State)
    {
        Robot->SwitchAIState(State);
        RecordRobotEvent(*Robot, "state " + Name);
    }
    return EBTNodeResult::Succeeded;
}

bool CheckSwitchAIState(FBehaviorTreeTaskParams& Params)
{
    return Params.ExpectFields({"State"}) &&
           Params.CheckEnumerator("State", true, *StaticEnum<RobotAI_State>());
}
} // namespace

IMPLEMENT_BEHAVIOR_TREE_TASK(ChooseNextPatrolPos,
                             FBehaviorTreeTask(&ChooseNextPatrolPos, nullptr, &CheckChooseNextPatrolPos))
IMPLEMENT_BEHAVIOR_TREE_TASK(SwitchAIState, FBehaviorTreeTask(&SwitchAIState, nullptr, &CheckSwitchAIState))
