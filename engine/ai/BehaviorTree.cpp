/*
 * Registers the behaviour tree asset with reflection; the blackboard is its one reflected
 * property.
 */
#include "engine/ai/BehaviorTree.h"

#include "engine/ai/BlackboardData.h"
#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(UBehaviorTree, "/Script/AIModule")

void UBehaviorTree::RegisterReflection(TClassBuilder<UBehaviorTree>& Builder)
{
    Builder.Property("BlackboardAsset", &UBehaviorTree::BlackboardAsset, UP::EditAnywhere);
}
