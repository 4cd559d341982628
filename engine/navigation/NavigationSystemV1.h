#pragma once

#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavigationData.h"
#include "engine/object/WeakObjectPtr.h"

// A world's navigation: its main navigation data, a Recast mesh built for one agent from the static
// geometry inside the world's navigation bounds volumes.
//
// The world builds it once its actors are in place and before they begin play. A world without bounds
// volumes has a navigation system without data: GetMainNavData is null and nothing is navigable; that is
// no error, and nothing is logged for it.
class UNavigationSystemV1 : public UObject
{
    GENERATED_BODY(UNavigationSystemV1, UObject)

public:
    // How the mesh is built; the map loader gives it the project's settings.
    FNavMeshBuildSettings BuildSettings;

    // The world's navigation system; null for an object in no world.
    static UNavigationSystemV1* GetNavigationSystem(const UObject* WorldContextObject);

    // Null while the world has no bounds volume in play.
    ANavigationData* GetMainNavData() const { return MainNavData.Get(); }

    // Builds the main navigation data anew from what is in play now: the bounds volumes and the static
    // geometry. The data is made with the first bounds volume and destroyed when none is left.
    void Build();

private:
    TWeakObjectPtr<ANavigationData> MainNavData;
};
