#pragma once

#include "engine/object/Object.h"

// An image asset; headless, only its size is kept.
class UTexture : public UObject
{
    GENERATED_BODY(UTexture, UObject)
public:
    // The size at which the texture is drawn, in pixels.
    virtual float GetSurfaceWidth() const { return 0.0f; }
    virtual float GetSurfaceHeight() const { return 0.0f; }
};

class UTexture2D : public UTexture
{
    GENERATED_BODY(UTexture2D, UTexture)
public:
    int32 SizeX = 0;
    int32 SizeY = 0;

    int32 GetSizeX() const { return SizeX; }
    int32 GetSizeY() const { return SizeY; }
    float GetSurfaceWidth() const override { return float(SizeX); }
    float GetSurfaceHeight() const override { return float(SizeY); }
};
