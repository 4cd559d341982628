#include "tests/engine/ai/BehaviorTreeTestTasks.h"

#include "engine/ai/BehaviorTreeComponent.h"
#include "engine/ai/BehaviorTreeTaskParams.h"
#include "engine/core/String.h"
#include "engine/object/Enum.h"
#include "engine/world/EngineTypes.h"

FBehaviorTreeTestRecord& FBehaviorTreeTestRecord::Get()
{
    static FBehaviorTreeTestRecord Record;
    return Record;
}

namespace
{
void RecordCall(const FBehaviorTreeTaskContext& Context, const std::string& Suffix = std::string())
{
    FBehaviorTreeTestRecord::Get().Calls.push_back(Context.Params.value("Label", std::string("?")) + Suffix);
}
} // namespace

// {"Label": "A", "Result": "Failed"}: records its label and ends with the result (Succeeded by default).
IMPLEMENT_BEHAVIOR_TREE_TASK(AITestStep,
                             [](const FBehaviorTreeTaskContext& Context)
                             {
                                 RecordCall(Context);
                                 return Context.Params.value("Result", std::string()) == "Failed"
                                            ? EBTNodeResult::Failed
                                            : EBTNodeResult::Succeeded;
                             })

// {"Label": "W", "Seconds": 0.25}: records "W@<elapsed>" and stays in progress until that much time has
// passed; aborted, it records "W!aborted".
IMPLEMENT_BEHAVIOR_TREE_TASK(
    AITestWait, FBehaviorTreeTask(
                    [](const FBehaviorTreeTaskContext& Context)
                    {
                        RecordCall(Context, "@" + FString::Printf("%.1f", Context.ElapsedSeconds).ToStd());
                        return Context.ElapsedSeconds >= Context.Params.value("Seconds", 0.0)
                                   ? EBTNodeResult::Succeeded
                                   : EBTNodeResult::InProgress;
                    },
                    [](const FBehaviorTreeTaskContext& Context) { RecordCall(Context, "!aborted"); }))

// Stops the logic of the tree that runs it ("stopped by a task") and succeeds.
IMPLEMENT_BEHAVIOR_TREE_TASK(AITestStop,
                             [](const FBehaviorTreeTaskContext& Context)
                             {
                                 RecordCall(Context);
                                 Context.OwnerComp.StopLogic("stopped by a task");
                                 return EBTNodeResult::Succeeded;
                             })

// Records the controller and the blackboard it is given, and succeeds.
IMPLEMENT_BEHAVIOR_TREE_TASK(AITestRecordContext,
                             [](const FBehaviorTreeTaskContext& Context)
                             {
                                 RecordCall(Context);
                                 FBehaviorTreeTestRecord::Get().AIOwner = Context.AIOwner;
                                 FBehaviorTreeTestRecord::Get().Blackboard = Context.Blackboard;
                                 return EBTNodeResult::Succeeded;
                             })

// {"Label": "A", "Rule": "SnapToTarget"}: a step whose "Rule", when given, names an attachment rule.
IMPLEMENT_BEHAVIOR_TREE_TASK(AITestAttachRule, FBehaviorTreeTask(
                                                   [](const FBehaviorTreeTaskContext& Context)
                                                   {
                                                       RecordCall(Context);
                                                       return EBTNodeResult::Succeeded;
                                                   },
                                                   nullptr,
                                                   [](FBehaviorTreeTaskParams& Params) {
                                                       return Params.CheckEnumerator(
                                                           "Rule", false, *StaticEnum<EAttachmentRule>());
                                                   }))
