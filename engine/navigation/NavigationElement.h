#pragma once

#include "engine/navigation/NavigationGeometry.h"

class UPrimitiveComponent;

// What one component gives the navigation mesh, with the world box it covers: a solid that agents walk on and
// around, or the box of a navigation bounds volume.
struct FNavigationElement
{
    enum class EKind : uint8
    {
        Solid,
        Bounds,
    };

    EKind Kind = EKind::Solid;
    // Of a solid only.
    FNavigationGeometry::FSolid Solid;
    // A solid's: that of its surface as it is triangulated for Recast; a bounds volume's: its box.
    FBox Box;

    // The component's element as it is now; false for a component the mesh is not built from. Solids are the
    // registered primitives of static mobility that take part in queries, block pawns and have a shape;
    // bounds are the registered brush of a navigation bounds volume.
    static bool Describe(const UPrimitiveComponent& Component, FNavigationElement& Out);

    bool operator==(const FNavigationElement& Other) const;
};
