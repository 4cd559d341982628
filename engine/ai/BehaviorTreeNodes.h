#pragma once

#include "engine/ai/BehaviorTreeTasks.h"
#include "engine/core/Array.h"

#include <memory>

class FBTNode;

// A node's turn in a run of its tree: just entered, or back from the child it chose to run.
struct FBTNodeTurn
{
    UBehaviorTreeComponent& OwnerComp;
    // The node's own number for this run of it, 0 when it is entered: the children a composite has started,
    // the calls a service has made, what a task keeps between its calls.
    int32& Cursor;
    // The result of the child that ran last; null when the node has just been entered.
    const EBTNodeResult::Type* ChildResult;
    // Seconds since the node was entered.
    float ElapsedSeconds;
};

// What a node does after its turn: run a child, or end with a result (InProgress: call it again next tick).
struct FBTNodeStep
{
    const FBTNode* Child = nullptr;
    EBTNodeResult::Type Result = EBTNodeResult::Succeeded;

    static FBTNodeStep Run(const FBTNode& Child) { return {&Child, EBTNodeResult::InProgress}; }
    static FBTNodeStep Finish(EBTNodeResult::Type Result) { return {nullptr, Result}; }
};

// A node of a behaviour tree. Nodes are immutable parts of their asset: what a run needs is kept by the
// component that runs the tree.
class FBTNode
{
public:
    virtual ~FBTNode() = default;
    virtual FBTNodeStep Advance(const FBTNodeTurn& Turn) const = 0;

    // The run leaves the node while it waits in it (a task in progress), before it has ended.
    virtual void Abort(const FBTNodeTurn& /*Turn*/) const {}
    // At each tick, for each node on the way down to the task in progress (from the root): a service's
    // work, then whether the node cuts the run short below it.
    virtual void TickService(const FBTNodeTurn& /*Turn*/) const {}
    // The node ends at once, failing, with what runs below it aborted.
    virtual bool ShouldAbortSelf(const UBehaviorTreeComponent& /*OwnerComp*/) const { return false; }
    // Of the children before RunningChild, the first that wants to run now, aborting the one that runs;
    // INDEX_NONE for none.
    virtual int32 FindAbortingChild(const UBehaviorTreeComponent& /*OwnerComp*/, int32 /*RunningChild*/) const
    {
        return INDEX_NONE;
    }
    // As a child of a selector: the node wants to run now, before its lower siblings.
    virtual bool ShouldAbortLowerPriority(const UBehaviorTreeComponent& /*OwnerComp*/) const { return false; }
};

enum class EBTCompositeKind : uint8
{
    // Runs its children in order until one fails; succeeds when they all do (and when it has none).
    Sequence,
    // Runs its children in order until one succeeds; fails when they all do (and when it has none).
    Selector,
};

class FBTCompositeNode final : public FBTNode
{
public:
    FBTCompositeNode(EBTCompositeKind InKind, TArray<std::unique_ptr<FBTNode>> InChildren);
    FBTNodeStep Advance(const FBTNodeTurn& Turn) const override;
    // A selector's earlier child that aborts its lower priorities restarts the selector from that child.
    int32 FindAbortingChild(const UBehaviorTreeComponent& OwnerComp, int32 RunningChild) const override;

private:
    EBTCompositeKind Kind;
    TArray<std::unique_ptr<FBTNode>> Children;
};

// Calls its task, and ends with what the task returns.
class FBTTaskNode final : public FBTNode
{
public:
    FBTTaskNode(FBehaviorTreeTask InTask, nlohmann::json InParams);
    FBTNodeStep Advance(const FBTNodeTurn& Turn) const override;
    void Abort(const FBTNodeTurn& Turn) const override;

private:
    FBehaviorTreeTask Task;
    nlohmann::json Params;
};

// Calls its task when it is entered and then every Interval seconds while its child runs, whatever the
// task returns (a service: it keeps the blackboard up to date for what runs below), and ends with its
// child's result.
class FBTServiceNode final : public FBTNode
{
public:
    FBTServiceNode(FBehaviorTreeTask InTask, nlohmann::json InParams, float InInterval,
                   std::unique_ptr<FBTNode> InChild);
    FBTNodeStep Advance(const FBTNodeTurn& Turn) const override;
    void TickService(const FBTNodeTurn& Turn) const override;

private:
    void RunTask(const FBTNodeTurn& Turn) const;

    FBehaviorTreeTask Task;
    nlohmann::json Params;
    float Interval;
    std::unique_ptr<FBTNode> Child;
};

enum class EBlackboardCondition : uint8
{
    IsSet,
    IsNotSet,
    // Comparisons of a number key (Float, Int, Enum) with the node's value.
    Greater,
    GreaterOrEqual,
    Less,
    LessOrEqual,
    Equal,
    NotEqual,
};

// What a condition does when its key changes while the tree runs elsewhere or below it.
enum class EBTFlowAbortMode : uint8
{
    // It is tested only when it is entered.
    None,
    // While its child runs and the condition stops holding, the child is aborted and the condition fails.
    Self,
    // While a later sibling under the same selector runs and the condition comes to hold, that sibling is
    // aborted and the selector runs the condition's branch.
    LowerPriority,
    Both,
};

// Runs its child when the blackboard key meets the condition at the moment the node is entered, and ends
// with the child's result; fails without running it otherwise. Its abort mode watches the key at each tick
// afterwards.
class FBTBlackboardConditionNode final : public FBTNode
{
public:
    FBTBlackboardConditionNode(FName InKey, EBlackboardCondition InCondition, double InValue,
                               EBTFlowAbortMode InAbortMode, std::unique_ptr<FBTNode> InChild);
    FBTNodeStep Advance(const FBTNodeTurn& Turn) const override;
    bool ShouldAbortSelf(const UBehaviorTreeComponent& OwnerComp) const override;
    bool ShouldAbortLowerPriority(const UBehaviorTreeComponent& OwnerComp) const override;

private:
    bool Holds(const UBehaviorTreeComponent& OwnerComp) const;

    FName Key;
    EBlackboardCondition Condition;
    double Value;
    EBTFlowAbortMode AbortMode;
    std::unique_ptr<FBTNode> Child;
};
