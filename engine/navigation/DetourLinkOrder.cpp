/*
 * Relinks the link list of each polygon in one tile into an order set by what the links join. Link
 * indices are collected, sorted by key and chained again through their next fields, while the
 * links stay in their slots.
 */
#include "engine/navigation/DetourLinkOrder.h"

#include <DetourNavMesh.h>

#include <algorithm>
#include <tuple>
#include <vector>

namespace
{
// What a link joins, without the salt and the slot of the tile it leads to, which depend on the history.
auto GetLinkKey(const dtNavMesh& NavMesh, const dtLink& Link)
{
    // The tile's slot is used only to find its header; the key takes the grid position from there,
    // or 0, 0 without a header.
    const dtMeshTile* Neighbour = NavMesh.getTile(int(NavMesh.decodePolyIdTile(Link.ref)));
    const dtMeshHeader* Header = Neighbour ? Neighbour->header : nullptr;
    return std::make_tuple(Link.edge, Link.side, Header ? Header->y : 0, Header ? Header->x : 0,
                           NavMesh.decodePolyIdPoly(Link.ref), Link.bmin, Link.bmax);
}
} // namespace

void DetourLinkOrder::SortTileLinks(const dtNavMesh& NavMesh, int TileX, int TileY)
{
    const dtMeshTile* Tile = NavMesh.getTileAt(TileX, TileY, 0);
    if (!Tile || !Tile->header)
    {
        return;
    }
    std::vector<unsigned int> Links;
    for (int Index = 0; Index < Tile->header->polyCount; ++Index)
    {
        dtPoly& Poly = Tile->polys[Index];
        Links.clear();
        for (unsigned int Link = Poly.firstLink; Link != DT_NULL_LINK; Link = Tile->links[Link].next)
        {
            Links.push_back(Link);
        }
        std::sort(Links.begin(), Links.end(),
                  [&NavMesh, Tile](unsigned int A, unsigned int B)
                  { return GetLinkKey(NavMesh, Tile->links[A]) < GetLinkKey(NavMesh, Tile->links[B]); });
        // Chained from the back: sorted 4, 7, 2 gives 2 the null link, then 7 to 2, 4 to 7, and
        // firstLink 4. An empty list stays null.
        unsigned int Next = DT_NULL_LINK;
        for (auto Link = Links.rbegin(); Link != Links.rend(); ++Link)
        {
            Tile->links[*Link].next = Next;
            Next = *Link;
        }
        Poly.firstLink = Next;
    }
}
