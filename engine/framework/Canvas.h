#pragma once

#include "engine/object/Object.h"

// The surface a HUD draws on. Headless, the view is a fixed 1920 by 1080 pixels and nothing is drawn.
class UCanvas : public UObject
{
    GENERATED_BODY(UCanvas, UObject)

public:
    // The drawable area, in pixels.
    float ClipX = 1920.0f;
    float ClipY = 1080.0f;
    // The view's size, in pixels.
    int32 SizeX = 1920;
    int32 SizeY = 1080;
};
