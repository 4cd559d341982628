#pragma once

#include "engine/core/Array.h"
#include "engine/core/Vector.h"

#include <memory>

// A polygon of navigation data; INVALID_NAVNODEREF is none.
using NavNodeRef = uint64;
inline constexpr NavNodeRef INVALID_NAVNODEREF = 0;

// A point on navigation data and the polygon it lies on.
struct FNavLocation
{
    FVector Location;
    NavNodeRef NodeRef = INVALID_NAVNODEREF;

    FNavLocation() = default;
    explicit FNavLocation(const FVector& InLocation, NavNodeRef InNodeRef = INVALID_NAVNODEREF)
        : Location(InLocation), NodeRef(InNodeRef)
    {
    }

    bool HasNodeRef() const { return NodeRef != INVALID_NAVNODEREF; }
};

// What a query may cross. The navigation here has one kind of area at one cost, so no filter is made and
// every query takes the whole mesh.
class FNavigationQueryFilter;
using FSharedConstNavQueryFilter = std::shared_ptr<const FNavigationQueryFilter>;

// A way along navigation data: its points from the start to the end, on the navigation surface.
struct FNavigationPath
{
    TArray<FVector> PathPoints;
    // The end could not be reached: the path ends at the reachable point nearest to it.
    bool bIsPartial = false;
};
