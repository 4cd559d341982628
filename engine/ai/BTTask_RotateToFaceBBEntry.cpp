#include "engine/ai/BehaviorTreeComponent.h"
#include "engine/ai/BehaviorTreeTaskParams.h"
#include "engine/ai/BehaviorTreeTasks.h"
#include "engine/ai/BlackboardComponent.h"
#include "engine/framework/AIController.h"
#include "engine/framework/Pawn.h"
#include "engine/log/EventLog.h"

// "RotateToFaceBBEntry": makes the blackboard entry "Key", a vector or an actor, the AI's focus, and
// succeeds once its pawn faces it, seen from above, within "Precision" degrees (10); the focus is then
// cleared, the pawn staying turned. It fails at once when the entry holds nothing to face; aborted, it
// clears the focus.
namespace
{
constexpr double DefaultPrecision = 10.0;

// Where the entry is; false when it holds no place or actor.
bool FindTarget(const FBehaviorTreeTaskContext& Context, FVector& OutLocation, AActor*& OutActor)
{
    const FName Key(Context.Params.value("Key", std::string()));
    const FBlackboardValue* Value = Context.Blackboard->FindValue(Key);
    if (Value && Value->GetType() == EBlackboardKeyType::Object)
    {
        OutActor = Cast<AActor>(Context.Blackboard->GetValueAsObject(Key));
        OutLocation = OutActor ? OutActor->GetActorLocation() : FVector::ZeroVector;
        return OutActor != nullptr;
    }
    OutActor = nullptr;
    OutLocation = Context.Blackboard->GetValueAsVector(Key);
    return Context.Blackboard->IsVectorValueSet(Key);
}

bool IsFacing(const APawn& Pawn, const FVector& Target, double Precision)
{
    const FVector ToTarget = (Target - Pawn.GetActorLocation()).GetSafeNormal2D();
    const FVector Forward = Pawn.GetActorForwardVector().GetSafeNormal2D();
    return ToTarget.IsNearlyZero() ||
           (Forward | ToTarget) >= FMath::Cos(FMath::DegreesToRadians(float(Precision)));
}

EBTNodeResult::Type ExecuteRotateToFace(const FBehaviorTreeTaskContext& Context)
{
    AAIController* Controller = Context.AIOwner;
    if (!Controller || !Context.Blackboard)
    {
        FEventLog::Get().Error(
            Context.OwnerComp.GetPathName() +
            ": RotateToFaceBBEntry needs an AI controller with a blackboard as the tree's owner");
        return EBTNodeResult::Failed;
    }
    FVector Target;
    AActor* TargetActor = nullptr;
    const APawn* Pawn = Controller->GetPawn();
    if (!Pawn || !FindTarget(Context, Target, TargetActor))
    {
        Controller->ClearFocus(EAIFocusPriority::Gameplay);
        return EBTNodeResult::Failed;
    }
    if (IsFacing(*Pawn, Target, Context.Params.value("Precision", DefaultPrecision)))
    {
        Controller->ClearFocus(EAIFocusPriority::Gameplay);
        return EBTNodeResult::Succeeded;
    }
    if (TargetActor)
    {
        Controller->SetFocus(TargetActor, EAIFocusPriority::Gameplay);
    }
    else
    {
        Controller->SetFocalPoint(Target, EAIFocusPriority::Gameplay);
    }
    return EBTNodeResult::InProgress;
}

void AbortRotateToFace(const FBehaviorTreeTaskContext& Context)
{
    if (Context.AIOwner)
    {
        Context.AIOwner->ClearFocus(EAIFocusPriority::Gameplay);
    }
}

bool CheckRotateToFace(FBehaviorTreeTaskParams& Params)
{
    const bool bFields = Params.ExpectFields({"Key", "Precision"});
    const bool bKey = Params.CheckKey("Key", true, {EBlackboardKeyType::Vector, EBlackboardKeyType::Object});
    return bFields && bKey && Params.CheckNumber("Precision", false, 0.0, 180.0);
}
} // namespace

IMPLEMENT_BEHAVIOR_TREE_TASK(RotateToFaceBBEntry,
                             FBehaviorTreeTask(&ExecuteRotateToFace, &AbortRotateToFace, &CheckRotateToFace))
