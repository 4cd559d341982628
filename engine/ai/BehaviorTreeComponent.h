#pragma once

#include "engine/ai/BehaviorTreeTypes.h"
#include "engine/ai/BrainComponent.h"

class FBTNode;
class UBehaviorTree;

// Runs a behaviour tree, a step each tick: from the root down to a task; a task in progress is called again
// at the next tick; when the root ends, the tree starts over from its root at the next tick.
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
    // Until a task stays in progress, or the root has ended.
    void RunUntilSuspended();

    UBehaviorTree* TreeAsset = nullptr;
    TArray<FExecutionFrame> ExecutionStack;
    // Seconds the tree has run (pauses and stops excluded).
    float RunningTime = 0.0f;
    // Counts the resets, so that a run whose task stopped or restarted the tree goes no further.
    int32 ExecutionSerial = 0;
    bool bStopped = false;
};
