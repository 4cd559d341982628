#pragma once

#include "engine/core/String.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavigationGeometry.h"

#include <memory>

class dtNavMesh;

struct FDetourNavMeshDeleter
{
    void operator()(dtNavMesh* NavMesh) const;
};
using FDetourNavMeshPtr = std::unique_ptr<dtNavMesh, FDetourNavMeshDeleter>;

// Builds Detour navigation data with Recast, tile by tile over the bounds: the solids are rasterised
// whole (their surfaces, and the inside of each, so that no floor is found within a solid), the walkable
// cells are those with the agent's headroom and slope, kept the agent's radius off every edge, and only
// where they lie inside one of the bounds.
class FRecastNavMeshGenerator
{
public:
    FRecastNavMeshGenerator(const FNavigationGeometry& InGeometry, const FNavMeshBuildSettings& InSettings);
    ~FRecastNavMeshGenerator();
    FRecastNavMeshGenerator(const FRecastNavMeshGenerator&) = delete;
    FRecastNavMeshGenerator& operator=(const FRecastNavMeshGenerator&) = delete;

    // The mesh, or null with the reason. A mesh without any walkable place has no tile.
    FDetourNavMeshPtr Generate(FString& OutError);

private:
    struct FImpl;
    std::unique_ptr<FImpl> Impl;
};
