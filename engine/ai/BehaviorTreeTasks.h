#pragma once

#include "engine/object/NamedRegistry.h"

#include "engine/ai/BehaviorTreeTypes.h"
#include "engine/core/Name.h"

#include <nlohmann/json.hpp>

#include <functional>

class AAIController;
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
    const nlohmann::ordered_json& Params;
    // Seconds since this run of the task began: 0 at its first call, more while it stays in progress.
    float ElapsedSeconds;
};

// A native task that trees name (the stand-in for a task Blueprint).
using FBehaviorTreeTask = std::function<EBTNodeResult::Type(const FBehaviorTreeTaskContext& Context)>;

// The tasks by name; tree assets name them in their task nodes.
class FBehaviorTreeTasks : public TNamedRegistry<FBehaviorTreeTask, FBehaviorTreeTasks>
{
public:
    static constexpr const char* EntryKind = "behaviour-tree task";
};

using FBehaviorTreeTaskRegistration = FBehaviorTreeTasks::FRegistration;

// IMPLEMENT_BEHAVIOR_TREE_TASK(Wait, [](const FBehaviorTreeTaskContext& Context) { ... }) in any source file
// registers the task under that name at program start.
#define IMPLEMENT_BEHAVIOR_TREE_TASK(Name, ...)                                                              \
    static const FBehaviorTreeTaskRegistration BQ_BehaviorTreeTask_##Name(FName(#Name), __VA_ARGS__);
