#pragma once

#include "engine/object/Object.h"

// A particle effect asset; headless, what is kept is how long one burst of it runs.
class UParticleSystem : public UObject
{
    GENERATED_BODY(UParticleSystem, UObject)
public:
    // In seconds; an effect of 0 seconds completes on its first frame.
    float Duration = 0.0f;
};
