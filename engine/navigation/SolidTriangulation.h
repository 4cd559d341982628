#pragma once

#include "engine/navigation/NavigationGeometry.h"

// The surface of a solid of the navigation geometry as triangles in world space, three vertex indices
// each, in no particular winding. Boxes are exact; spheres and capsules are closed polyhedra whose
// vertices lie on the true surface.
struct FSolidTriangles
{
    TArray<FVector> Vertices;
    TArray<int32> Indices;

    static FSolidTriangles Triangulate(const FNavigationGeometry::FSolid& Solid);
};
