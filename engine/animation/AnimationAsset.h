#pragma once

#include "engine/object/Object.h"

// Something a skeletal mesh can play; headless, what is kept is how long it plays.
class UAnimationAsset : public UObject
{
    GENERATED_BODY(UAnimationAsset, UObject)
public:
    // In seconds, at play rate 1.
    virtual float GetPlayLength() const { return 0.0f; }
};

// An animation with a length of its own.
class UAnimSequenceBase : public UAnimationAsset
{
    GENERATED_BODY(UAnimSequenceBase, UAnimationAsset)
public:
    // Content writes it as "Length".
    float SequenceLength = 0.0f;

    float GetPlayLength() const override { return SequenceLength; }
};

// A plain animation, as played by a single-node mesh.
class UAnimSequence : public UAnimSequenceBase
{
    GENERATED_BODY(UAnimSequence, UAnimSequenceBase)
};
