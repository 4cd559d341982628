#pragma once

#include "engine/navigation/NavigationDataInterface.h"
#include "engine/world/Actor.h"

// Navigation data of a world, held by its navigation system: what answers where an agent can stand and
// which way it can walk.
class ANavigationData : public AActor, public INavigationDataInterface
{
    GENERATED_BODY(ANavigationData, AActor)

public:
    // The way from Start to End over the data, each end first taken to the nearest point of the data in
    // the box of GetDefaultQueryExtent around it. False, with OutPath empty, when either end has no such
    // point; when the end's point cannot be reached, the path ends as near to it as it can (bIsPartial).
    virtual bool FindPath(const FVector& Start, const FVector& End, FNavigationPath& OutPath) const = 0;
    // Half the size, on each axis, of the box in which a query looks for the data around a point.
    virtual FVector GetDefaultQueryExtent() const = 0;
    // How many times some of the data was built again: a path found at one count can ask later whether the
    // data under it has changed since.
    virtual uint32 GetRebuildCount() const = 0;
    // Whether some of the data under the way through the points from FirstPoint on (at any height) was built
    // again after the count SinceRebuild.
    virtual bool WasRebuiltAlong(const TArray<FVector>& Points, int32 FirstPoint,
                                 uint32 SinceRebuild) const = 0;
};
