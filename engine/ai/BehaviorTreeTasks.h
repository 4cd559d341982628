#pragma once

#include "engine/object/NamedRegistry.h"

#include "engine/ai/BehaviorTreeTypes.h"
#include "engine/core/Name.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <type_traits>

class AAIController;
class FBehaviorTreeTaskParams;
class UBehaviorTreeComponent;
class UBlackboardComponent;

// What a task of a behaviour tree is given each time it is called.
struct FBehaviorTreeTaskContext
{
    UBehaviorTreeComponent& OwnerComp;
    // The tree's owner when it is an AI controller, else null.
    AAIController* AIOwner;
    // The owner's blackboard, null when it has none.
    UBlackboardComponent* Blackboard;
    // The task node's "Params" from the tree asset: an object, empty when the node gives none.
    const nlohmann::json& Params;
    // Seconds since this run of the task began: 0 at its first call, more while it stays in progress.
    float ElapsedSeconds;
    // What the task keeps from one call of a run to the next (a move's request number): 0 at its first
    // call.
    int32& Memory;
};

using FBehaviorTreeTaskExecute = std::function<EBTNodeResult::Type(const FBehaviorTreeTaskContext& Context)>;
using FBehaviorTreeTaskAbort = std::function<void(const FBehaviorTreeTaskContext& Context)>;
// Checks a task node's "Params" as its tree loads; false when they are broken (the errors are recorded).
using FBehaviorTreeTaskCheck = std::function<bool(FBehaviorTreeTaskParams& Params)>;

// A native task that trees name (the stand-in for a task Blueprint). Execute runs when the task's node is
// entered and, while it returns InProgress, again at each tick. Abort, when given, runs instead when the
// run leaves the task while it is in progress: the logic stops or restarts, another tree starts, or a
// condition above it aborts. Check, when given, checks the node's "Params" when the tree loads.
struct FBehaviorTreeTask
{
    FBehaviorTreeTaskExecute Execute;
    FBehaviorTreeTaskAbort Abort;
    FBehaviorTreeTaskCheck Check;

    FBehaviorTreeTask() = default;
    template <class TExecute>
    requires std::is_constructible_v<FBehaviorTreeTaskExecute, TExecute>
    FBehaviorTreeTask(TExecute InExecute, FBehaviorTreeTaskAbort InAbort = nullptr,
                      FBehaviorTreeTaskCheck InCheck = nullptr)
        : Execute(std::move(InExecute)), Abort(std::move(InAbort)), Check(std::move(InCheck))
    {
    }
};

// The tasks by name; tree assets name them in their task and service nodes.
class FBehaviorTreeTasks : public TNamedRegistry<FBehaviorTreeTask, FBehaviorTreeTasks>
{
public:
    static constexpr const char* EntryKind = "behaviour-tree task";
};

using FBehaviorTreeTaskRegistration = FBehaviorTreeTasks::FRegistration;

// IMPLEMENT_BEHAVIOR_TREE_TASK(Wait, [](const FBehaviorTreeTaskContext& Context) { ... }) in any source file
// registers the task under that name at program start; FBehaviorTreeTask(Execute, Abort, Check) gives the
// other parts.
#define IMPLEMENT_BEHAVIOR_TREE_TASK(Name, ...)                                                              \
    static const FBehaviorTreeTaskRegistration BQ_BehaviorTreeTask_##Name(FName(#Name), __VA_ARGS__);
