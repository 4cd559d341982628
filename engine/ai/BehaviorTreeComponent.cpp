/*
 * Runs a behaviour tree as an explicit stack of frames, from the root down to the node being run.
 * A tick first lets the nodes on the stack do their service work, then checks whether a condition
 * aborts part of the stack, and otherwise advances the deepest node until one stays in progress.
 * Node calls may restart or stop the tree from inside; each reset changes ExecutionSerial, by
 * which the loops notice that their stack is no longer theirs.
 */
#include "engine/ai/BehaviorTreeComponent.h"

#include "engine/ai/BehaviorTree.h"
#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(UBehaviorTreeComponent, "/Script/AIModule")

void UBehaviorTreeComponent::RegisterReflection(TClassBuilder<UBehaviorTreeComponent>& Builder)
{
    Builder.Property("TreeAsset", &UBehaviorTreeComponent::TreeAsset, UP::Transient);
}

UBehaviorTreeComponent::UBehaviorTreeComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
}

void UBehaviorTreeComponent::StartTree(UBehaviorTree& Asset)
{
    TreeAsset = &Asset;
    ResetExecution();
    bStopped = false;
}

// Keeps the asset and leaves the stack empty, so the next running tick enters at the root.
void UBehaviorTreeComponent::RestartLogic()
{
    ResetExecution();
    bStopped = false;
}

void UBehaviorTreeComponent::StopLogic(const FString& Reason)
{
    Super::StopLogic(Reason);
    ResetExecution();
    // Set after the reset, so that the tree ends up stopped even if a task restarts it while being
    // aborted.
    bStopped = true;
}

bool UBehaviorTreeComponent::IsRunning() const
{
    return TreeAsset && !bStopped && !IsPaused();
}

void UBehaviorTreeComponent::ResetExecution()
{
    // A task that resets the run from inside its own call is not waiting: it knows.
    if (!bAdvancing)
    {
        UnwindTo(INDEX_NONE);
    }
    ExecutionStack.Reset();
    // Tells callers further up the call stack that the frames they were working on are gone.
    ++ExecutionSerial;
}

FBTNodeTurn UBehaviorTreeComponent::MakeTurn(FExecutionFrame& Frame, const EBTNodeResult::Type* ChildResult)
{
    // The last value is the time since the frame was entered: entered at 12.0 with RunningTime at
    // 14.5, it is 2.5 seconds.
    return {*this, Frame.Cursor, ChildResult, RunningTime - Frame.EnterTime};
}

// Aborts the frames above Index, deepest first, and keeps Index itself: with five frames and Index
// 1, frames 4, 3 and 2 go. INDEX_NONE empties the stack.
void UBehaviorTreeComponent::UnwindTo(int32 Index)
{
    if (!TreeAsset)
    {
        // The asset is gone, and its nodes with it.
        ExecutionStack.Reset();
        return;
    }
    while (ExecutionStack.Num() > Index + 1)
    {
        // The frame leaves the stack before its Abort runs, so a reset made from inside that call
        // does not abort it a second time.
        FExecutionFrame Frame = ExecutionStack.Pop();
        Frame.Node->Abort(MakeTurn(Frame));
    }
}

bool UBehaviorTreeComponent::TickServices()
{
    const int32 Serial = ExecutionSerial;
    for (int32 Index = 0; Index < ExecutionStack.Num(); ++Index)
    {
        ExecutionStack[Index].Node->TickService(MakeTurn(ExecutionStack[Index]));
        if (Serial != ExecutionSerial || IsPendingKill())
        {
            return false;
        }
    }
    return true;
}

bool UBehaviorTreeComponent::AbortWhereConditionsChanged()
{
    const int32 Serial = ExecutionSerial;
    // Walks from the root down, so the outermost node whose condition changed decides and
    // everything below it is unwound.
    for (int32 Index = 0; Index < ExecutionStack.Num(); ++Index)
    {
        const FBTNode& Node = *ExecutionStack[Index].Node;
        const bool bAbortSelf = Node.ShouldAbortSelf(*this);
        const int32 Child =
            bAbortSelf ? INDEX_NONE : Node.FindAbortingChild(*this, ExecutionStack[Index].Cursor - 1);
        if (!bAbortSelf && Child == INDEX_NONE)
        {
            continue;
        }
        UnwindTo(Index);
        if (Serial != ExecutionSerial || IsPendingKill())
        {
            // The aborted task reset the run.
            return true;
        }
        if (bAbortSelf)
        {
            ExecutionStack.Pop();
            const EBTNodeResult::Type Failed = EBTNodeResult::Failed;
            // Hands the parent a failure as if the node had returned it. If the node was the root,
            // the stack is now empty and nothing runs until the next tick.
            RunUntilSuspended(&Failed);
        }
        else
        {
            // The node stays on the stack and is advanced again from the aborting child, without a
            // child result.
            ExecutionStack[Index].Cursor = Child;
            RunUntilSuspended();
        }
        return true;
    }
    return false;
}

void UBehaviorTreeComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                           FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (!TreeAsset)
    {
        // The asset is gone: its nodes with it.
        ExecutionStack.Reset();
        return;
    }
    if (!IsRunning() || !TreeAsset->GetRootNode())
    {
        return;
    }
    // Grows only while the tree runs, so time spent paused or stopped does not count towards a
    // node's elapsed time.
    RunningTime += DeltaTime;
    if (ExecutionStack.IsEmpty())
    {
        // A finished tree also leaves the stack empty, so it starts over here on the following
        // tick, at most one pass per tick.
        RunUntilSuspended();
        return;
    }
    const int32 Serial = ExecutionSerial;
    // When an abort was handled, the tree has already been run on from there, so advancing again
    // would give the nodes a second turn in the same tick.
    if (!TickServices() || AbortWhereConditionsChanged() || Serial != ExecutionSerial)
    {
        return;
    }
    RunUntilSuspended();
}

void UBehaviorTreeComponent::RunUntilSuspended(const EBTNodeResult::Type* PendingResult)
{
    if (ExecutionStack.IsEmpty() && !PendingResult)
    {
        ExecutionStack.Add({TreeAsset->GetRootNode(), 0, RunningTime});
    }
    const int32 Serial = ExecutionSerial;
    EBTNodeResult::Type ChildResult = PendingResult ? *PendingResult : EBTNodeResult::Succeeded;
    bool bHasChildResult = PendingResult != nullptr;
    while (!ExecutionStack.IsEmpty())
    {
        // This reference points into the stack: it must not be used after Advance, which may reset
        // the stack, nor after a child is added.
        FExecutionFrame& Frame = ExecutionStack.Last();
        // While this is set, ResetExecution drops the frames without calling Abort on them.
        bAdvancing = true;
        const FBTNodeStep Step =
            Frame.Node->Advance(MakeTurn(Frame, bHasChildResult ? &ChildResult : nullptr));
        bAdvancing = false;
        if (Serial != ExecutionSerial || IsPendingKill())
        {
            return;
        }
        if (Step.Child)
        {
            ExecutionStack.Add({Step.Child, 0, RunningTime});
            bHasChildResult = false;
        }
        else if (Step.Result == EBTNodeResult::InProgress)
        {
            return;
        }
        else
        {
            // The result travels up one level: a leaf that succeeds is popped, and its parent's
            // next Advance receives Succeeded. Popping the root ends the loop.
            ExecutionStack.Pop();
            ChildResult = Step.Result;
            bHasChildResult = true;
        }
    }
}
