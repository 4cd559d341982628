#pragma once

#include "engine/core/Array.h"
#include "engine/core/Box.h"
#include "engine/navigation/NavMeshBuildSettings.h"

#include <compare>

// A tile of a navigation mesh by its place on the grid of tiles: X counts along the world's X, Y along its Y.
struct FNavMeshTile
{
    int32 X = 0;
    int32 Y = 0;

    // Row by row: Y first.
    auto operator<=>(const FNavMeshTile& Other) const { return Y != Other.Y ? Y <=> Other.Y : X <=> Other.X; }
    bool operator==(const FNavMeshTile& Other) const = default;
    // One number for the place, for hashing.
    uint64 GetKey() const { return (uint64(uint32(X)) << 32) | uint64(uint32(Y)); }
};

// The tiles from Min to Max, both included; none when Max lies below Min on an axis.
struct FNavMeshTileRect
{
    FNavMeshTile Min;
    FNavMeshTile Max{-1, -1};

    bool IsEmpty() const { return Max.X < Min.X || Max.Y < Min.Y; }
    int64 Num() const { return IsEmpty() ? 0 : int64(Max.X - Min.X + 1) * int64(Max.Y - Min.Y + 1); }
    FNavMeshTileRect Intersect(const FNavMeshTileRect& Other) const;
    // Adds every tile of the rectangle, row by row.
    void AppendTo(TArray<FNavMeshTile>& Tiles) const;
    // Calls Function with every tile of the rectangle, row by row.
    template <class FFunction> void ForEach(FFunction&& Function) const
    {
        for (int32 Y = Min.Y; Y <= Max.Y; ++Y)
        {
            for (int32 X = Min.X; X <= Max.X; ++X)
            {
                Function(FNavMeshTile{X, Y});
            }
        }
    }
};

// Sorts the tiles (row by row) and leaves each once.
void SortUniqueTiles(TArray<FNavMeshTile>& Tiles);

// Where the tiles of a navigation mesh lie: squares of a whole number of cells counted from the world's
// origin, so that a tile keeps its place whatever is built around it. Tile (X, Y) covers the world from X *
// TileSize to (X + 1) * TileSize along X, and likewise along Y, at every height. A tile is built from what
// lies within its reach: its square widened by the agent's radius and a few cells (where the walkable surface
// is sampled beyond its edges so that tiles meet cleanly), which is how far a change can move the tile's
// polygons. The grid never changes: bounds volumes that come or go add or take out the tiles under them, one
// by one, and leave every other tile where it is.
struct FNavMeshTiling
{
    explicit FNavMeshTiling(const FNavMeshBuildSettings& Settings);

    // In cells of the settings' CellSize, and in centimetres.
    int32 TileCells = 0;
    int32 BorderCells = 0;
    float TileSize = 0.0f;
    float Border = 0.0f;

    // The tiles whose squares meet the box across (its heights do not count).
    FNavMeshTileRect GetTilesOver(const FBox& Box) const;
    // The tiles whose reach meets the box across: every tile that what lies in the box can change.
    FNavMeshTileRect GetTilesReaching(const FBox& Box) const;
    // The tile's square and its reach, at the height 0.
    FBox GetTileBox(const FNavMeshTile& Tile) const;
    FBox GetReachBox(const FNavMeshTile& Tile) const;

    // Whether the boxes meet across (touching counts), whatever their heights.
    static bool MeetAcross(const FBox& A, const FBox& B);

private:
    // The tiles whose squares widened by Widening meet the box across.
    FNavMeshTileRect GetTilesMeeting(const FBox& Box, float Widening) const;
};
