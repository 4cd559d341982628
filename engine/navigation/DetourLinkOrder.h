#pragma once

class dtNavMesh;

// Detour links a polygon to its neighbours in a list that grows at its head as tiles are added, so the list's
// order, and with it the way a path search breaks ties between equal costs, would depend on the order in
// which the tiles came. Sorting every list by what it links puts a tile in one order whatever its history.
namespace DetourLinkOrder
{
// Sorts the links of every polygon of the tile at (TileX, TileY), if there is one, by edge, side, then the
// neighbour's tile and polygon.
void SortTileLinks(const dtNavMesh& NavMesh, int TileX, int TileY);
} // namespace DetourLinkOrder
