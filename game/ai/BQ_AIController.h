#pragma once

#include "engine/framework/AIController.h"
#include "game/ai/AIOrder.h"

class UBehaviorTree;
class UBlackboardComponent;
class UBlackboardData;

// The robots' AI controller: runs the robot's behaviour tree and blackboard once it possesses the robot,
// keeps the robot's order queue, whose front entry is the current order, and stops the robot when it dies.
class ABQ_AIController : public AAIController
{
    GENERATED_BODY(ABQ_AIController, AAIController)

public:
    // Inserts the order, merges it into an order of the same type, or drops it: an order of the same type
    // already queued drops it unless _isPriorityOverExistingOrder; then _isReplacing overwrites the first
    // such order in place; otherwise it goes to the front (_isPriority) or the back.
    void GiveOrder(FAIOrder _order, bool _isPriority, bool _isReplacing, bool _isPriorityOverExistingOrder);
    // A copy of the front order; the default order when the queue is empty.
    FAIOrder GetCurrentOrder() const;
    bool HasOrder() const;
    void RemoveCurrentOrder();
    // The other orders keep their relative order.
    void RemoveOrdersOfType(TEnumAsByte<EAIOrderType> _typeToRemove);
    // The front order takes every field of _order, its type included; an empty queue stays empty.
    void ReplaceCurrentOrder(FAIOrder _order);
    // Removes the orders marked deletedWhenPlayerIsSpotted; the others keep their relative order.
    void ClearOrders();

    // The robot's death: its movement stops and its behaviour logic stops for good. The queue keeps its
    // orders.
    void OnPawnDeath();

protected:
    UBlackboardData* GetBB() const;
    UBehaviorTree* GetBT() const;
    UBlackboardComponent* GetBlackboard() const;

    // After the base possession: runs BTAsset, then has BBAsset's blackboard component kept in currentBB.
    void OnPossess(APawn* InPawn) override;

    UBehaviorTree* BTAsset = nullptr;
    UBlackboardData* BBAsset = nullptr;
    UBlackboardComponent* currentBB = nullptr;

private:
    // The first order of that type counted from the front, or null.
    FAIOrder* FindFirstOrderOfType(TEnumAsByte<EAIOrderType> Type);

    TArray<FAIOrder> orders;
};
