#pragma once

#include "engine/navigation/NavigationTypes.h"
#include "engine/object/Interface.h"

class UNavigationDataInterface : public UInterface
{
    GENERATED_BODY(UNavigationDataInterface, UInterface)
};

// What can be asked of navigation data about points.
class INavigationDataInterface
{
    GENERATED_IINTERFACE_BODY(UNavigationDataInterface)

public:
    virtual ~INavigationDataInterface() = default;

    // Whether some polygon of the data has a point inside the box of half size Extent (on each axis)
    // around Point; OutLocation is then the nearest such point and its polygon, and is left as it was
    // otherwise. Filter and Querier change nothing here (see FNavigationQueryFilter). It allocates nothing.
    virtual bool ProjectPoint(const FVector& Point, FNavLocation& OutLocation, const FVector& Extent,
                              FSharedConstNavQueryFilter Filter = nullptr,
                              const UObject* Querier = nullptr) const = 0;
};
