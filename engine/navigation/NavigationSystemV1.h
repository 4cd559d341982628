#pragma once

#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshTiling.h"
#include "engine/navigation/NavigationData.h"
#include "engine/navigation/NavigationElementIndex.h"
#include "engine/object/WeakObjectPtr.h"

class ARecastNavMesh;

// A world's navigation: its main navigation data, a Recast mesh built for one agent from the static
// geometry inside the world's navigation bounds volumes.
//
// The world builds it once its actors are in place and before they begin play (Build), and brings it up to
// date when a streamed level enters or leaves play (RebuildDirtyAreas). In between, primitive components tell
// it where they came, went or changed, and it keeps what the mesh is built from in an index of its own; a
// rebuild then costs what changed, not what the world holds. A world without bounds volumes has a navigation
// system without data: GetMainNavData is null and nothing is navigable; that is no error, and nothing is
// logged for it.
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

    // Builds the main navigation data anew from what is in play now: every component of every actor in play
    // is looked at again, and every tile over a bounds volume is built. The data is made with the first
    // bounds volume and destroyed when none is left. Bounds over more tiles than a mesh holds leave it
    // without polygons, with an error in the event log.
    void Build();
    // Brings the main navigation data up to what is in play now at the cost of what changed since the last
    // build: only the tiles that reach where geometry or bounds came, went or changed are built again, every
    // other tile stays as it is, and the result is the one Build would give. New settings build it all anew.
    // Nothing when nothing changed.
    void RebuildDirtyAreas();

    // What primitive components tell the navigation as they register, change their place, shape or collision,
    // and unregister. A component keeps its mobility while it is registered.
    void UpdateNavigationElement(const UPrimitiveComponent& Component);
    void RemoveNavigationElement(const UPrimitiveComponent& Component);

private:
    // Every tile over the bounds the index holds, from scratch.
    void BuildAllTiles();
    // The tiles that the changed elements reach, of those over the bounds now or at the last build.
    TArray<FNavMeshTile> GetDirtyTiles(const TArray<FBox>& Bounds, const FNavMeshTiling& Tiling) const;
    void ForgetChangesWithoutData();
    ARecastNavMesh* FindOrSpawnNavMesh();
    void DestroyNavData();

    TWeakObjectPtr<ANavigationData> MainNavData;
    FNavigationElementIndex Elements;
    // The elements as they were and as they are, for each change since the last build.
    TArray<FNavigationElement> Changes;
    // The bounds the mesh was last built over.
    TArray<FBox> BuiltBounds;
    // The last build covered too many tiles and built none.
    bool bNeedsFullBuild = false;
};
