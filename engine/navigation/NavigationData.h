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
};
