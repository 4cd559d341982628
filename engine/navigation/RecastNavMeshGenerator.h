#pragma once

#include "engine/core/String.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshTiling.h"
#include "engine/navigation/NavigationGeometry.h"

#include <memory>

class dtNavMesh;

struct FDetourNavMeshDeleter
{
    void operator()(dtNavMesh* NavMesh) const;
};
using FDetourNavMeshPtr = std::unique_ptr<dtNavMesh, FDetourNavMeshDeleter>;

// One tile of Detour navigation data, as Detour's allocator made it; no bytes for no tile.
struct FDetourTileData
{
    struct FDeleter
    {
        void operator()(unsigned char* Data) const;
    };
    std::unique_ptr<unsigned char, FDeleter> Bytes;
    int Size = 0;
};

// Builds Detour navigation data with Recast, one tile of FNavMeshTiling at a time, from the geometry within
// the tile's reach: the solids are rasterised whole (their surfaces, and the inside of each, so that no floor
// is found within a solid), the walkable cells are those with the agent's headroom and slope, kept the
// agent's radius off every edge, and only where they lie inside one of the bounds. A tile depends on nothing
// but that geometry and the settings, so a tile built again from the same geometry comes out the same.
class FRecastNavMeshGenerator
{
public:
    // A Detour mesh holds this many tiles at once, each of up to this many polygons: a fixed share of the 22
    // bits that a polygon reference gives to the tile and the polygon, so that tiles come and go one by one
    // in the mesh at their places on the grid without the mesh ever being made anew (4096 tiles of 640
    // cover about 168,000 square metres).
    static constexpr int MaxTiles = 1 << 12;
    static constexpr int MaxPolysPerTile = 1 << 10;

    explicit FRecastNavMeshGenerator(const FNavMeshBuildSettings& InSettings);
    ~FRecastNavMeshGenerator();
    FRecastNavMeshGenerator(const FRecastNavMeshGenerator&) = delete;
    FRecastNavMeshGenerator& operator=(const FRecastNavMeshGenerator&) = delete;

    const FNavMeshTiling& GetTiling() const;
    // A Detour mesh without tiles, for tiles of this generator; null with the reason.
    FDetourNavMeshPtr MakeNavMesh(FString& OutError) const;
    // The tile's data: no bytes when no bounds cover some of its square or nothing in it is walkable, and no
    // bytes with the reason in OutError when Recast or Detour fail.
    FDetourTileData BuildTile(const FNavMeshTile& Tile, const FNavigationGeometry& Geometry,
                              FString& OutError);

private:
    struct FImpl;
    std::unique_ptr<FImpl> Impl;
};
