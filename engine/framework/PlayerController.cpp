#include "engine/framework/PlayerController.h"

#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(APlayerController, "/Script/Engine")

void APlayerController::RegisterReflection(TClassBuilder<APlayerController>& Builder)
{
    Builder.Flags(CLASS_NotPlaceable);
}

APlayerController::APlayerController()
{
    bIsPlayerController = true;
}
