#pragma once

#include "engine/framework/HUD.h"

class UTexture2D;

// The game's HUD. It loads the crosshair texture once per engine start and keeps it; drawing is the base
// drawing (content's ReceiveDrawHUD) alone, the crosshair is not shown.
class ABQ_00HUD : public AHUD
{
    GENERATED_BODY(ABQ_00HUD, AHUD)

    // The finder's texture; none when it could not be loaded.
    UTexture2D* crosshairTexture = nullptr;

public:
    ABQ_00HUD();

    UTexture2D* GetCrosshairTexture() const { return crosshairTexture; }
};
