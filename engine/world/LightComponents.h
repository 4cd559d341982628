#pragma once

#include "engine/core/Color.h"
#include "engine/world/SceneComponent.h"

// A light at its place. Headless, what is kept is its colour and intensity (and, as for every scene
// component, its visibility).
class ULightComponent : public USceneComponent
{
    GENERATED_BODY(ULightComponent, USceneComponent)

public:
    float Intensity = 5000.0f;
    // 8-bit, as the colour is stored once converted.
    FColor LightColor = FColor::White;

    // With bSRGB the colour channels are sRGB-encoded as they are stored.
    void SetLightColor(FLinearColor NewLightColor, bool bSRGB = true);
    FLinearColor GetLightColor() const { return FLinearColor(LightColor); }
    void SetIntensity(float NewIntensity) { Intensity = NewIntensity; }
};

class UPointLightComponent : public ULightComponent
{
    GENERATED_BODY(UPointLightComponent, ULightComponent)
};

class USpotLightComponent : public UPointLightComponent
{
    GENERATED_BODY(USpotLightComponent, UPointLightComponent)
};

class URectLightComponent : public ULightComponent
{
    GENERATED_BODY(URectLightComponent, ULightComponent)
};
