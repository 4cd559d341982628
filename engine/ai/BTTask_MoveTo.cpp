#include "engine/ai/BehaviorTreeComponent.h"
#include "engine/ai/BehaviorTreeTaskParams.h"
#include "engine/ai/BehaviorTreeTasks.h"
#include "engine/ai/BlackboardComponent.h"
#include "engine/ai/PathFollowingComponent.h"
#include "engine/framework/AIController.h"
#include "engine/log/EventLog.h"

// "MoveTo": walks the AI's pawn to the blackboard entry "Key", a vector (a place) or an object (an actor,
// followed wherever it goes), and ends with the move: succeeding when it arrives (or was there), failing
// when the move cannot start or ends blocked or aborted. Params:
//   "Key" (required), "AcceptableRadius" (5) or "AcceptableRadiusKey" (a Float key read as the move
//   starts), "StopOnOverlap" (true: the radii of the pawn and the goal count), "ObserveBlackboardValue"
//   (false: with it, when the place in the entry moves more than the path following's re-plan distance,
//   the move goes on towards its new value).
// Aborted while the move runs, it stops the move.
namespace
{
constexpr float DefaultAcceptableRadius = 5.0f;

FName KeyOf(const FBehaviorTreeTaskContext& Context)
{
    return FName(Context.Params.value("Key", std::string()));
}

float AcceptableRadiusOf(const FBehaviorTreeTaskContext& Context)
{
    const auto Key = Context.Params.find("AcceptableRadiusKey");
    return Key != Context.Params.end() ? Context.Blackboard->GetValueAsFloat(FName(Key->get<std::string>()))
                                       : Context.Params.value("AcceptableRadius", DefaultAcceptableRadius);
}

// Starts the move; its request number goes to the task's memory.
EBTNodeResult::Type StartMove(const FBehaviorTreeTaskContext& Context)
{
    AAIController& Controller = *Context.AIOwner;
    const FName Key = KeyOf(Context);
    const float Radius = AcceptableRadiusOf(Context);
    const bool bStopOnOverlap = Context.Params.value("StopOnOverlap", true);
    EPathFollowingRequestResult::Type Result = EPathFollowingRequestResult::Failed;
    if (const FBlackboardValue* Value = Context.Blackboard->FindValue(Key);
        Value && Value->GetType() == EBlackboardKeyType::Object)
    {
        if (AActor* Goal = Cast<AActor>(Context.Blackboard->GetValueAsObject(Key)))
        {
            Result = Controller.MoveToActor(Goal, Radius, bStopOnOverlap);
        }
    }
    else if (Context.Blackboard->IsVectorValueSet(Key))
    {
        Result = Controller.MoveToLocation(Context.Blackboard->GetValueAsVector(Key), Radius, bStopOnOverlap);
    }
    if (Result == EPathFollowingRequestResult::AlreadyAtGoal)
    {
        return EBTNodeResult::Succeeded;
    }
    if (Result == EPathFollowingRequestResult::Failed)
    {
        return EBTNodeResult::Failed;
    }
    Context.Memory = int32(Controller.GetCurrentMoveRequestID().GetID());
    return EBTNodeResult::InProgress;
}

bool IsOwnMove(const FBehaviorTreeTaskContext& Context)
{
    return Context.Memory != 0 &&
           Context.AIOwner->GetCurrentMoveRequestID() == FAIRequestID(uint32(Context.Memory));
}

bool HasObservedPlaceMoved(const FBehaviorTreeTaskContext& Context)
{
    const FName Key = KeyOf(Context);
    const UPathFollowingComponent& PathFollowing = *Context.AIOwner->GetPathFollowingComponent();
    return Context.Params.value("ObserveBlackboardValue", false) && !PathFollowing.IsMoveToActor() &&
           Context.Blackboard->IsVectorValueSet(Key) &&
           FVector::DistSquared(Context.Blackboard->GetValueAsVector(Key), PathFollowing.GetGoalLocation()) >
               FMath::Square(UPathFollowingComponent::RepathDistance);
}

EBTNodeResult::Type ExecuteMoveTo(const FBehaviorTreeTaskContext& Context)
{
    if (!Context.AIOwner || !Context.Blackboard)
    {
        FEventLog::Get().Error(Context.OwnerComp.GetPathName() +
                               ": MoveTo needs an AI controller with a blackboard as the tree's owner");
        return EBTNodeResult::Failed;
    }
    if (Context.Memory == 0)
    {
        return StartMove(Context);
    }
    if (IsOwnMove(Context))
    {
        if (HasObservedPlaceMoved(Context))
        {
            Context.AIOwner->GetPathFollowingComponent()->UpdateGoalLocation(
                Context.Blackboard->GetValueAsVector(KeyOf(Context)));
        }
        return EBTNodeResult::InProgress;
    }
    const UPathFollowingComponent& PathFollowing = *Context.AIOwner->GetPathFollowingComponent();
    // Another move that replaced this one ended it: it was aborted.
    const bool bArrived = PathFollowing.GetLastFinishedRequestId() == FAIRequestID(uint32(Context.Memory)) &&
                          PathFollowing.GetLastMoveResult() == EPathFollowingResult::Success;
    return bArrived ? EBTNodeResult::Succeeded : EBTNodeResult::Failed;
}

void AbortMoveTo(const FBehaviorTreeTaskContext& Context)
{
    if (Context.AIOwner && IsOwnMove(Context))
    {
        Context.AIOwner->StopMovement();
    }
}

bool CheckMoveTo(FBehaviorTreeTaskParams& Params)
{
    const bool bFields = Params.ExpectFields(
        {"Key", "AcceptableRadius", "AcceptableRadiusKey", "StopOnOverlap", "ObserveBlackboardValue"});
    const bool bKey = Params.CheckKey("Key", true, {EBlackboardKeyType::Vector, EBlackboardKeyType::Object});
    const bool bRadius = Params.CheckNumber("AcceptableRadius", false, 0.0) &&
                         Params.CheckKey("AcceptableRadiusKey", false, {EBlackboardKeyType::Float}) &&
                         Params.CheckNotBoth("AcceptableRadius", "AcceptableRadiusKey");
    const bool bFlags =
        Params.CheckBool("StopOnOverlap", false) && Params.CheckBool("ObserveBlackboardValue", false);
    return bFields && bKey && bRadius && bFlags;
}
} // namespace

IMPLEMENT_BEHAVIOR_TREE_TASK(MoveTo, FBehaviorTreeTask(&ExecuteMoveTo, &AbortMoveTo, &CheckMoveTo))
