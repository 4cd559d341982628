#include "engine/framework/AIController.h"

#include "engine/ai/AIPerceptionComponent.h"
#include "engine/ai/BehaviorTree.h"
#include "engine/ai/BehaviorTreeComponent.h"
#include "engine/ai/BlackboardComponent.h"
#include "engine/framework/Pawn.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(AAIController, "/Script/AIModule")

void AAIController::RegisterReflection(TClassBuilder<AAIController>& Builder)
{
    Builder.Flags(CLASS_NotPlaceable)
        .Implements<IGenericTeamAgentInterface>()
        .Property("BrainComponent", &AAIController::BrainComponent, UP::BlueprintReadWrite)
        .Property("Blackboard", &AAIController::Blackboard, UP::BlueprintReadOnly)
        .Property("PerceptionComponent", &AAIController::PerceptionComponent, UP::VisibleDefaultsOnly)
        .Function("RunBehaviorTree", &AAIController::RunBehaviorTree, {"BTAsset"}, UF::BlueprintCallable)
        .Function("UseBlackboard", &AAIController::UseBlackboard, {"BlackboardAsset", "BlackboardComponent"},
                  UF::BlueprintCallable)
        .Function("GetBlackboardComponent", &AAIController::GetBlackboardComponent, {}, UF::BlueprintPure)
        .Function("GetBrainComponent", &AAIController::GetBrainComponent, {}, UF::BlueprintPure);
}

bool AAIController::RunBehaviorTree(UBehaviorTree* BTAsset)
{
    if (!BTAsset)
    {
        return false;
    }
    UBlackboardComponent* TreeBlackboard = Blackboard;
    if (BTAsset->BlackboardAsset && !UseBlackboard(BTAsset->BlackboardAsset, TreeBlackboard))
    {
        return false;
    }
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
    BlackboardComponent = Blackboard;
    return Blackboard->GetBlackboardAsset() == BlackboardAsset ||
           Blackboard->InitializeBlackboard(*BlackboardAsset);
}

void AAIController::SetPerceptionComponent(UAIPerceptionComponent& InPerceptionComponent)
{
    PerceptionComponent = &InPerceptionComponent;
}

FGenericTeamId AAIController::GetGenericTeamId() const
{
    const IGenericTeamAgentInterface* PawnTeamAgent = Cast<IGenericTeamAgentInterface>(GetPawn());
    return PawnTeamAgent ? PawnTeamAgent->GetGenericTeamId() : TeamID;
}
