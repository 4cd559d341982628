#include "engine/navigation/RecastNavMesh.h"

#include "engine/log/EventLog.h"
#include "engine/navigation/RecastCoordinates.h"
#include "engine/navigation/RecastNavMeshGenerator.h"
#include "engine/object/Reflection.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>

IMPLEMENT_CLASS(ARecastNavMesh, "/Script/NavigationSystem")

void ARecastNavMesh::RegisterReflection(TClassBuilder<ARecastNavMesh>& Builder)
{
    Builder.Flags(CLASS_NotPlaceable);
}

namespace
{
// The most nodes a path search visits, and the most polygons and corners a path has.
constexpr int MaxSearchNodes = 2048;
constexpr int MaxPathPolygons = 256;
constexpr int MaxPathCorners = 256;

// A point of the mesh and its polygon.
struct FMeshPoint
{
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

    void process(const dtMeshTile* /*Tile*/, dtPoly** /*Polys*/, dtPolyRef* Refs, int Count) override
    {
        for (int Index = 0; Index < Count; ++Index)
        {
            float Closest[3];
            if (dtStatusFailed(Query.closestPointOnPoly(Refs[Index], Centre, Closest, nullptr)) ||
                !IsInBox(Closest))
            {
                continue;
            }
            const float DistanceSquared = dtVdistSqr(Closest, Centre);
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
            if (std::fabs(Point[Axis] - Centre[Axis]) > Extent[Axis])
            {
                return false;
            }
        }
        return true;
    }

    const dtNavMeshQuery& Query;
    const float* Centre;
    const float* Extent;
    float NearestDistanceSquared = 0.0f;
};
} // namespace

// The Detour mesh with its query and the buffers of path searches, made once per build.
struct ARecastNavMesh::FDetourMesh
{
    FDetourNavMeshPtr NavMesh;
    dtNavMeshQuery Query;
    dtQueryFilter Filter;
    dtPolyRef PathPolygons[MaxPathPolygons];
    float Corners[MaxPathCorners * 3];

    // The nearest point of the mesh in the box of half size Extent around Point (world space); no polygon
    // when there is none.
    FMeshPoint FindNearestInBox(const FVector& Point, const FVector& Extent) const
    {
        float Centre[3];
        float Box[3];
        RecastCoordinates::ToRecast(Point, Centre);
        RecastCoordinates::ToRecast(Extent.GetAbs(), Box);
        FNearestInBoxQuery Nearest(Query, Centre, Box);
        Query.queryPolygons(Centre, Box, &Filter, &Nearest);
        return Nearest.Nearest;
    }
};

ARecastNavMesh::ARecastNavMesh() = default;

ARecastNavMesh::~ARecastNavMesh() = default;

bool ARecastNavMesh::Build(const FNavigationGeometry& Geometry, const FNavMeshBuildSettings& Settings)
{
    Mesh.reset();
    QueryExtent = FVector(2.0f * Settings.AgentRadius, 2.0f * Settings.AgentRadius, Settings.AgentHeight);
    FString Error;
    FDetourNavMeshPtr NavMesh = FRecastNavMeshGenerator(Geometry, Settings).Generate(Error);
    auto Built = std::make_unique<FDetourMesh>();
    if (!NavMesh || dtStatusFailed(Built->Query.init(NavMesh.get(), MaxSearchNodes)))
    {
        FEventLog::Get().Error(FString::Printf("%s: the navigation mesh was not built: %s", *GetName(),
                                               Error.IsEmpty() ? "Detour could not query it" : *Error));
        return false;
    }
    Built->NavMesh = std::move(NavMesh);
    Mesh = std::move(Built);
    return true;
}

int32 ARecastNavMesh::GetNumPolygons() const
{
    if (!Mesh)
    {
        return 0;
    }
    const dtNavMesh& NavMesh = *Mesh->NavMesh;
    int32 Count = 0;
    for (int Index = 0; Index < NavMesh.getMaxTiles(); ++Index)
    {
        const dtMeshTile* Tile = NavMesh.getTile(Index);
        Count += Tile && Tile->header ? Tile->header->polyCount : 0;
    }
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
    OutLocation = FNavLocation(RecastCoordinates::FromRecast(Nearest.Point), Nearest.Ref);
    return true;
}

bool ARecastNavMesh::FindPath(const FVector& Start, const FVector& End, FNavigationPath& OutPath) const
{
    OutPath = FNavigationPath();
    if (!Mesh)
    {
        return false;
    }
    const FMeshPoint From = Mesh->FindNearestInBox(Start, QueryExtent);
    const FMeshPoint To = Mesh->FindNearestInBox(End, QueryExtent);
    if (!From.Ref || !To.Ref)
    {
        return false;
    }
    int PolygonCount = 0;
    dtNavMeshQuery& Query = Mesh->Query;
    if (dtStatusFailed(Query.findPath(From.Ref, To.Ref, From.Point, To.Point, &Mesh->Filter,
                                      Mesh->PathPolygons, &PolygonCount, MaxPathPolygons)) ||
        PolygonCount == 0)
    {
        return false;
    }
    float Goal[3];
    dtVcopy(Goal, To.Point);
    OutPath.bIsPartial = Mesh->PathPolygons[PolygonCount - 1] != To.Ref;
    if (OutPath.bIsPartial && dtStatusFailed(Query.closestPointOnPoly(Mesh->PathPolygons[PolygonCount - 1],
                                                                      To.Point, Goal, nullptr)))
    {
        return false;
    }
    int CornerCount = 0;
    if (dtStatusFailed(Query.findStraightPath(From.Point, Goal, Mesh->PathPolygons, PolygonCount,
                                              Mesh->Corners, nullptr, nullptr, &CornerCount, MaxPathCorners)))
    {
        return false;
    }
    for (int Corner = 0; Corner < CornerCount; ++Corner)
    {
        OutPath.PathPoints.Add(RecastCoordinates::FromRecast(&Mesh->Corners[Corner * 3]));
    }
    return !OutPath.PathPoints.IsEmpty();
}

FVector ARecastNavMesh::GetDefaultQueryExtent() const
{
    return QueryExtent;
}
