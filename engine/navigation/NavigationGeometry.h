#pragma once

#include "engine/core/Array.h"
#include "engine/core/Box.h"
#include "engine/core/Transform.h"
#include "engine/physics/CollisionTypes.h"

// What a tile of a navigation mesh is built from, in world space: the solids of the static geometry that
// block agents and the boxes of the bounds volumes that the mesh covers.
struct FNavigationGeometry
{
    // A box, sphere or capsule at its place: its centre and rotation in ShapeTransform.
    struct FSolid
    {
        FCollisionShape Shape;
        FTransform ShapeTransform;
    };

    TArray<FSolid> Solids;
    TArray<FBox> Bounds;

    // Puts the solids in an order that depends on nothing but the solids themselves: Recast's result may
    // depend on the order it rasterises them in, and a tile must come out the same however its geometry
    // was found.
    void SortSolids();
};
