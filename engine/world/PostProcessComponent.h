#pragma once

#include "engine/world/PostProcessSettings.h"
#include "engine/world/SceneComponent.h"

// Post-processing placed in the world: while enabled, its settings apply everywhere when unbound, otherwise
// inside the shape it is attached to.
class UPostProcessComponent : public USceneComponent
{
    GENERATED_BODY(UPostProcessComponent, USceneComponent)

public:
    bool bEnabled = true;
    bool bUnbound = true;
    // 0: no effect, 1: full effect.
    float BlendWeight = 1.0f;
    FPostProcessSettings Settings;
};
