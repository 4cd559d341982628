#include "engine/framework/AIController.h"

#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(AAIController, "/Script/AIModule")

void AAIController::RegisterReflection(TClassBuilder<AAIController>& Builder)
{
    Builder.Flags(CLASS_NotPlaceable);
}
