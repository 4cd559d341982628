#pragma once

#include "engine/ai/BehaviorTreeTypes.h"
#include "engine/ai/BrainComponent.h"

class FBTNode;
struct FBTNodeTurn;
class UBehaviorTree;

// Runs a behaviour tree, a step each tick: from the root down to a task; a task in progress is called again
// at the next tick; when the root ends, the tree starts over from its root at the next tick. Before a task
// in progress is called again, the services on the way down to it run when they are due, then the
// conditions there that watch their keys may cut the run short (see EBTFlowAbortMode), from the root down:
// the first that does aborts the task in progress, and the run goes on from that condition at once.
// Stopping or restarting the logic, or starting another tree, aborts the task in progress too.
class UBehaviorTreeComponent : public UBrainComponent
{
    GENERATED_BODY(UBehaviorTreeComponent, UBrainComponent)

public:
    UBehaviorTreeComponent();

    // Runs the tree from its root from the next tick on, dropping whatever ran before.
    void StartTree(UBehaviorTree& Asset);
    UBehaviorTree* GetCurrentTree() const { return TreeAsset; }

    // The current tree starts over from its root at the next tick, also after StopLogic.
    void RestartLogic() override;
    // The tree stops where it is.
    void StopLogic(const FString& Reason) override;
    // A tree is started, not stopped and not paused.
    bool IsRunning() const override;

    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

private:
    // A node on the way from the root to the node whose turn it is.
    struct FExecutionFrame
    {
        const FBTNode* Node;
        int32 Cursor;
        float EnterTime;
    };

    void ResetExecution();
    // Until a task stays in progress, or the root has ended; ChildResult is the result of a node that
    // ended before the run resumed.
    void RunUntilSuspended(const EBTNodeResult::Type* ChildResult = nullptr);
    FBTNodeTurn MakeTurn(FExecutionFrame& Frame, const EBTNodeResult::Type* ChildResult = nullptr);
    // Runs the services due on the way down to the task in progress; false when one reset the run.
    bool TickServices();
    // Where a condition on the way down cuts the run short, the frames below it are left and the run
    // resumes there; false when nothing does.
    bool AbortWhereConditionsChanged();
    // Leaves the frames above Index, the task in progress aborted first.
    void UnwindTo(int32 Index);

    UBehaviorTree* TreeAsset = nullptr;
    TArray<FExecutionFrame> ExecutionStack;
    // Seconds the tree has run (pauses and stops excluded).
    float RunningTime = 0.0f;
    // Counts the resets, so that a run whose task stopped or restarted the tree goes no further.
    int32 ExecutionSerial = 0;
    bool bStopped = false;
    // The run is going down the tree now: its top frame is being advanced, not waiting.
    bool bAdvancing = false;
};
