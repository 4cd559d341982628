#pragma once

#include "engine/framework/Controller.h"

// The controller of the player.
class APlayerController : public AController
{
    GENERATED_BODY(APlayerController, AController)

public:
    APlayerController();
};
