/*
 * Drives a pawn for an AI: it hands move requests to the path-following component, sets up the
 * blackboard and behaviour tree, and turns the pawn towards its focus. A move runs from the public
 * functions through RequestMove into the component, and its end comes back through
 * OnMoveCompleted, which logs and broadcasts it. Separately, each tick reads the focus slots and
 * turns the control rotation, then the pawn. A tree's blackboard is prepared before the tree
 * starts.
 */
#include "engine/framework/AIController.h"

#include "engine/ai/AIPerceptionComponent.h"
#include "engine/ai/BehaviorTree.h"
#include "engine/ai/BehaviorTreeComponent.h"
#include "engine/ai/BlackboardComponent.h"
#include "engine/ai/PathFollowingComponent.h"
#include "engine/framework/Pawn.h"
#include "engine/log/EventLog.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(AAIController, "/Script/AIModule")
IMPLEMENT_DELEGATE_SIGNATURE(FAIMoveCompletedSignature, "/Script/AIModule")

void AAIController::RegisterReflection(TClassBuilder<AAIController>& Builder)
{
    // Each list of argument names follows the parameter order of its method, so a changed
    // signature needs its list changed too.
    Builder.Flags(CLASS_NotPlaceable)
        .Implements<IGenericTeamAgentInterface>()
        .Property("BrainComponent", &AAIController::BrainComponent, UP::BlueprintReadWrite)
        .Property("Blackboard", &AAIController::Blackboard, UP::BlueprintReadOnly)
        .Property("PerceptionComponent", &AAIController::PerceptionComponent, UP::VisibleDefaultsOnly)
        .Property("PathFollowingComponent", &AAIController::PathFollowingComponent,
                  UP::VisibleDefaultsOnly | UP::BlueprintReadOnly)
        .Property("ReceiveMoveCompleted", &AAIController::ReceiveMoveCompleted, UP::BlueprintAssignable)
        .Function("MoveToLocation", &AAIController::MoveToLocation,
                  {"Dest", "AcceptanceRadius", "bStopOnOverlap"}, UF::BlueprintCallable)
        .Function("MoveToActor", &AAIController::MoveToActor, {"Goal", "AcceptanceRadius", "bStopOnOverlap"},
                  UF::BlueprintCallable)
        .Function("GetMoveStatus", &AAIController::GetMoveStatus, {}, UF::BlueprintPure)
        .Function("GetFocusActor", &AAIController::GetFocusActor, {}, UF::BlueprintPure)
        .Function("RunBehaviorTree", &AAIController::RunBehaviorTree, {"BTAsset"}, UF::BlueprintCallable)
        .Function("UseBlackboard", &AAIController::UseBlackboard, {"BlackboardAsset", "BlackboardComponent"},
                  UF::BlueprintCallable)
        .Function("GetBlackboardComponent", &AAIController::GetBlackboardComponent, {}, UF::BlueprintPure)
        .Function("GetBrainComponent", &AAIController::GetBrainComponent, {}, UF::BlueprintPure);
}

AAIController::AAIController()
{
    PrimaryActorTick.bCanEverTick = true;
    // Made in the constructor because the move functions use it without a null check.
    PathFollowingComponent = CreateDefaultSubobject<UPathFollowingComponent>(FName("PathFollowingComponent"));
}

bool AAIController::RunBehaviorTree(UBehaviorTree* BTAsset)
{
    if (!BTAsset)
    {
        return false;
    }
    UBlackboardComponent* TreeBlackboard = Blackboard;
    // A tree without a blackboard asset starts with whatever blackboard the controller has. If the
    // asset is refused, the brain component is left as it was.
    if (BTAsset->BlackboardAsset && !UseBlackboard(BTAsset->BlackboardAsset, TreeBlackboard))
    {
        return false;
    }
    // A brain of another kind counts as none: BrainComponent is then pointed at a new tree
    // component.
    UBehaviorTreeComponent* TreeComponent = Cast<UBehaviorTreeComponent>(BrainComponent);
    if (!TreeComponent)
    {
        TreeComponent = NewObject<UBehaviorTreeComponent>(this, UBehaviorTreeComponent::StaticClass(),
                                                          FName("BTComponent"));
        TreeComponent->RegisterComponent();
        BrainComponent = TreeComponent;
    }
    TreeComponent->StartTree(*BTAsset);
    return true;
}

bool AAIController::UseBlackboard(UBlackboardData* BlackboardAsset,
                                  UBlackboardComponent*& BlackboardComponent)
{
    if (!BlackboardAsset)
    {
        return false;
    }
    if (!Blackboard)
    {
        Blackboard = FindComponentByClass<UBlackboardComponent>();
    }
    if (!Blackboard)
    {
        Blackboard = NewObject<UBlackboardComponent>(this, UBlackboardComponent::StaticClass(),
                                                     FName("BlackboardComponent"));
        Blackboard->RegisterComponent();
    }
    // Set before the asset is tried, so it is filled in even when the result is false; callers
    // must go by the return value.
    BlackboardComponent = Blackboard;
    // The || skips InitializeBlackboard when the asset is already in use, which is how existing
    // values survive a repeated call.
    return Blackboard->GetBlackboardAsset() == BlackboardAsset ||
           Blackboard->InitializeBlackboard(*BlackboardAsset);
}

void AAIController::SetPerceptionComponent(UAIPerceptionComponent& InPerceptionComponent)
{
    PerceptionComponent = &InPerceptionComponent;
}

FGenericTeamId AAIController::GetGenericTeamId() const
{
    // Null without a pawn, and for a pawn that is no team agent; TeamID answers in both cases.
    const IGenericTeamAgentInterface* PawnTeamAgent = Cast<IGenericTeamAgentInterface>(GetPawn());
    return PawnTeamAgent ? PawnTeamAgent->GetGenericTeamId() : TeamID;
}

EPathFollowingRequestResult::Type AAIController::MoveToLocation(const FVector& Dest, float AcceptanceRadius,
                                                                bool bStopOnOverlap)
{
    return RequestMove(Dest, nullptr, AcceptanceRadius, bStopOnOverlap);
}

EPathFollowingRequestResult::Type AAIController::MoveToActor(AActor* Goal, float AcceptanceRadius,
                                                             bool bStopOnOverlap)
{
    // Refused before RequestMove, so a bad goal does not disturb a move under way.
    if (!IsValid(Goal) || Goal->IsPendingKillPending())
    {
        return EPathFollowingRequestResult::Failed;
    }
    return RequestMove(FVector::ZeroVector, Goal, AcceptanceRadius, bStopOnOverlap);
}

EPathFollowingRequestResult::Type AAIController::RequestMove(const FVector& Dest, AActor* Goal,
                                                             float AcceptanceRadius, bool bStopOnOverlap)
{
    FAIMoveRequest Request;
    Request.GoalLocation = Dest;
    Request.GoalActor = Goal;
    Request.AcceptanceRadius = AcceptanceRadius;
    Request.bStopOnOverlap = bStopOnOverlap;
    FAIRequestID RequestID;
    return PathFollowingComponent->RequestMove(Request, RequestID);
}

void AAIController::StopMovement()
{
    PathFollowingComponent->AbortMove(EPathFollowingResult::Aborted);
    Super::StopMovement();
}

void AAIController::OnUnPossess()
{
    // Aborted ahead of the base class's work, as OnMoveCompleted looks up the pawn for its record.
    PathFollowingComponent->AbortMove(EPathFollowingResult::Aborted);
    Super::OnUnPossess();
}

EPathFollowingStatus::Type AAIController::GetMoveStatus() const
{
    return PathFollowingComponent->GetStatus();
}

FAIRequestID AAIController::GetCurrentMoveRequestID() const
{
    return PathFollowingComponent->GetCurrentRequestId();
}

void AAIController::OnMoveCompleted(FAIRequestID RequestID, EPathFollowingResult::Type Result)
{
    const FString ResultName = StaticEnum<EPathFollowingResult::Type>()->GetNameStringByValue(int64(Result));
    // Recorded before the broadcast, so this entry precedes whatever the listeners log, such as
    // the end of a move they start. Without a pawn the name is empty.
    FEventLog::Get().Record(FName("MoveCompleted"), ResultName,
                            {{"Controller", GetName()},
                             {"Pawn", GetPawn() ? GetPawn()->GetName() : FString()},
                             {"Request", FString::Printf("%u", RequestID.GetID())}});
    ReceiveMoveCompleted.Broadcast(RequestID, TEnumAsByte<EPathFollowingResult::Type>(Result));
}

void AAIController::SetFocalPoint(FVector NewFocus, EAIFocusPriority::Type Priority)
{
    // Replaces the whole slot, so an actor set earlier at this priority is dropped; other
    // priorities keep theirs.
    Focus[Priority] = {nullptr, NewFocus, true};
}

void AAIController::SetFocus(AActor* NewFocus, EAIFocusPriority::Type Priority)
{
    // A null actor leaves the slot without focus, since FindFocus wants a point or a valid actor.
    Focus[Priority] = {NewFocus, FVector::ZeroVector, false};
}

void AAIController::ClearFocus(EAIFocusPriority::Type Priority)
{
    Focus[Priority] = FFocusKnowledge();
}

const AAIController::FFocusKnowledge* AAIController::FindFocus() const
{
    // Runs from Gameplay (1) down to Move (0); the signed index lets the loop end at -1.
    for (int32 Priority = EAIFocusPriority::MAX - 1; Priority >= 0; --Priority)
    {
        // The actor is held weakly, so once it is destroyed its slot counts as empty and a lower
        // priority takes over.
        if (Focus[Priority].bHasPoint || Focus[Priority].Actor.IsValid())
        {
            return &Focus[Priority];
        }
    }
    return nullptr;
}

bool AAIController::GetFocalPoint(FVector& OutFocalPoint) const
{
    const FFocusKnowledge* Found = FindFocus();
    if (!Found)
    {
        return false;
    }
    // Without a point the actor is valid, because FindFocus returned this slot; it can be
    // dereferenced unchecked.
    OutFocalPoint = Found->bHasPoint ? Found->Point : Found->Actor->GetActorLocation();
    return true;
}

AActor* AAIController::GetFocusActor() const
{
    const FFocusKnowledge* Found = FindFocus();
    // A focal point on top gives null even if a lower slot holds an actor.
    return Found ? Found->Actor.Get() : nullptr;
}

void AAIController::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    UpdateControlRotation();
}

void AAIController::UpdateControlRotation()
{
    APawn* ControlledPawn = GetPawn();
    FVector FocalPoint;
    if (!ControlledPawn || !GetFocalPoint(FocalPoint))
    {
        return;
    }
    const FVector Direction = FocalPoint - ControlledPawn->GetActorLocation();
    // Too close to give a direction, so the current rotation stays.
    if (Direction.IsNearlyZero())
    {
        return;
    }
    // Roll is 0 here. A focus at the pawn's height, 100 away in X and 100 in Y, gives yaw 45 and
    // pitch 0.
    SetControlRotation(Direction.Rotation());
    // Reads the rotation back, so the pawn faces what the controller holds and not the raw
    // direction.
    ControlledPawn->FaceRotation(GetControlRotation());
}
