#pragma once

#include "engine/core/Array.h"
#include "engine/object/ScriptStruct.h"

class UObject;

// An object that post-processing blends in (a material, for instance), with its weight from 0 to 1.
struct FWeightedBlendable
{
    GENERATED_STRUCT_BODY(FWeightedBlendable)

    float Weight = 1.0f;
    UObject* Object = nullptr;

    bool operator==(const FWeightedBlendable& Other) const = default;
};

struct FWeightedBlendables
{
    GENERATED_STRUCT_BODY(FWeightedBlendables)

    // In blending order.
    TArray<FWeightedBlendable> Array;
};

// What a camera or a post-process component applies to the view. Headless, only the blendables are kept.
struct FPostProcessSettings
{
    GENERATED_STRUCT_BODY(FPostProcessSettings)

    FWeightedBlendables WeightedBlendables;

    // Sets the weight of the first entry that holds the object, or appends one; nothing for no object.
    void AddBlendable(UObject* InBlendableObject, float InWeight);
    // Removes every entry that holds the object, keeping the others in order; nothing for no object.
    void RemoveBlendable(UObject* InBlendableObject);
};
