/*
 * Small helpers that take a content function from its controller or task context to the robot,
 * coordinator or key it needs.
 */
#include "content/BrindleQuarry/AI/RobotContent.h"

#include "engine/ai/BehaviorTreeTasks.h"
#include "engine/framework/AIController.h"
#include "engine/log/EventLog.h"
#include "game/ai/AIHelper.h"
#include "game/ai/BQ_AI.h"

ABQ_AI* GetControlledRobot(const AAIController* Controller)
{
    // A null controller yields null before GetPawn is reached, so callers may pass one unchecked.
    return Controller ? Controller->GetPawn<ABQ_AI>() : nullptr;
}

AAIHelper* GetSquadCoordinator()
{
    return AAIHelper::GetSingleton();
}

FName GetKeyParam(const FBehaviorTreeTaskContext& Context, const char* Name)
{
    return FName(Context.Params.value(Name, std::string()));
}

void RecordRobotEvent(const ABQ_AI& Robot, const FString& What)
{
    FEventLog::Get().Record(FName("AI"), Robot.GetName() + ": " + What);
}
