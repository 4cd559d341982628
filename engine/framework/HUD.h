#pragma once

#include "engine/world/Actor.h"

class APlayerController;
class UCanvas;

// What a player controller shows over the view, drawn every frame on its canvas while bShowHUD is set.
class AHUD : public AActor
{
    GENERATED_BODY(AHUD, AActor)

public:
    // The controller that spawned it.
    APlayerController* PlayerOwner = nullptr;
    bool bShowHUD = true;
    UCanvas* Canvas = nullptr;

    // The drawing of a frame: DrawHUD on the canvas, while the HUD is shown.
    void PostRender();
    // Raises ReceiveDrawHUD with the canvas's size; subclasses draw after it.
    virtual void DrawHUD();
    // Content implements it to draw.
    void ReceiveDrawHUD(int32 SizeX, int32 SizeY);

    void PostInitializeComponents() override;
};
