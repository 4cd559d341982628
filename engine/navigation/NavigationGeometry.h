#pragma once

#include "engine/core/Array.h"
#include "engine/core/Box.h"
#include "engine/core/Transform.h"
#include "engine/physics/CollisionTypes.h"

class UWorld;

// What a navigation mesh is built from, in world space: the solids of the static geometry that block
// agents and the boxes of the bounds volumes that the mesh covers.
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

    // What is in play in the world now: the bounds of its navigation bounds volumes, and every registered
    // primitive of static mobility that takes part in queries, blocks pawns and has a shape.
    static FNavigationGeometry Gather(const UWorld& World);
};
