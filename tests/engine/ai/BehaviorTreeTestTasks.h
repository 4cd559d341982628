#pragma once

// Tasks for the behaviour-tree tests, and what they did.

#include "engine/ai/BehaviorTreeTasks.h"

#include <string>
#include <vector>

class AAIController;
class UBlackboardComponent;

struct FBehaviorTreeTestRecord
{
    // One entry a call: the task's "Label" (the tasks that take time add "@<elapsed seconds>").
    std::vector<std::string> Calls;
    // What the last call of AITestRecordContext was given.
    AAIController* AIOwner = nullptr;
    UBlackboardComponent* Blackboard = nullptr;

    static FBehaviorTreeTestRecord& Get();
    void Reset() { *this = FBehaviorTreeTestRecord(); }
};
