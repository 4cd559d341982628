#include "engine/ai/BehaviorTreeNodes.h"

#include "engine/ai/BehaviorTreeComponent.h"
#include "engine/ai/BlackboardComponent.h"
#include "engine/log/EventLog.h"

FBTCompositeNode::FBTCompositeNode(EBTCompositeKind InKind, TArray<std::unique_ptr<FBTNode>> InChildren)
    : Kind(InKind), Children(std::move(InChildren))
{
}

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
        return FBTNodeStep::Run(*Children[Turn.Cursor++]);
    }
    return FBTNodeStep::Finish(StopsOn == EBTNodeResult::Failed ? EBTNodeResult::Succeeded
                                                                : EBTNodeResult::Failed);
}

FBTTaskNode::FBTTaskNode(FBehaviorTreeTask InTask, nlohmann::ordered_json InParams)
    : Task(std::move(InTask)), Params(std::move(InParams))
{
}

FBTNodeStep FBTTaskNode::Advance(const FBTNodeTurn& Turn) const
{
    const FBehaviorTreeTaskContext Context{Turn.OwnerComp, Turn.OwnerComp.GetAIOwner(),
                                           Turn.OwnerComp.GetBlackboardComponent(), Params,
                                           Turn.ElapsedSeconds};
    return FBTNodeStep::Finish(Task(Context));
}

FBTBlackboardConditionNode::FBTBlackboardConditionNode(FName InKey, EBlackboardCondition InCondition,
                                                       double InValue, std::unique_ptr<FBTNode> InChild)
    : Key(InKey), Condition(InCondition), Value(InValue), Child(std::move(InChild))
{
}

FBTNodeStep FBTBlackboardConditionNode::Advance(const FBTNodeTurn& Turn) const
{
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
    if (!KeyValue)
    {
        return false;
    }
    if (Condition == EBlackboardCondition::IsSet || Condition == EBlackboardCondition::IsNotSet)
    {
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
