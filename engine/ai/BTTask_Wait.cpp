#include "engine/ai/BehaviorTreeTaskParams.h"
#include "engine/ai/BehaviorTreeTasks.h"
#include "engine/ai/BlackboardComponent.h"

// "Wait": stays in progress until that many seconds of the tree's time have passed, then succeeds. Params:
// "WaitTime" (seconds, 5) or "WaitTimeKey" (a Float key, read at each tick, so that a shorter value ends
// the wait sooner).
namespace
{
constexpr float DefaultWaitTime = 5.0f;

EBTNodeResult::Type ExecuteWait(const FBehaviorTreeTaskContext& Context)
{
    const auto Key = Context.Params.find("WaitTimeKey");
    const float WaitTime =
        Key != Context.Params.end()
            ? (Context.Blackboard ? Context.Blackboard->GetValueAsFloat(FName(Key->get<std::string>()))
                                  : 0.0f)
            : Context.Params.value("WaitTime", DefaultWaitTime);
    return Context.ElapsedSeconds >= WaitTime ? EBTNodeResult::Succeeded : EBTNodeResult::InProgress;
}

bool CheckWait(FBehaviorTreeTaskParams& Params)
{
    const bool bFields = Params.ExpectFields({"WaitTime", "WaitTimeKey"});
    return bFields && Params.CheckNumber("WaitTime", false, 0.0) &&
           Params.CheckKey("WaitTimeKey", false, {EBlackboardKeyType::Float}) &&
           Params.CheckNotBoth("WaitTime", "WaitTimeKey");
}
} // namespace

IMPLEMENT_BEHAVIOR_TREE_TASK(Wait, FBehaviorTreeTask(&ExecuteWait, nullptr, &CheckWait))
