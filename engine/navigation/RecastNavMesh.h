#pragma once

#include "engine/navigation/NavigationData.h"

#include <memory>

struct FNavMeshBuildSettings;
struct FNavigationGeometry;

// Navigation data as a polygon mesh over the walkable surfaces of the world's static geometry, built with
// Recast for one agent and queried with Detour. It is always built from geometry (Build), never read from
// stored tile bytes. Before its first build, or when a build had nothing walkable, it holds no polygon:
// every point projects nowhere and no path is found.
class ARecastNavMesh : public ANavigationData
{
    GENERATED_BODY(ARecastNavMesh, ANavigationData)

public:
    ARecastNavMesh();
    ~ARecastNavMesh() override;

    // Replaces the mesh by one built from the geometry for the settings' agent. False, with an error in
    // the event log, when Recast or Detour fail; the data then holds no polygon.
    bool Build(const FNavigationGeometry& Geometry, const FNavMeshBuildSettings& Settings);
    // The mesh's polygons, over every tile.
    int32 GetNumPolygons() const;

    bool ProjectPoint(const FVector& Point, FNavLocation& OutLocation, const FVector& Extent,
                      FSharedConstNavQueryFilter Filter = nullptr,
                      const UObject* Querier = nullptr) const override;
    bool FindPath(const FVector& Start, const FVector& End, FNavigationPath& OutPath) const override;
    // Twice the agent's radius across and its height up and down.
    FVector GetDefaultQueryExtent() const override;

private:
    struct FDetourMesh;

    std::unique_ptr<FDetourMesh> Mesh;
    FVector QueryExtent;
};
