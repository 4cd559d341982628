#pragma once

#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshTiling.h"
#include "engine/navigation/NavigationData.h"

#include <memory>

class FNavigationElementIndex;

// Navigation data as a polygon mesh over the walkable surfaces of the world's static geometry, built with
// Recast for one agent, tile by tile on the grid of FNavMeshTiling, and queried with Detour. It is always
// built from geometry, never read from stored tile bytes. Before its first build, or where a build had
// nothing walkable, it holds no polygon: points there project nowhere and no path leads there.
class ARecastNavMesh : public ANavigationData
{
    GENERATED_BODY(ARecastNavMesh, ANavigationData)

public:
    ARecastNavMesh();
    ~ARecastNavMesh() override;

    // Replaces the mesh by one for the settings' agent with the tiles Tiles, each built from the elements
    // within its reach. False when a tile failed (see RebuildTiles).
    bool Build(const TArray<FNavMeshTile>& Tiles, const FNavigationElementIndex& Elements,
               const FNavMeshBuildSettings& Settings);
    // Builds those tiles again from the elements within their reach and leaves every other tile as it is: a
    // tile that no bounds cover, or with nothing walkable, is taken out. The result is the one a Build over
    // the same elements gives, polygon for polygon and path for path. False, with an error in the event log
    // naming the tile, for each tile that Recast or Detour fail on; that tile then holds no polygon.
    bool RebuildTiles(const TArray<FNavMeshTile>& Tiles, const FNavigationElementIndex& Elements);
    // What the mesh was built for; a mesh never built has the default settings.
    const FNavMeshBuildSettings& GetBuildSettings() const { return BuildSettings; }
    // The mesh's polygons, over every tile, and its tiles that hold some.
    int32 GetNumPolygons() const;
    int32 GetNumTiles() const;

    bool ProjectPoint(const FVector& Point, FNavLocation& OutLocation, const FVector& Extent,
                      FSharedConstNavQueryFilter Filter = nullptr,
                      const UObject* Querier = nullptr) const override;
    bool FindPath(const FVector& Start, const FVector& End, FNavigationPath& OutPath) const override;
    // Twice the agent's radius across and its height up and down.
    FVector GetDefaultQueryExtent() const override;
    uint32 GetRebuildCount() const override { return RebuildCount; }
    bool WasRebuiltAlong(const TArray<FVector>& Points, int32 FirstPoint, uint32 SinceRebuild) const override;

private:
    struct FDetourMesh;

    // Builds the tiles at the rebuild count as it is now.
    bool BuildTiles(const TArray<FNavMeshTile>& Tiles, const FNavigationElementIndex& Elements);
    // Builds the tile from the elements within its reach and puts it in place of the one there; false with
    // an error logged when it fails.
    bool RebuildTile(const FNavMeshTile& Tile, const FNavigationElementIndex& Elements);
    // Calls Function with the header of every tile the mesh holds.
    template <class FFunction> void ForEachTile(FFunction&& Function) const;
    // Puts the links of the tiles and of their neighbours in their one order (DetourLinkOrder).
    void SortLinksAround(const TArray<FNavMeshTile>& Tiles) const;

    std::unique_ptr<FDetourMesh> Mesh;
    FNavMeshBuildSettings BuildSettings;
    FVector QueryExtent;
    uint32 RebuildCount = 0;
};
