#include "engine/navigation/NavigationGeometry.h"

#include <tuple>

namespace
{
// Solids with equal keys have the same triangles: the shape at the same place, turned the same way.
auto GetSortKey(const FNavigationGeometry::FSolid& Solid)
{
    const FVector& Location = Solid.ShapeTransform.GetLocation();
    const FQuat& Rotation = Solid.ShapeTransform.GetRotation();
    const FVector& Extent = Solid.Shape.Extent;
    return std::make_tuple(Location.X, Location.Y, Location.Z, Rotation.X, Rotation.Y, Rotation.Z, Rotation.W,
                           int(Solid.Shape.ShapeType), Extent.X, Extent.Y, Extent.Z);
}
} // namespace

void FNavigationGeometry::SortSolids()
{
    Solids.Sort([](const FSolid& A, const FSolid& B) { return GetSortKey(A) < GetSortKey(B); });
}
