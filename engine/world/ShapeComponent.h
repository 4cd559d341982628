#pragma once

#include "engine/world/PrimitiveComponent.h"

// A primitive whose collision is a simple shape of its own (sphere, box, capsule), hidden in game. Its
// default profile is "OverlapAllDynamic": it overlaps everything and blocks nothing.
class UShapeComponent : public UPrimitiveComponent
{
    GENERATED_BODY(UShapeComponent, UPrimitiveComponent)

public:
    UShapeComponent();

protected:
    // Radii take the smallest of the world scale's axes, as a scaled sphere stays round.
    float GetShapeScale() const { return GetComponentScale().GetAbs().GetMin(); }
};
