/*
 * Keeps a robot's orders in one array, with the current order at index 0, and starts the robot's
 * behaviour tree and blackboard at possession. GiveOrder weighs a new order against those already
 * queued, with the help of the private search by type. The remaining order methods read, replace
 * or remove entries, and on an empty array they change nothing. No order leaves the array by
 * itself: that takes a call.
 */
#include "game/ai/BQ_AIController.h"

#include "engine/ai/BehaviorTree.h"
#include "engine/ai/BlackboardComponent.h"
#include "engine/ai/BlackboardData.h"
#include "engine/ai/BrainComponent.h"
#include "engine/object/Reflection.h"
#include "game/BQ_00.h"

IMPLEMENT_CLASS(ABQ_AIController, BQ_00_PACKAGE)

void ABQ_AIController::RegisterReflection(TClassBuilder<ABQ_AIController>& Builder)
{
    Builder.Property("BTAsset", &ABQ_AIController::BTAsset, UP::EditAnywhere | UP::Protected)
        .Property("BBAsset", &ABQ_AIController::BBAsset, UP::EditAnywhere | UP::Protected)
        .Property("currentBB", &ABQ_AIController::currentBB, UP::Protected)
        .Function("GiveOrder", &ABQ_AIController::GiveOrder,
                  {"_order", "_isPriority", "_isReplacing", "_isPriorityOverExistingOrder"},
                  UF::BlueprintCallable | FUNC_Final)
        .Function("GetCurrentOrder", &ABQ_AIController::GetCurrentOrder, {},
                  UF::BlueprintCallable | FUNC_Final)
        .Function("HasOrder", &ABQ_AIController::HasOrder, {}, UF::BlueprintCallable | FUNC_Final)
        .Function("RemoveCurrentOrder", &ABQ_AIController::RemoveCurrentOrder, {},
                  UF::BlueprintCallable | FUNC_Final)
        .Function("RemoveOrdersOfType", &ABQ_AIController::RemoveOrdersOfType, {"_typeToRemove"},
                  UF::BlueprintCallable | FUNC_Final)
        .Function("ReplaceCurrentOrder", &ABQ_AIController::ReplaceCurrentOrder, {"_order"},
                  UF::BlueprintCallable | FUNC_Final)
        .Function("ClearOrders", &ABQ_AIController::ClearOrders, {}, UF::BlueprintCallable | FUNC_Final)
        .Function("GetBB", &ABQ_AIController::GetBB, {}, UF::BlueprintCallable | UF::Protected | FUNC_Final)
        .Function("GetBT", &ABQ_AIController::GetBT, {}, UF::BlueprintCallable | UF::Protected | FUNC_Final)
        .Function("GetBlackboard", &ABQ_AIController::GetBlackboard, {},
                  UF::BlueprintCallable | UF::Protected | FUNC_Final);
}

void ABQ_AIController::OnPossess(APawn* InPawn)
{
    Super::OnPossess(InPawn);
    if (BTAsset)
    {
        RunBehaviorTree(BTAsset);
    }
    if (BBAsset)
    {
        // Without a BBAsset this is skipped and currentBB keeps its earlier value, null at first,
        // which GetBlackboard then returns.
        UseBlackboard(BBAsset, currentBB);
    }
}

void ABQ_AIController::GiveOrder(FAIOrder _order, bool _isPriority, bool _isReplacing,
                                 bool _isPriorityOverExistingOrder)
{
    // The pointer leads into the array's own storage, so it holds only until the array changes;
    // its last use comes before the insertions below.
    FAIOrder* SameType = FindFirstOrderOfType(_order.type);
    if (SameType && !_isPriorityOverExistingOrder)
    {
        return;
    }
    // With types A, B, B queued, a replacing order of type B overwrites index 1 and leaves index 2
    // alone. _isPriority is not consulted, so the new order takes over the old one's place.
    if (SameType && _isReplacing)
    {
        *SameType = std::move(_order);
        return;
    }
    // An order of the same type may still be queued here, so the array can hold several orders of
    // one type.
    if (_isPriority)
    {
        orders.Insert(std::move(_order), 0);
    }
    else
    {
        orders.Add(std::move(_order));
    }
}

FAIOrder ABQ_AIController::GetCurrentOrder() const
{
    return orders.IsEmpty() ? FAIOrder() : orders[0];
}

bool ABQ_AIController::HasOrder() const
{
    return !orders.IsEmpty();
}

void ABQ_AIController::RemoveCurrentOrder()
{
    if (!orders.IsEmpty())
    {
        orders.RemoveAt(0);
    }
}

void ABQ_AIController::RemoveOrdersOfType(TEnumAsByte<EAIOrderType> _typeToRemove)
{
    // The front entry is tested too, so the current order can change.
    orders.RemoveAll([_typeToRemove](const FAIOrder& Order) { return Order.type == _typeToRemove; });
}

void ABQ_AIController::ReplaceCurrentOrder(FAIOrder _order)
{
    if (!orders.IsEmpty())
    {
        orders[0] = std::move(_order);
    }
}

void ABQ_AIController::ClearOrders()
{
    // Unmarked orders stay, so HasOrder may still return true afterwards.
    orders.RemoveAll([](const FAIOrder& Order) { return Order.deletedWhenPlayerIsSpotted; });
}

void ABQ_AIController::OnPawnDeath()
{
    StopMovement();
    if (IsValid(BrainComponent))
    {
        BrainComponent->StopLogic("isDead");
    }
}

UBlackboardData* ABQ_AIController::GetBB() const
{
    return BBAsset;
}

UBehaviorTree* ABQ_AIController::GetBT() const
{
    return BTAsset;
}

UBlackboardComponent* ABQ_AIController::GetBlackboard() const
{
    return currentBB;
}

FAIOrder* ABQ_AIController::FindFirstOrderOfType(TEnumAsByte<EAIOrderType> Type)
{
    return orders.FindByPredicate([Type](const FAIOrder& Order) { return Order.type == Type; });
}
