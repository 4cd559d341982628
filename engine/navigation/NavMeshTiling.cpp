#include "engine/navigation/NavMeshTiling.h"

#include <algorithm>
#include <cmath>

namespace
{
// Cells of a tile's reach beyond the agent's radius.
constexpr int32 BorderPaddingCells = 3;
// Rounding at a tile's edge never leaves out of its tiles a box that meets its reach.
constexpr float EdgeTolerance = 0.5f;
} // namespace

FNavMeshTileRect FNavMeshTileRect::Intersect(const FNavMeshTileRect& Other) const
{
    return {{std::max(Min.X, Other.Min.X), std::max(Min.Y, Other.Min.Y)},
            {std::min(Max.X, Other.Max.X), std::min(Max.Y, Other.Max.Y)}};
}

void FNavMeshTileRect::AppendTo(TArray<FNavMeshTile>& Tiles) const
{
    ForEach([&Tiles](const FNavMeshTile& Tile) { Tiles.Add(Tile); });
}

void SortUniqueTiles(TArray<FNavMeshTile>& Tiles)
{
    Tiles.Sort();
    Tiles.SetNum(int32(std::unique(Tiles.begin(), Tiles.end()) - Tiles.begin()));
}

FNavMeshTiling::FNavMeshTiling(const FNavMeshBuildSettings& Settings)
    : TileCells(std::max(1, int32(std::ceil(Settings.TileSize / Settings.CellSize)))),
      BorderCells(int32(std::ceil(Settings.AgentRadius / Settings.CellSize)) + BorderPaddingCells),
      TileSize(float(TileCells) * Settings.CellSize), Border(float(BorderCells) * Settings.CellSize)
{
}

FNavMeshTileRect FNavMeshTiling::GetTilesMeeting(const FBox& Box, float Widening) const
{
    // Tile T meets [Low, High] when T * Size - Widening <= High and (T + 1) * Size + Widening >= Low.
    // Clamped, so that an absurd box makes a huge rectangle rather than an overflow.
    const auto ToTile = [](double Tile) { return int32(std::clamp(Tile, -1e9, 1e9)); };
    const auto First = [this, Widening, &ToTile](float Low)
    { return ToTile(std::ceil((double(Low) - Widening - EdgeTolerance) / TileSize)) - 1; };
    const auto Last = [this, Widening, &ToTile](float High)
    { return ToTile(std::floor((double(High) + Widening + EdgeTolerance) / TileSize)); };
    if (!Box.IsValid)
    {
        return {};
    }
    return {{First(Box.Min.X), First(Box.Min.Y)}, {Last(Box.Max.X), Last(Box.Max.Y)}};
}

FNavMeshTileRect FNavMeshTiling::GetTilesOver(const FBox& Box) const
{
    return GetTilesMeeting(Box, 0.0f);
}

FNavMeshTileRect FNavMeshTiling::GetTilesReaching(const FBox& Box) const
{
    return GetTilesMeeting(Box, Border);
}

FBox FNavMeshTiling::GetTileBox(const FNavMeshTile& Tile) const
{
    return FBox(FVector(float(Tile.X) * TileSize, float(Tile.Y) * TileSize, 0.0f),
                FVector(float(Tile.X + 1) * TileSize, float(Tile.Y + 1) * TileSize, 0.0f));
}

FBox FNavMeshTiling::GetReachBox(const FNavMeshTile& Tile) const
{
    const FBox Square = GetTileBox(Tile);
    return FBox(Square.Min - FVector(Border, Border, 0.0f), Square.Max + FVector(Border, Border, 0.0f));
}

bool FNavMeshTiling::MeetAcross(const FBox& A, const FBox& B)
{
    return A.IsValid && B.IsValid && A.Min.X <= B.Max.X && A.Max.X >= B.Min.X && A.Min.Y <= B.Max.Y &&
           A.Max.Y >= B.Min.Y;
}
