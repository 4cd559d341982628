#pragma once

#include "engine/framework/CameraShake.h"
#include "engine/framework/PlayerController.h"

// The game's player controller: camera shakes played and stopped by name.
class ABQ_00PlayerController : public APlayerController
{
    GENERATED_BODY(ABQ_00PlayerController, APlayerController)

    // The instance last started under each name; the camera manager owns it and lets go of it when it ends.
    TMap<FName, TWeakObjectPtr<UCameraShake>> activeShakes;

public:
    // The shakes that can be played by name; filled by content.
    TMap<FName, TSubclassOf<UCameraShake>> mapShakes;

    // Plays the shake class registered under the name and remembers the instance under it.
    void ApplyShake(FName shakeName);
    // Stops, at once, the instance last started under the name, and forgets it.
    void RemoveShake(FName shakeName);
};
