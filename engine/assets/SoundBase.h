#pragma once

#include "engine/object/Object.h"

// A sound asset; headless, what is kept is how long it plays.
class USoundBase : public UObject
{
    GENERATED_BODY(USoundBase, UObject)
public:
    // In seconds.
    float Duration = 0.0f;

    virtual float GetDuration() const { return Duration; }
};

class USoundWave : public USoundBase
{
    GENERATED_BODY(USoundWave, USoundBase)
};
