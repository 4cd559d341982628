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

void UBehaviorTreeComponent::RestartLogic()
{
    ResetExecution();
    bStopped = false;
}

void UBehaviorTreeComponent::StopLogic(const FString& Reason)
{
    Super::StopLogic(Reason);
    ResetExecution();
    bStopped = true;
}

bool UBehaviorTreeComponent::IsRunning() const
{
    return TreeAsset && !bStopped && !IsPaused();
}

void UBehaviorTreeComponent::ResetExecution()
{
    ExecutionStack.Reset();
    ++ExecutionSerial;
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
    if (IsRunning() && TreeAsset->GetRootNode())
    {
        RunningTime += DeltaTime;
        RunUntilSuspended();
    }
}

void UBehaviorTreeComponent::RunUntilSuspended()
{
    if (ExecutionStack.IsEmpty())
    {
        ExecutionStack.Add({TreeAsset->GetRootNode(), 0, RunningTime});
    }
    const int32 Serial = ExecutionSerial;
    EBTNodeResult::Type ChildResult = EBTNodeResult::Succeeded;
    bool bHasChildResult = false;
    while (!ExecutionStack.IsEmpty())
    {
        FExecutionFrame& Frame = ExecutionStack.Last();
        const FBTNodeStep Step = Frame.Node->Advance(
            {*this, Frame.Cursor, bHasChildResult ? &ChildResult : nullptr, RunningTime - Frame.EnterTime});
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
            ExecutionStack.Pop();
            ChildResult = Step.Result;
            bHasChildResult = true;
        }
    }
}
