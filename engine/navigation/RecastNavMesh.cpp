/*
 * Holds a Detour mesh, fills it tile by tile from gathered geometry and answers point and path
 * queries on it. Build makes a fresh FDetourMesh and RebuildTiles keeps the present one; both go
 * through BuildTiles, which replaces each tile, stamps it with RebuildCount and finally sorts the
 * links. Queries turn world points into Recast's space, search there and turn the results back.
 * Path searches share one query object and its buffers, so two of them must not run on the same
 * mesh at once. While Mesh is null, points project nowhere and no path is found.
 */
#include "engine/navigation/RecastNavMesh.h"

#include "engine/log/EventLog.h"
#include "engine/navigation/DetourLinkOrder.h"
#include "engine/navigation/NavigationElementIndex.h"
#include "engine/navigation/RecastCoordinates.h"
#include "engine/navigation/RecastNavMeshGenerator.h"
#include "engine/object/Reflection.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <unordered_map>

IMPLEMENT_CLASS(ARecastNavMesh, "/Script/NavigationSystem")

void ARecastNavMesh::RegisterReflection(TClassBuilder<ARecastNavMesh>& Builder)
{
    Builder.Flags(CLASS_NotPlaceable);
}

namespace
{
// The most nodes a path search visits, and the most polygons and corners a path has.
constexpr int MaxSearchNodes = 2048;
// A longer chain of polygons is cut off here. Its last polygon is then not the goal's, so FindPath
// reports the path as partial.
constexpr int MaxPathPolygons = 256;
constexpr int MaxPathCorners = 256;

// A point of the mesh and its polygon.
struct FMeshPoint
{
    // Zero is Detour's reference to no polygon and means here that nothing was found.
    dtPolyRef Ref = 0;
    float Point[3] = {0.0f, 0.0f, 0.0f};
};

// Of the polygons whose bounds meet the box, the point nearest to the centre that lies in the box.
class FNearestInBoxQuery final : public dtPolyQuery
{
public:
    FNearestInBoxQuery(const dtNavMeshQuery& InQuery, const float* InCentre, const float* InExtent)
        : Query(InQuery), Centre(InCentre), Extent(InExtent)
    {
    }

    // Detour may hand over the polygons in several batches, so the best one so far is kept in
    // members between calls.
    void process(const dtMeshTile* /*Tile*/, dtPoly** /*Polys*/, dtPolyRef* Refs, int Count) override
    {
        for (int Index = 0; Index < Count; ++Index)
        {
            float Closest[3];
            // Bounds that meet the box are not enough: a slope's bounds can reach into it while
            // the slope's closest point lies outside. Such a polygon is passed over.
            if (dtStatusFailed(Query.closestPointOnPoly(Refs[Index], Centre, Closest, nullptr)) ||
                !IsInBox(Closest))
            {
                continue;
            }
            const float DistanceSquared = dtVdistSqr(Closest, Centre);
            // The distance starts at zero, so the first candidate is let in by the missing Ref. At
            // equal distances the polygon found first stays.
            if (!Nearest.Ref || DistanceSquared < NearestDistanceSquared)
            {
                Nearest.Ref = Refs[Index];
                dtVcopy(Nearest.Point, Closest);
                NearestDistanceSquared = DistanceSquared;
            }
        }
    }

    FMeshPoint Nearest;

private:
    bool IsInBox(const float* Point) const
    {
        for (int Axis = 0; Axis < 3; ++Axis)
        {
            // The limit itself counts as inside: with an extent of 70, a point 70 away on an axis
            // passes and one 71 away does not.
            if (std::fabs(Point[Axis] - Centre[Axis]) > Extent[Axis])
            {
                return false;
            }
        }
        return true;
    }

    const dtNavMeshQuery& Query;
    // Centre and Extent are not copied, so the caller's arrays must outlive this object.
    const float* Centre;
    const float* Extent;
    float NearestDistanceSquared = 0.0f;
};
} // namespace

// The Detour mesh with its query and the buffers of path searches, made once per Build, and the generator
// that builds its tiles.
struct ARecastNavMesh::FDetourMesh
{
    explicit FDetourMesh(const FNavMeshBuildSettings& Settings) : Generator(Settings) {}

    FRecastNavMeshGenerator Generator;
    // Query points to this mesh once it is initialised, so the two are made and dropped together.
    FDetourNavMeshPtr NavMesh;
    dtNavMeshQuery Query;
    dtQueryFilter Filter;
    dtPolyRef PathPolygons[MaxPathPolygons];
    float Corners[MaxPathCorners * 3];
    // The rebuild count of the Build that made this mesh, and that at which each tile was last built since.
    uint32 BuiltAt = 0;
    // A tile without an entry has not been built in this mesh, and WasRebuiltAlong takes it as
    // unchanged.
    std::unordered_map<uint64, uint32> TileRebuilds;
    // What a tile is built from, keeping its memory from tile to tile.
    FNavigationGeometry TileGeometry;

    // The nearest point of the mesh in the box of half size Extent around Point (world space); no polygon
    // when there is none.
    FMeshPoint FindNearestInBox(const FVector& Point, const FVector& Extent) const
    {
        float Centre[3];
        float Box[3];
        RecastCoordinates::ToRecast(Point, Centre);
        // The half size swaps its axes like a point: 70, 70, 144 in the world becomes 70, 144, 70.
        // Negative lengths are made positive, since IsInBox would otherwise refuse every point.
        RecastCoordinates::ToRecast(Extent.GetAbs(), Box);
        FNearestInBoxQuery Nearest(Query, Centre, Box);
        Query.queryPolygons(Centre, Box, &Filter, &Nearest);
        return Nearest.Nearest;
    }
};

// The constructor and destructor are defined here because the unique_ptr needs the whole
// FDetourMesh, which the header only declares.
ARecastNavMesh::ARecastNavMesh() = default;

ARecastNavMesh::~ARecastNavMesh() = default;

bool ARecastNavMesh::Build(const TArray<FNavMeshTile>& Tiles, const FNavigationElementIndex& Elements,
                           const FNavMeshBuildSettings& Settings)
{
    Mesh.reset();
    BuildSettings = Settings;
    QueryExtent = FVector(2.0f * Settings.AgentRadius, 2.0f * Settings.AgentRadius, Settings.AgentHeight);
    // Raised before anything can fail: the old mesh is already gone, so paths found on it must
    // count as outdated even when no new mesh comes about.
    ++RebuildCount;
    FString Error;
    auto Built = std::make_unique<FDetourMesh>(Settings);
    Built->NavMesh = Built->Generator.MakeNavMesh(Error);
    if (!Built->NavMesh || dtStatusFailed(Built->Query.init(Built->NavMesh.get(), MaxSearchNodes)))
    {
        FEventLog::Get().Error(FString::Printf("%s: the navigation mesh was not built: %s", *GetName(),
                                               Error.IsEmpty() ? "Detour could not query it" : *Error));
        return false;
    }
    Built->BuiltAt = RebuildCount;
    // Mesh is set only once the query is ready, so a Mesh that is not null can be searched.
    Mesh = std::move(Built);
    return BuildTiles(Tiles, Elements);
}

bool ARecastNavMesh::RebuildTiles(const TArray<FNavMeshTile>& Tiles, const FNavigationElementIndex& Elements)
{
    // With no tiles to build the call succeeds and the rebuild count stays, so no path is looked
    // at again for nothing.
    if (!Mesh || Tiles.IsEmpty())
    {
        return Tiles.IsEmpty();
    }
    ++RebuildCount;
    return BuildTiles(Tiles, Elements);
}

bool ARecastNavMesh::BuildTiles(const TArray<FNavMeshTile>& Tiles, const FNavigationElementIndex& Elements)
{
    bool bAllBuilt = true;
    for (const FNavMeshTile& Tile : Tiles)
    {
        // The call comes first and &= does not cut it short, so one failed tile does not keep the
        // rest from being built. A failed tile is stamped as well, since its former polygons are
        // gone.
        bAllBuilt &= RebuildTile(Tile, Elements);
        Mesh->TileRebuilds[Tile.GetKey()] = RebuildCount;
    }
    // Adding and removing tiles relinks their neighbours, so the links are sorted only after the
    // last tile is in place.
    SortLinksAround(Tiles);
    return bAllBuilt;
}

bool ARecastNavMesh::RebuildTile(const FNavMeshTile& Tile, const FNavigationElementIndex& Elements)
{
    dtNavMesh& NavMesh = *Mesh->NavMesh;
    if (const dtTileRef Old = NavMesh.getTileRefAt(Tile.X, Tile.Y, 0))
    {
        // Detour refuses a tile where one already lies, so the old one goes first. It was added
        // with DT_TILE_FREE_DATA, so Detour frees its bytes.
        NavMesh.removeTile(Old, nullptr, nullptr);
    }
    FNavigationGeometry& Geometry = Mesh->TileGeometry;
    Geometry.Solids.Reset();
    Geometry.Bounds.Reset();
    Elements.Gather(Mesh->Generator.GetTiling().GetReachBox(Tile), Geometry);
    FString Error;
    FDetourTileData Data = Mesh->Generator.BuildTile(Tile, Geometry, Error);
    // No bytes and no error means that the tile has nothing to hold: its place stays empty and the
    // call succeeds.
    if (Data.Bytes)
    {
        if (dtStatusSucceed(NavMesh.addTile(Data.Bytes.get(), Data.Size, DT_TILE_FREE_DATA, 0, nullptr)))
        {
            // Detour owns it now.
            Data.Bytes.release();
        }
        else
        {
            Error = "Detour refused it";
        }
    }
    if (!Error.IsEmpty())
    {
        FEventLog::Get().Error(FString::Printf("%s: tile %d, %d of the navigation mesh was not built: %s",
                                               *GetName(), Tile.X, Tile.Y, *Error));
        return false;
    }
    return true;
}

void ARecastNavMesh::SortLinksAround(const TArray<FNavMeshTile>& Tiles) const
{
    TArray<FNavMeshTile> Around;
    for (const FNavMeshTile& Tile : Tiles)
    {
        // Tile 4, 7 gives the nine tiles from 3, 6 to 5, 8. Blocks of adjoining tiles overlap, so
        // repeats are removed before sorting.
        FNavMeshTileRect{{Tile.X - 1, Tile.Y - 1}, {Tile.X + 1, Tile.Y + 1}}.AppendTo(Around);
    }
    SortUniqueTiles(Around);
    for (const FNavMeshTile& Tile : Around)
    {
        DetourLinkOrder::SortTileLinks(*Mesh->NavMesh, Tile.X, Tile.Y);
    }
}

bool ARecastNavMesh::WasRebuiltAlong(const TArray<FVector>& Points, int32 FirstPoint,
                                     uint32 SinceRebuild) const
{
    // A mesh made after SinceRebuild has all its tiles newer than that, so the counts alone
    // answer. They also answer when there is no mesh.
    if (!Mesh || Mesh->BuiltAt > SinceRebuild)
    {
        return RebuildCount > SinceRebuild;
    }
    const FNavMeshTiling& Tiling = Mesh->Generator.GetTiling();
    bool bRebuilt = false;
    for (int32 Index = FMath::Max(0, FirstPoint); Index < Points.Num() && !bRebuilt; ++Index)
    {
        FBox Segment;
        Segment += Points[Index];
        // The last point is paired with itself, so a single remaining point is still tested. The
        // box around a slanting segment can take in tiles the line does not cross, which may give
        // true without need but misses none that it does cross.
        Segment += Points[FMath::Min(Index + 1, Points.Num() - 1)];
        Tiling.GetTilesOver(Segment).ForEach(
            [this, SinceRebuild, &bRebuilt](const FNavMeshTile& Tile)
            {
                const auto Found = Mesh->TileRebuilds.find(Tile.GetKey());
                // A tile stamped 5 is new to a caller who last looked at count 4, but not to one
                // who looked at 5.
                bRebuilt |= Found != Mesh->TileRebuilds.end() && Found->second > SinceRebuild;
            });
    }
    return bRebuilt;
}

template <class FFunction> void ARecastNavMesh::ForEachTile(FFunction&& Function) const
{
    if (!Mesh)
    {
        return;
    }
    const dtNavMesh& NavMesh = *Mesh->NavMesh;
    for (int Index = 0; Index < NavMesh.getMaxTiles(); ++Index)
    {
        // Detour's tile slots are a fixed pool, and one without a header is unused.
        if (const dtMeshTile* Tile = NavMesh.getTile(Index); Tile && Tile->header)
        {
            Function(*Tile->header);
        }
    }
}

int32 ARecastNavMesh::GetNumPolygons() const
{
    int32 Count = 0;
    ForEachTile([&Count](const dtMeshHeader& Header) { Count += Header.polyCount; });
    return Count;
}

int32 ARecastNavMesh::GetNumTiles() const
{
    int32 Count = 0;
    ForEachTile([&Count](const dtMeshHeader&) { ++Count; });
    return Count;
}

bool ARecastNavMesh::ProjectPoint(const FVector& Point, FNavLocation& OutLocation, const FVector& Extent,
                                  FSharedConstNavQueryFilter /*Filter*/, const UObject* /*Querier*/) const
{
    if (!Mesh)
    {
        return false;
    }
    const FMeshPoint Nearest = Mesh->FindNearestInBox(Point, Extent);
    if (!Nearest.Ref)
    {
        return false;
    }
    // Written only on success; a failed projection leaves the caller's location as it was.
    OutLocation = FNavLocation(RecastCoordinates::FromRecast(Nearest.Point), Nearest.Ref);
    return true;
}

bool ARecastNavMesh::FindPath(const FVector& Start, const FVector& End, FNavigationPath& OutPath) const
{
    // Cleared first, so that a failed search does not leave the points of an earlier path.
    OutPath = FNavigationPath();
    if (!Mesh)
    {
        return false;
    }
    // Both ends are first moved onto the mesh, so the path runs between these points and not
    // between Start and End themselves.
    const FMeshPoint From = Mesh->FindNearestInBox(Start, QueryExtent);
    const FMeshPoint To = Mesh->FindNearestInBox(End, QueryExtent);
    if (!From.Ref || !To.Ref)
    {
        return false;
    }
    int PolygonCount = 0;
    dtNavMeshQuery& Query = Mesh->Query;
    // Finds the chain of polygons from one end to the other. When the goal cannot be reached,
    // Detour still succeeds with a chain to the polygon nearest to it.
    if (dtStatusFailed(Query.findPath(From.Ref, To.Ref, From.Point, To.Point, &Mesh->Filter,
                                      Mesh->PathPolygons, &PolygonCount, MaxPathPolygons)) ||
        PolygonCount == 0)
    {
        return false;
    }
    float Goal[3];
    dtVcopy(Goal, To.Point);
    OutPath.bIsPartial = Mesh->PathPolygons[PolygonCount - 1] != To.Ref;
    // The corners must end on the chain's last polygon, so a partial path takes the point of that
    // polygon closest to the wanted end as its goal.
    if (OutPath.bIsPartial && dtStatusFailed(Query.closestPointOnPoly(Mesh->PathPolygons[PolygonCount - 1],
                                                                      To.Point, Goal, nullptr)))
    {
        return false;
    }
    int CornerCount = 0;
    // Pulls the path tight through the chain, leaving only the points where it turns and its two
    // ends.
    if (dtStatusFailed(Query.findStraightPath(From.Point, Goal, Mesh->PathPolygons, PolygonCount,
                                              Mesh->Corners, nullptr, nullptr, &CornerCount, MaxPathCorners)))
    {
        return false;
    }
    for (int Corner = 0; Corner < CornerCount; ++Corner)
    {
        // Corners holds three floats for each corner, so corner 2 starts at index 6.
        OutPath.PathPoints.Add(RecastCoordinates::FromRecast(&Mesh->Corners[Corner * 3]));
    }
    return !OutPath.PathPoints.IsEmpty();
}

FVector ARecastNavMesh::GetDefaultQueryExtent() const
{
    return QueryExtent;
}
