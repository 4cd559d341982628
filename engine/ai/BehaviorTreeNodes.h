#pragma once

#include "engine/ai/BehaviorTreeTasks.h"
#include "engine/core/Array.h"

#include <memory>

class FBTNode;

// A node's turn in a run of its tree: just entered, or back from the child it chose to run.
struct FBTNodeTurn
{
    UBehaviorTreeComponent& OwnerComp;
    // The node's own count for this run of it, from 0: the children it has started.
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

private:
    EBTCompositeKind Kind;
    TArray<std::unique_ptr<FBTNode>> Children;
};

// Calls its task, and ends with what the task returns.
class FBTTaskNode final : public FBTNode
{
public:
    FBTTaskNode(FBehaviorTreeTask InTask, nlohmann::ordered_json InParams);
    FBTNodeStep Advance(const FBTNodeTurn& Turn) const override;

private:
    FBehaviorTreeTask Task;
    nlohmann::ordered_json Params;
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

// Runs its child when the blackboard key meets the condition at the moment the node is entered, and ends
// with the child's result; fails without running it otherwise.
class FBTBlackboardConditionNode final : public FBTNode
{
public:
    FBTBlackboardConditionNode(FName InKey, EBlackboardCondition InCondition, double InValue,
                               std::unique_ptr<FBTNode> InChild);
    FBTNodeStep Advance(const FBTNodeTurn& Turn) const override;

private:
    bool Holds(const UBehaviorTreeComponent& OwnerComp) const;

    FName Key;
    EBlackboardCondition Condition;
    double Value;
    std::unique_ptr<FBTNode> Child;
};
