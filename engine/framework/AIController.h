#pragma once

#include "engine/ai/AITypes.h"
#include "engine/framework/Controller.h"
#include "engine/framework/GenericTeamAgentInterface.h"
#include "engine/object/Delegate.h"
#include "engine/object/WeakObjectPtr.h"

class UAIPerceptionComponent;
class UBehaviorTree;
class UBlackboardComponent;
class UBlackboardData;
class UBrainComponent;
class UPathFollowingComponent;

// The semicolon keeps the formatter from joining the declaration to what follows.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FAIMoveCompletedSignature, FAIRequestID, RequestID,
                                             TEnumAsByte<EPathFollowingResult::Type>, Result);

// Who decides where an AI looks: what content sets (Gameplay) wins over where a move goes (Move).
namespace EAIFocusPriority
{
enum Type : uint8
{
    Move,
    Gameplay,
    MAX,
};
} // namespace EAIFocusPriority

// The controller of a pawn that an AI drives: its logic runs in its brain component (a behaviour tree), with
// the values the logic uses in its blackboard; it perceives through its perception component (the first
// one registered on it, unless it is given another).
//
// It moves its pawn along navigation paths with its path-following component ("PathFollowingComponent";
// see UPathFollowingComponent for how a move goes and ends). While it has a focus, a focal point or an
// actor, each of its ticks turns the control rotation to face it and the pawn with it, on the axes on which
// the pawn takes the control rotation; without one, neither turns.
//
// As a team agent it answers its pawn's team when the pawn belongs to one, and its own otherwise.
class AAIController : public AController, public IGenericTeamAgentInterface
{
    GENERATED_BODY(AAIController, AController)

public:
    AAIController();

    UBrainComponent* BrainComponent = nullptr;
    UBlackboardComponent* Blackboard = nullptr;
    // Each move that ends, with its request and how it ended.
    FAIMoveCompletedSignature ReceiveMoveCompleted;

    // Walks the pawn to the place, or to the actor wherever it goes. AcceptanceRadius is how far across the
    // goal may stay (negative: the default); with bStopOnOverlap the pawn's radius and the goal actor's
    // count too. A move under way ends Aborted when the new one is taken.
    EPathFollowingRequestResult::Type MoveToLocation(const FVector& Dest, float AcceptanceRadius = -1.0f,
                                                     bool bStopOnOverlap = true);
    EPathFollowingRequestResult::Type MoveToActor(AActor* Goal, float AcceptanceRadius = -1.0f,
                                                  bool bStopOnOverlap = true);
    // The move under way ends Aborted, and the pawn stops at once.
    void StopMovement() override;
    EPathFollowingStatus::Type GetMoveStatus() const;
    // The move under way; none when the pawn is not moving.
    FAIRequestID GetCurrentMoveRequestID() const;
    UPathFollowingComponent* GetPathFollowingComponent() const { return PathFollowingComponent; }
    // Called by the path following as each move ends: records it in the event log ("MoveCompleted") and
    // broadcasts ReceiveMoveCompleted.
    virtual void OnMoveCompleted(FAIRequestID RequestID, EPathFollowingResult::Type Result);

    void SetFocalPoint(FVector NewFocus, EAIFocusPriority::Type Priority = EAIFocusPriority::Gameplay);
    void SetFocus(AActor* NewFocus, EAIFocusPriority::Type Priority = EAIFocusPriority::Gameplay);
    void ClearFocus(EAIFocusPriority::Type Priority);
    // Where the focus of the highest priority is: its actor's location, or its point. False without focus.
    bool GetFocalPoint(FVector& OutFocalPoint) const;
    // The actor of the highest focus, when that focus is an actor.
    AActor* GetFocusActor() const;

    void Tick(float DeltaSeconds) override;

    // Starts the tree (from the next tick) in the brain component, which becomes a new behaviour-tree
    // component when the controller has none, after giving the controller the tree's blackboard through
    // UseBlackboard. False for no tree or a blackboard that cannot be used.
    bool RunBehaviorTree(UBehaviorTree* BTAsset);
    // Makes the blackboard component use the asset, and returns it through BlackboardComponent. The
    // component is the controller's Blackboard, a blackboard component of the controller, or a new one; a
    // component that uses that asset already keeps its values. False, with BlackboardComponent unchanged,
    // for no asset; false for an asset that cannot be used.
    bool UseBlackboard(UBlackboardData* BlackboardAsset, UBlackboardComponent*& BlackboardComponent);

    UBlackboardComponent* GetBlackboardComponent() const { return Blackboard; }
    UBrainComponent* GetBrainComponent() const { return BrainComponent; }
    UAIPerceptionComponent* GetPerceptionComponent() const { return PerceptionComponent; }
    void SetPerceptionComponent(UAIPerceptionComponent& InPerceptionComponent);

    void SetGenericTeamId(const FGenericTeamId& NewTeamID) override { TeamID = NewTeamID; }
    FGenericTeamId GetGenericTeamId() const override;

protected:
    // The move under way ends with the possession.
    void OnUnPossess() override;

private:
    struct FFocusKnowledge
    {
        TWeakObjectPtr<AActor> Actor;
        FVector Point;
        bool bHasPoint = false;
    };

    EPathFollowingRequestResult::Type RequestMove(const FVector& Dest, AActor* Goal, float AcceptanceRadius,
                                                  bool bStopOnOverlap);
    const FFocusKnowledge* FindFocus() const;
    void UpdateControlRotation();

    UAIPerceptionComponent* PerceptionComponent = nullptr;
    UPathFollowingComponent* PathFollowingComponent = nullptr;
    FFocusKnowledge Focus[EAIFocusPriority::MAX];
    FGenericTeamId TeamID = FGenericTeamId::NoTeam;
};
