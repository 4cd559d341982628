#pragma once

#include "engine/framework/Controller.h"
#include "engine/framework/GenericTeamAgentInterface.h"

class UAIPerceptionComponent;
class UBehaviorTree;
class UBlackboardComponent;
class UBlackboardData;
class UBrainComponent;

// The controller of a pawn that an AI drives: its logic runs in its brain component (a behaviour tree), with
// the values the logic uses in its blackboard; it perceives through its perception component (the first
// one registered on it, unless it is given another).
//
// As a team agent it answers its pawn's team when the pawn belongs to one, and its own otherwise.
class AAIController : public AController, public IGenericTeamAgentInterface
{
    GENERATED_BODY(AAIController, AController)

public:
    UBrainComponent* BrainComponent = nullptr;
    UBlackboardComponent* Blackboard = nullptr;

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

private:
    UAIPerceptionComponent* PerceptionComponent = nullptr;
    FGenericTeamId TeamID = FGenericTeamId::NoTeam;
};
