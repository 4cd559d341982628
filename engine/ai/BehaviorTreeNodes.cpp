/*
 * Decides what each kind of node does at its turn. Advance is called with no ChildResult when a
 * node is entered, and again with the result once the child it chose has ended; it answers with a
 * child to run or a result. Between those calls, TickService, ShouldAbortSelf and
 * FindAbortingChild serve a run that waits further down. The nodes are const and shared by the
 * runs of their tree, so whatever changes goes through Turn.Cursor.
 */
#include "engine/ai/BehaviorTreeNodes.h"

#include "engine/ai/BehaviorTreeComponent.h"
#include "engine/ai/BlackboardComponent.h"
#include "engine/log/EventLog.h"

FBTCompositeNode::FBTCompositeNode(EBTCompositeKind InKind, TArray<std::unique_ptr<FBTNode>> InChildren)
    : Kind(InKind), Children(std::move(InChildren))
{
}

// A Sequence of two: entered with Cursor 0 it runs child 0 and Cursor becomes 1; on success it
// runs child 1 and Cursor becomes 2; on success again no child is left and it succeeds. A failure
// on the way ends it at once.
FBTNodeStep FBTCompositeNode::Advance(const FBTNodeTurn& Turn) const
{
    const EBTNodeResult::Type StopsOn =
        Kind == EBTCompositeKind::Sequence ? EBTNodeResult::Failed : EBTNodeResult::Succeeded;
    if (Turn.ChildResult && *Turn.ChildResult == StopsOn)
    {
        return FBTNodeStep::Finish(StopsOn);
    }
    if (Turn.Cursor < Children.Num())
    {
        // Cursor is already one past the child that runs.
        return FBTNodeStep::Run(*Children[Turn.Cursor++]);
    }
    return FBTNodeStep::Finish(StopsOn == EBTNodeResult::Failed ? EBTNodeResult::Succeeded
                                                                : EBTNodeResult::Failed);
}

int32 FBTCompositeNode::FindAbortingChild(const UBehaviorTreeComponent& OwnerComp, int32 RunningChild) const
{
    // In a sequence the earlier children have succeeded already, so none of them has a claim to
    // run instead.
    if (Kind != EBTCompositeKind::Selector)
    {
        return INDEX_NONE;
    }
    // The lowest index wins. Only direct children are asked: a condition wrapped in a service does
    // not answer, as the service keeps the default, false.
    for (int32 Index = 0; Index < RunningChild && Index < Children.Num(); ++Index)
    {
        if (Children[Index]->ShouldAbortLowerPriority(OwnerComp))
        {
            return Index;
        }
    }
    return INDEX_NONE;
}

namespace
{
FBehaviorTreeTaskContext MakeTaskContext(const FBTNodeTurn& Turn, const nlohmann::json& Params, int32& Memory)
{
    return {Turn.OwnerComp, Turn.OwnerComp.GetAIOwner(), Turn.OwnerComp.GetBlackboardComponent(),
            Params,         Turn.ElapsedSeconds,         Memory};
}
} // namespace

FBTTaskNode::FBTTaskNode(FBehaviorTreeTask InTask, nlohmann::json InParams)
    : Task(std::move(InTask)), Params(std::move(InParams))
{
}

FBTNodeStep FBTTaskNode::Advance(const FBTNodeTurn& Turn) const
{
    // The task gets Cursor itself as its memory, so what it writes there is still there at its
    // next call and in Abort.
    return FBTNodeStep::Finish(Task.Execute(MakeTaskContext(Turn, Params, Turn.Cursor)));
}

void FBTTaskNode::Abort(const FBTNodeTurn& Turn) const
{
    if (Task.Abort)
    {
        Task.Abort(MakeTaskContext(Turn, Params, Turn.Cursor));
    }
}

FBTServiceNode::FBTServiceNode(FBehaviorTreeTask InTask, nlohmann::json InParams, float InInterval,
                               std::unique_ptr<FBTNode> InChild)
    : Task(std::move(InTask)), Params(std::move(InParams)), Interval(InInterval), Child(std::move(InChild))
{
}

FBTNodeStep FBTServiceNode::Advance(const FBTNodeTurn& Turn) const
{
    if (Turn.ChildResult)
    {
        return FBTNodeStep::Finish(*Turn.ChildResult);
    }
    // Before the child, so that the child finds the blackboard up to date when it starts.
    RunTask(Turn);
    return FBTNodeStep::Run(*Child);
}

void FBTServiceNode::TickService(const FBTNodeTurn& Turn) const
{
    // With Interval 0.5, the call on entry sets Cursor to 1, so the next is due at 0.5 s, then at
    // 1.0 s. Due times count from entry and do not drift; after a long tick, missed calls are made
    // up one per tick.
    if (Turn.ElapsedSeconds >= float(Turn.Cursor) * Interval)
    {
        RunTask(Turn);
    }
}

void FBTServiceNode::RunTask(const FBTNodeTurn& Turn) const
{
    // Counted before the call, because the task may stop or restart the tree and Cursor's frame
    // may be gone afterwards.
    ++Turn.Cursor;
    // A service keeps nothing between its calls.
    int32 Memory = 0;
    Task.Execute(MakeTaskContext(Turn, Params, Memory));
}

FBTBlackboardConditionNode::FBTBlackboardConditionNode(FName InKey, EBlackboardCondition InCondition,
                                                       double InValue, EBTFlowAbortMode InAbortMode,
                                                       std::unique_ptr<FBTNode> InChild)
    : Key(InKey), Condition(InCondition), Value(InValue), AbortMode(InAbortMode), Child(std::move(InChild))
{
}

bool FBTBlackboardConditionNode::ShouldAbortSelf(const UBehaviorTreeComponent& OwnerComp) const
{
    // The mode is tested first, so that other modes skip the blackboard lookup. Holds is also
    // false without a blackboard, which aborts the child too.
    return (AbortMode == EBTFlowAbortMode::Self || AbortMode == EBTFlowAbortMode::Both) && !Holds(OwnerComp);
}

bool FBTBlackboardConditionNode::ShouldAbortLowerPriority(const UBehaviorTreeComponent& OwnerComp) const
{
    return (AbortMode == EBTFlowAbortMode::LowerPriority || AbortMode == EBTFlowAbortMode::Both) &&
           Holds(OwnerComp);
}

FBTNodeStep FBTBlackboardConditionNode::Advance(const FBTNodeTurn& Turn) const
{
    // The condition is not tested again here: the child's result stands even if the key has
    // changed since.
    if (Turn.ChildResult)
    {
        return FBTNodeStep::Finish(*Turn.ChildResult);
    }
    return Holds(Turn.OwnerComp) ? FBTNodeStep::Run(*Child) : FBTNodeStep::Finish(EBTNodeResult::Failed);
}

namespace
{
bool Compare(double Number, EBlackboardCondition Condition, double Value)
{
    switch (Condition)
    {
    case EBlackboardCondition::Greater:
        return Number > Value;
    case EBlackboardCondition::GreaterOrEqual:
        return Number >= Value;
    case EBlackboardCondition::Less:
        return Number < Value;
    case EBlackboardCondition::LessOrEqual:
        return Number <= Value;
    case EBlackboardCondition::Equal:
        return Number == Value;
    // Stands for NotEqual: Holds deals with IsSet and IsNotSet before it calls this.
    default:
        return Number != Value;
    }
}
} // namespace

bool FBTBlackboardConditionNode::Holds(const UBehaviorTreeComponent& OwnerComp) const
{
    const UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
    if (!Blackboard)
    {
        FEventLog::Get().Error(
            FString::Printf("%s: no blackboard to test key '%s'", *OwnerComp.GetPathName(), *Key.ToString()));
        return false;
    }
    const FBlackboardValue* KeyValue = Blackboard->FindValue(Key);
    // A key that is not found fails the condition whatever it is, IsNotSet included.
    if (!KeyValue)
    {
        return false;
    }
    if (Condition == EBlackboardCondition::IsSet || Condition == EBlackboardCondition::IsNotSet)
    {
        // For IsNotSet and an unset key this is false == false, so the condition holds.
        return KeyValue->IsSet() == (Condition == EBlackboardCondition::IsSet);
    }
    double Number = 0.0;
    if (!KeyValue->GetNumber(Number))
    {
        FEventLog::Get().Error(FString::Printf("%s: blackboard key '%s' holds no number to compare",
                                               *OwnerComp.GetPathName(), *Key.ToString()));
        return false;
    }
    return Compare(Number, Condition, Value);
}
