/*
 * Keeps a record of running shakes by name between two script-callable methods. ApplyShake looks
 * the name up in the map that content fills, has the camera manager play that class and stores the
 * returned instance; RemoveShake finds the instance under the same name, stops it and drops the
 * entry.
 */
#include "game/framework/BQ_00PlayerController.h"

#include "engine/framework/PlayerCameraManager.h"
#include "engine/object/Reflection.h"
#include "game/BQ_00.h"

IMPLEMENT_CLASS(ABQ_00PlayerController, BQ_00_PACKAGE)

void ABQ_00PlayerController::RegisterReflection(TClassBuilder<ABQ_00PlayerController>& Builder)
{
    Builder.Flags(CLASS_NotPlaceable)
        .Property("mapShakes", &ABQ_00PlayerController::mapShakes, UP::EditAnywhere)
        .Function("ApplyShake", &ABQ_00PlayerController::ApplyShake, {"shakeName"}, UF::BlueprintCallable)
        .Function("RemoveShake", &ABQ_00PlayerController::RemoveShake, {"shakeName"}, UF::BlueprintCallable);
}

void ABQ_00PlayerController::ApplyShake(FName shakeName)
{
    const TSubclassOf<UCameraShake>* ShakeClass = mapShakes.Find(shakeName);
    // Find gives null for a name that content did not register; such a name, or a missing camera
    // manager, leaves activeShakes as it was.
    if (!ShakeClass || !PlayerCameraManager)
    {
        return;
    }
    activeShakes.Add(shakeName, PlayerCameraManager->PlayCameraShake(*ShakeClass, 1.0f,
                                                                     ECameraAnimPlaySpace::CameraLocal,
                                                                     FRotator(0.0f, 0.0f, 0.0f)));
}

void ABQ_00PlayerController::RemoveShake(FName shakeName)
{
    const TWeakObjectPtr<UCameraShake>* Shake = activeShakes.Find(shakeName);
    if (!Shake || !PlayerCameraManager)
    {
        return;
    }
    PlayerCameraManager->StopCameraShake(Shake->Get(), true);
    activeShakes.Remove(shakeName);
}
