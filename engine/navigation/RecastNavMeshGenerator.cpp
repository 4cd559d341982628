/*
 * Turns the solids and bounds around one tile into a packed Detour tile. BuildTile drives the
 * Recast stages in a fixed order: solids become outward-facing triangles, these become spans in a
 * heightfield, and the walkable floor is then eroded, trimmed to the bounds and traced into
 * polygons for PackTile. The cell sizes and limits are worked out once in the constructor and
 * copied for each tile, which adds its own box. Solids, Columns and ColumnBounds are scratch state
 * that each build overwrites, so one generator must not build two tiles at the same time. An empty
 * result with OutError untouched means there is nothing to walk on; a failure also sets OutError.
 */
#include "engine/navigation/RecastNavMeshGenerator.h"

#include "engine/navigation/RecastCoordinates.h"
#include "engine/navigation/SolidTriangulation.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

void FDetourNavMeshDeleter::operator()(dtNavMesh* NavMesh) const
{
    // Pairs with dtAllocNavMesh: the mesh lives in Detour's allocator, so a plain delete would not
    // match.
    dtFreeNavMesh(NavMesh);
}

void FDetourTileData::FDeleter::operator()(unsigned char* Data) const
{
    // dtCreateNavMeshData allocates the bytes with dtAlloc. Whoever adds the tile to a mesh with
    // DT_TILE_FREE_DATA must release the pointer, or the bytes are freed twice.
    dtFree(Data);
}

namespace
{
// Recast's tuning, in cells of the mesh unless said otherwise.
constexpr int MaxVertsPerPoly = 6;
constexpr float MaxEdgeLength = 1200.0f; // centimetres
// In cells: how far a simplified contour may stray from the stepped outline of its region.
constexpr float MaxSimplificationError = 1.3f;
// Smaller islands are dropped; smaller regions are merged into their neighbours.
constexpr int MinRegionSide = 8;
// Both sides are squared into areas by the constructor: 8 gives 64 cells, 20 gives 400.
constexpr int MergeRegionSide = 20;
// Multiplied by the cell size, while the error below is multiplied by the cell height.
constexpr float DetailSampleDistance = 6.0f;
constexpr float DetailSampleMaxError = 1.0f;
// Detour's default filter passes a polygon only when it shares a flag with the filter, so queries
// must include this bit.
constexpr unsigned short WalkablePolyFlag = 1;

// The freeing function is part of the type, so the deleter holds no state, and each early return
// in BuildTile still releases what was allocated.
template <class T, void (*Free)(T*)> struct FRecastDeleter
{
    void operator()(T* Object) const { Free(Object); }
};
using FHeightfieldPtr = std::unique_ptr<rcHeightfield, FRecastDeleter<rcHeightfield, &rcFreeHeightField>>;
using FCompactHeightfieldPtr =
    std::unique_ptr<rcCompactHeightfield, FRecastDeleter<rcCompactHeightfield, &rcFreeCompactHeightfield>>;
using FContourSetPtr = std::unique_ptr<rcContourSet, FRecastDeleter<rcContourSet, &rcFreeContourSet>>;
using FPolyMeshPtr = std::unique_ptr<rcPolyMesh, FRecastDeleter<rcPolyMesh, &rcFreePolyMesh>>;
using FPolyMeshDetailPtr =
    std::unique_ptr<rcPolyMeshDetail, FRecastDeleter<rcPolyMeshDetail, &rcFreePolyMeshDetail>>;

// A solid in Recast's space: its triangles facing outwards, their areas by slope, and its bounds.
struct FRecastSolid
{
    // Three floats a vertex in Recast's axes, where element 1 is the height and elements 0 and 2
    // lie across.
    std::vector<float> Vertices;
    std::vector<int> Triangles;
    // One area per triangle, so its size doubles as the triangle count when rasterising.
    std::vector<unsigned char> Areas;
    float Min[3];
    float Max[3];
};

// The triangulation has no particular winding, but Recast reads the slope from the triangle's
// normal, so each triangle is turned outwards before the areas are marked. Testing against the
// centre is enough because boxes, spheres and capsules are convex and lie around their transform's
// location.
FRecastSolid ToRecastSolid(const FNavigationGeometry::FSolid& Solid, float WalkableSlope)
{
    const FSolidTriangles Triangles = FSolidTriangles::Triangulate(Solid);
    FRecastSolid Out;
    Out.Vertices.resize(size_t(Triangles.Vertices.Num()) * 3);
    for (int32 Index = 0; Index < Triangles.Vertices.Num(); ++Index)
    {
        RecastCoordinates::ToRecast(Triangles.Vertices[Index], &Out.Vertices[size_t(Index) * 3]);
    }
    float Centre[3];
    RecastCoordinates::ToRecast(Solid.ShapeTransform.GetLocation(), Centre);
    Out.Triangles.assign(Triangles.Indices.begin(), Triangles.Indices.end());
    for (size_t First = 0; First < Out.Triangles.size(); First += 3)
    {
        int* Triangle = &Out.Triangles[First];
        if (!RecastCoordinates::FacesAwayFrom(&Out.Vertices[size_t(Triangle[0]) * 3],
                                              &Out.Vertices[size_t(Triangle[1]) * 3],
                                              &Out.Vertices[size_t(Triangle[2]) * 3], Centre))
        {
            // Swapping two corners reverses the normal without moving a vertex: (0, 1, 3) becomes
            // (0, 3, 1).
            std::swap(Triangle[1], Triangle[2]);
        }
    }
    const int VertexCount = int(Triangles.Vertices.Num());
    const int TriangleCount = int(Out.Triangles.size() / 3);
    // rcMarkWalkableTriangles writes only the triangles it finds walkable, so the others need the
    // null area beforehand.
    Out.Areas.assign(size_t(TriangleCount), RC_NULL_AREA);
    rcContext Quiet(false);
    rcMarkWalkableTriangles(&Quiet, WalkableSlope, Out.Vertices.data(), VertexCount, Out.Triangles.data(),
                            TriangleCount, Out.Areas.data());
    rcCalcBounds(Out.Vertices.data(), VertexCount, Out.Min, Out.Max);
    return Out;
}

// Compares only across, never in height, and counts touching as overlap. Solids above or below the
// field pass here and are dropped later, by Recast's clipping and by the height test in
// AddInterior.
bool OverlapsColumns(const FRecastSolid& Solid, const float* Min, const float* Max)
{
    return Solid.Min[0] <= Max[0] && Solid.Max[0] >= Min[0] && Solid.Min[2] <= Max[2] &&
           Solid.Max[2] >= Min[2];
}

// The lowest and highest points of a solid's surface above the centre of each cell it covers.
class FSolidColumns
{
public:
    // Fills the columns of the heightfield whose centres the solid covers with a span from its lowest to
    // its highest point there. The span is not walkable; where it meets a walkable top surface that Recast
    // rasterised, the merged span keeps that surface's area. Where the solid is no taller than AgentCells,
    // the hollow between its surfaces could hold no agent, and Recast's filters take it as they take the
    // filled solid (a floor found inside has no headroom, and the hollow is no open space beside a ledge):
    // such columns are left as they are.
    void AddInterior(rcContext& Context, rcHeightfield& Field, const FRecastSolid& Solid, int MergeThreshold,
                     int AgentCells)
    {
        // With cells 10 high and 18 AgentCells, a solid 180 high stops here and one 181 high goes
        // on. SetFootprint must succeed before the arrays are sized, since it sets Width and
        // Depth.
        if (Solid.Max[1] - Solid.Min[1] <= float(AgentCells) * Field.ch || !SetFootprint(Field, Solid))
        {
            return;
        }
        // The starting values are the wrong way round on purpose: the first height replaces both,
        // and a column that no triangle covers keeps Low above High, which the loop below
        // recognises.
        Low.assign(size_t(Width) * size_t(Depth), std::numeric_limits<float>::max());
        High.assign(Low.size(), std::numeric_limits<float>::lowest());
        for (size_t First = 0; First < Solid.Triangles.size(); First += 3)
        {
            AddTriangle(Field, &Solid.Vertices[size_t(Solid.Triangles[First]) * 3],
                        &Solid.Vertices[size_t(Solid.Triangles[First + 1]) * 3],
                        &Solid.Vertices[size_t(Solid.Triangles[First + 2]) * 3]);
        }
        const float FieldHeight = Field.bmax[1] - Field.bmin[1];
        for (int Z = 0; Z < Depth; ++Z)
        {
            for (int X = 0; X < Width; ++X)
            {
                const size_t Cell = size_t(Z) * size_t(Width) + size_t(X);
                const float Bottom = Low[Cell] - Field.bmin[1];
                const float Top = High[Cell] - Field.bmin[1];
                // Skips columns without any surface, and those that lie wholly below or above the
                // field.
                if (Bottom > Top || Top < 0.0f || Bottom > FieldHeight)
                {
                    continue;
                }
                // Rounds outwards so the span holds the whole solid: with cells 10 high, 25 to 61
                // becomes 2 to 7. A bottom below the field is cut to 0. Keeping SpanMin under the
                // limit by one leaves room for a span of at least one cell and keeps the next
                // clamp's range valid.
                const int SpanMin = std::clamp(int(std::floor(Bottom / Field.ch)), 0, RC_SPAN_MAX_HEIGHT - 1);
                const int SpanMax =
                    std::clamp(int(std::ceil(Top / Field.ch)), SpanMin + 1, RC_SPAN_MAX_HEIGHT);
                // A solid that is tall as a whole can be thin in one column, such as near the rim
                // of a sphere, so the test is repeated here.
                if (SpanMax - SpanMin <= AgentCells)
                {
                    continue;
                }
                // When spans merge with tops within MergeThreshold cells of each other, Recast
                // keeps the larger area value. The null area is the smallest, so the fill cannot
                // clear a walkable top there.
                rcAddSpan(&Context, Field, MinX + X, MinZ + Z, static_cast<unsigned short>(SpanMin),
                          static_cast<unsigned short>(SpanMax), RC_NULL_AREA, MergeThreshold);
            }
        }
    }

private:
    // Clips the solid's box to the field and returns false when it covers no cell centre. Width
    // and Depth may then be zero or negative, so the caller must stop.
    bool SetFootprint(const rcHeightfield& Field, const FRecastSolid& Solid)
    {
        MinX = std::max(0, FirstCellFrom(Solid.Min[0] - Field.bmin[0], Field.cs));
        MinZ = std::max(0, FirstCellFrom(Solid.Min[2] - Field.bmin[2], Field.cs));
        const int MaxX = std::min(Field.width - 1, LastCellTo(Solid.Max[0] - Field.bmin[0], Field.cs));
        const int MaxZ = std::min(Field.height - 1, LastCellTo(Solid.Max[2] - Field.bmin[2], Field.cs));
        Width = MaxX - MinX + 1;
        Depth = MaxZ - MinZ + 1;
        return Width > 0 && Depth > 0;
    }

    // The first cell whose centre lies at or beyond that distance from the field's corner, and the last one
    // whose centre lies at or before it.
    static int FirstCellFrom(float Distance, float CellSize)
    {
        // With cells of 20 the centres lie at 10, 30 and 50. A solid from 11 to 29 gets 1 as its
        // first cell and 0 as its last, a width of 0, because it covers no centre.
        return int(std::ceil(Distance / CellSize - 0.5f));
    }
    static int LastCellTo(float Distance, float CellSize)
    {
        return int(std::floor(Distance / CellSize - 0.5f));
    }

    // Every cell centre that the triangle covers seen from above takes the triangle's height there.
    void AddTriangle(const rcHeightfield& Field, const float* A, const float* B, const float* C)
    {
        // Twice the signed area of the triangle seen from above. Its sign follows the winding, but
        // U and V are divided by it, so triangles facing up and down give the same weights.
        const float Denominator = (B[2] - C[2]) * (A[0] - C[0]) + (C[0] - B[0]) * (A[2] - C[2]);
        if (std::fabs(Denominator) < 1e-6f)
        {
            // Upright: it covers no area from above.
            return;
        }
        const float* Min = Field.bmin;
        // Cells are counted from the footprint's corner here, hence the subtraction of MinX and
        // MinZ. A triangle that covers no centre gives an empty range.
        const int FromX = std::max(0, FirstCellFrom(std::min({A[0], B[0], C[0]}) - Min[0], Field.cs) - MinX);
        const int ToX =
            std::min(Width - 1, LastCellTo(std::max({A[0], B[0], C[0]}) - Min[0], Field.cs) - MinX);
        const int FromZ = std::max(0, FirstCellFrom(std::min({A[2], B[2], C[2]}) - Min[2], Field.cs) - MinZ);
        const int ToZ =
            std::min(Depth - 1, LastCellTo(std::max({A[2], B[2], C[2]}) - Min[2], Field.cs) - MinZ);
        // A little slack, so that rounding cannot make a centre on a shared edge miss both
        // triangles. Hitting both does no harm, as only the lowest and highest heights are kept.
        constexpr float Tolerance = -1e-4f;
        for (int Z = FromZ; Z <= ToZ; ++Z)
        {
            const float PZ = Field.bmin[2] + (float(MinZ + Z) + 0.5f) * Field.cs;
            for (int X = FromX; X <= ToX; ++X)
            {
                const float PX = Field.bmin[0] + (float(MinX + X) + 0.5f) * Field.cs;
                // U, V and W are the weights of A, B and C at the centre. For (x, z) corners A (0,
                // 0), B (40, 0) and C (0, 40), the centre (10, 10) gets 0.5, 0.25 and 0.25; if
                // only B is raised, to 20, the height there is 5.
                const float U = ((B[2] - C[2]) * (PX - C[0]) + (C[0] - B[0]) * (PZ - C[2])) / Denominator;
                const float V = ((C[2] - A[2]) * (PX - C[0]) + (A[0] - C[0]) * (PZ - C[2])) / Denominator;
                const float W = 1.0f - U - V;
                if (U < Tolerance || V < Tolerance || W < Tolerance)
                {
                    continue;
                }
                const float Height = U * A[1] + V * B[1] + W * C[1];
                const size_t Cell = size_t(Z) * size_t(Width) + size_t(X);
                // The underside of the closed solid settles Low and its upper side High. As the
                // solid is convex, everything between them is inside it.
                Low[Cell] = std::min(Low[Cell], Height);
                High[Cell] = std::max(High[Cell], Height);
            }
        }
    }

    // The footprint in cells of the field, valid only during one AddInterior call.
    int MinX = 0;
    int MinZ = 0;
    int Width = 0;
    int Depth = 0;
    // Row by row, at Z * Width + X, as heights in Recast's space and not above the field's floor.
    std::vector<float> Low;
    std::vector<float> High;
};

// Whether the boxes share some area across: a tile whose square only touches a bounds volume has none of its
// cells inside it.
bool OverlapAcross(const FBox& A, const FBox& B)
{
    // The strict comparisons leave out shared edges: a volume that starts at 640 does not overlap
    // a tile that ends there.
    return A.Min.X < B.Max.X && A.Max.X > B.Min.X && A.Min.Y < B.Max.Y && A.Max.Y > B.Min.Y;
}
} // namespace

struct FRecastNavMeshGenerator::FImpl
{
    explicit FImpl(const FNavMeshBuildSettings& InSettings);

    // The heights the tile is built over: those of the bounds within its reach, with the agent's headroom
    // above them and floors just below them, on whole cells from the world's origin so that every tile
    // samples heights alike.
    bool SetHeights(const TArray<FBox>& Bounds, rcConfig& TileConfig, FString& OutError) const;
    // Reads Solids, which BuildTile must have filled for this tile.
    bool RasterizeTile(rcHeightfield& Field, const rcConfig& TileConfig);
    // Cells whose floor lies in none of the bounds are not walkable.
    void KeepInsideBounds(rcCompactHeightfield& Field, const TArray<FBox>& Bounds);
    FDetourTileData BuildTile(const FNavMeshTile& Tile, const FNavigationGeometry& Geometry,
                              FString& OutError);
    // Polygons is not const because its flags are filled in here.
    FDetourTileData PackTile(const FNavMeshTile& Tile, rcPolyMesh& Polygons, const rcPolyMeshDetail& Detail,
                             const rcConfig& TileConfig, FString& OutError) const;

    const FNavMeshBuildSettings Settings;
    const FNavMeshTiling Tiling;
    rcContext Context{false};
    // The part common to all tiles. Its box stays zero; each build sets the box in its own copy.
    rcConfig Config{};
    // Only the solids over the tile being built, replaced by the next build.
    std::vector<FRecastSolid> Solids;
    FSolidColumns Columns;
    // The bounds over one column, keeping its memory.
    TArray<const FBox*> ColumnBounds;
};

FRecastNavMeshGenerator::FImpl::FImpl(const FNavMeshBuildSettings& InSettings)
    : Settings(InSettings), Tiling(InSettings)
{
    Config.cs = Settings.CellSize;
    Config.ch = Settings.CellHeight;
    Config.walkableSlopeAngle = Settings.AgentMaxSlope;
    // Height and radius round up and the climb rounds down, so the mesh never promises more room
    // or reach than the agent has. With cells 10 high, a height of 185 takes 19 cells and a step
    // of 45 only 4.
    Config.walkableHeight = int(std::ceil(Settings.AgentHeight / Config.ch));
    Config.walkableClimb = int(std::floor(Settings.AgentMaxStepHeight / Config.ch));
    Config.walkableRadius = int(std::ceil(Settings.AgentRadius / Config.cs));
    Config.maxEdgeLen = int(MaxEdgeLength / Config.cs);
    Config.maxSimplificationError = MaxSimplificationError;
    Config.minRegionArea = MinRegionSide * MinRegionSide;
    Config.mergeRegionArea = MergeRegionSide * MergeRegionSide;
    Config.maxVertsPerPoly = MaxVertsPerPoly;
    Config.tileSize = Tiling.TileCells;
    Config.borderSize = Tiling.BorderCells;
    // The border lies on both sides: 32 tile cells with a border of 5 make 42. Config.height is
    // the cell count along Recast's Z, not a vertical size.
    Config.width = Config.tileSize + Config.borderSize * 2;
    Config.height = Config.width;
    Config.detailSampleDist = Config.cs * DetailSampleDistance;
    Config.detailSampleMaxError = Config.ch * DetailSampleMaxError;
}

FRecastNavMeshGenerator::FRecastNavMeshGenerator(const FNavMeshBuildSettings& InSettings)
    : Impl(std::make_unique<FImpl>(InSettings))
{
}

// Defined here because destroying the unique_ptr needs the complete FImpl, which the header only
// declares.
FRecastNavMeshGenerator::~FRecastNavMeshGenerator() = default;

const FNavMeshTiling& FRecastNavMeshGenerator::GetTiling() const
{
    return Impl->Tiling;
}

FDetourNavMeshPtr FRecastNavMeshGenerator::MakeNavMesh(FString& OutError) const
{
    // The origin stays zero, so tile coordinates count from the world's origin. The tile height is
    // its other side across, not a vertical size.
    dtNavMeshParams Params{};
    Params.tileWidth = Impl->Tiling.TileSize;
    Params.tileHeight = Impl->Tiling.TileSize;
    // With 32-bit references, 12 bits for the tile and 10 for the polygon leave 10 for the salt,
    // the fewest that init accepts. Raising either limit would make init fail.
    Params.maxTiles = MaxTiles;
    Params.maxPolys = MaxPolysPerTile;
    FDetourNavMeshPtr NavMesh(dtAllocNavMesh());
    if (!NavMesh || dtStatusFailed(NavMesh->init(&Params)))
    {
        OutError = "Detour could not make a mesh of that many tiles";
        return nullptr;
    }
    return NavMesh;
}

FDetourTileData FRecastNavMeshGenerator::BuildTile(const FNavMeshTile& Tile,
                                                   const FNavigationGeometry& Geometry, FString& OutError)
{
    return Impl->BuildTile(Tile, Geometry, OutError);
}

bool FRecastNavMeshGenerator::FImpl::SetHeights(const TArray<FBox>& Bounds, rcConfig& TileConfig,
                                                FString& OutError) const
{
    FBox Span;
    for (const FBox& Volume : Bounds)
    {
        Span += Volume;
    }
    // Snaps outwards to multiples of the cell height: with cells of 10 and an agent of 180, a
    // lowest point of 5 gives -175 and so -180, and a highest point of 300 gives 480, which is 66
    // cells in all.
    TileConfig.bmin[1] = std::floor((Span.Min.Z - Settings.AgentHeight) / Config.ch) * Config.ch;
    TileConfig.bmax[1] = std::ceil((Span.Max.Z + Settings.AgentHeight) / Config.ch) * Config.ch;
    const float HeightCells = (TileConfig.bmax[1] - TileConfig.bmin[1]) / Config.ch;
    // Span heights have a fixed number of bits, so a taller field could not be stored in them.
    if (HeightCells > float(RC_SPAN_MAX_HEIGHT))
    {
        OutError = FString::Printf("the bounds are %.0f cells of %g high, more than the %d a column holds",
                                   HeightCells, Config.ch, RC_SPAN_MAX_HEIGHT);
        return false;
    }
    return true;
}

bool FRecastNavMeshGenerator::FImpl::RasterizeTile(rcHeightfield& Field, const rcConfig& TileConfig)
{
    if (!rcCreateHeightfield(&Context, Field, TileConfig.width, TileConfig.height, TileConfig.bmin,
                             TileConfig.bmax, TileConfig.cs, TileConfig.ch))
    {
        return false;
    }
    // Every surface first: a solid's inside then merges with the surfaces it meets.
    for (const FRecastSolid& Solid : Solids)
    {
        if (!rcRasterizeTriangles(&Context, Solid.Vertices.data(), int(Solid.Vertices.size() / 3),
                                  Solid.Triangles.data(), Solid.Areas.data(), int(Solid.Areas.size()), Field,
                                  TileConfig.walkableClimb))
        {
            return false;
        }
    }
    // The fill needs the full height of each solid, which is why solids are kept whole and not cut
    // at the tile's edge.
    for (const FRecastSolid& Solid : Solids)
    {
        Columns.AddInterior(Context, Field, Solid, TileConfig.walkableClimb, TileConfig.walkableHeight);
    }
    // This filter adds walkable spans, such as a low kerb on a floor, while the next two remove
    // ledges and places without headroom. Run after them, it could bring back spans they had
    // cleared.
    rcFilterLowHangingWalkableObstacles(&Context, TileConfig.walkableClimb, Field);
    rcFilterLedgeSpans(&Context, TileConfig.walkableHeight, TileConfig.walkableClimb, Field);
    rcFilterWalkableLowHeightSpans(&Context, TileConfig.walkableHeight, Field);
    return true;
}

void FRecastNavMeshGenerator::FImpl::KeepInsideBounds(rcCompactHeightfield& Field, const TArray<FBox>& Bounds)
{
    TArray<const FBox*>& Covering = ColumnBounds;
    for (int Z = 0; Z < Field.height; ++Z)
    {
        for (int X = 0; X < Field.width; ++X)
        {
            // The bounds over the cell's centre, then the heights of its floors.
            const float WorldX = Field.bmin[0] + (float(X) + 0.5f) * Field.cs;
            // Recast's Z runs along the world's Y, so the field's rows give the world's Y here.
            const float WorldY = Field.bmin[2] + (float(Z) + 0.5f) * Field.cs;
            Covering.Reset();
            for (const FBox& Volume : Bounds)
            {
                if (WorldX >= Volume.Min.X && WorldX <= Volume.Max.X && WorldY >= Volume.Min.Y &&
                    WorldY <= Volume.Max.Y)
                {
                    Covering.Add(&Volume);
                }
            }
            const rcCompactCell& Cell = Field.cells[X + Z * Field.width];
            // A column's spans lie together from Cell.index on; an empty column has a count of 0
            // and is passed over.
            for (unsigned int Index = Cell.index; Index < Cell.index + unsigned(Cell.count); ++Index)
            {
                const float WorldZ = Field.bmin[1] + float(Field.spans[Index].y) * Field.ch;
                // One volume around the floor is enough, faces included. A column with no volume
                // over it loses all its floors.
                if (!Covering.ContainsByPredicate(
                        [WorldZ](const FBox* Volume)
                        { return WorldZ >= Volume->Min.Z && WorldZ <= Volume->Max.Z; }))
                {
                    // The span itself stays, but region building leaves out null areas, so no
                    // polygon will cover it.
                    Field.areas[Index] = RC_NULL_AREA;
                }
            }
        }
    }
}

FDetourTileData FRecastNavMeshGenerator::FImpl::BuildTile(const FNavMeshTile& Tile,
                                                          const FNavigationGeometry& Geometry,
                                                          FString& OutError)
{
    const FBox Square = Tiling.GetTileBox(Tile);
    // This also guarantees SetHeights at least one volume to measure.
    if (!Geometry.Bounds.ContainsByPredicate([&Square](const FBox& Volume)
                                             { return OverlapAcross(Volume, Square); }))
    {
        return {};
    }
    rcConfig TileConfig = Config;
    const FBox Reach = Tiling.GetReachBox(Tile);
    // The field includes the border, so its corner comes from the reach box and not from Square.
    // SetHeights then replaces the heights written here and must therefore come after.
    RecastCoordinates::ToRecast(Reach.Min, TileConfig.bmin);
    RecastCoordinates::ToRecast(Reach.Max, TileConfig.bmax);
    if (!SetHeights(Geometry.Bounds, TileConfig, OutError))
    {
        return {};
    }
    const auto Fail = [&OutError](const char* Step)
    {
        OutError = FString::Printf("Recast failed to %s", Step);
        return FDetourTileData();
    };

    Solids.clear();
    for (const FNavigationGeometry::FSolid& Solid : Geometry.Solids)
    {
        FRecastSolid RecastSolid = ToRecastSolid(Solid, Config.walkableSlopeAngle);
        if (OverlapsColumns(RecastSolid, TileConfig.bmin, TileConfig.bmax))
        {
            Solids.push_back(std::move(RecastSolid));
        }
    }
    FHeightfieldPtr Heightfield(rcAllocHeightfield());
    if (!Heightfield || !RasterizeTile(*Heightfield, TileConfig))
    {
        return Fail("rasterise the geometry");
    }
    FCompactHeightfieldPtr Compact(rcAllocCompactHeightfield());
    if (!Compact || !rcBuildCompactHeightfield(&Context, TileConfig.walkableHeight, TileConfig.walkableClimb,
                                               *Heightfield, *Compact))
    {
        return Fail("compact the heightfield");
    }
    // The compact field has its own copy of the spans, so the memory can go before the later
    // stages allocate theirs.
    Heightfield.reset();
    if (!rcErodeWalkableArea(&Context, TileConfig.walkableRadius, *Compact))
    {
        return Fail("erode the walkable area");
    }
    // Must follow the erosion. Trimmed first, the faces of the bounds would count as edges and the
    // floor would end an agent's radius short of them.
    KeepInsideBounds(*Compact, Geometry.Bounds);
    // The regions grow from the distance field, so it has to be built first, and from the trimmed
    // areas.
    if (!rcBuildDistanceField(&Context, *Compact) ||
        !rcBuildRegions(&Context, *Compact, TileConfig.borderSize, TileConfig.minRegionArea,
                        TileConfig.mergeRegionArea))
    {
        return Fail("build the regions");
    }
    FContourSetPtr Contours(rcAllocContourSet());
    if (!Contours || !rcBuildContours(&Context, *Compact, TileConfig.maxSimplificationError,
                                      TileConfig.maxEdgeLen, *Contours))
    {
        return Fail("trace the contours");
    }
    // Not a failure: no walkable region was left, so OutError stays untouched.
    if (Contours->nconts == 0)
    {
        return {};
    }
    FPolyMeshPtr Polygons(rcAllocPolyMesh());
    FPolyMeshDetailPtr Detail(rcAllocPolyMeshDetail());
    // The order matters: the detail mesh reads the finished polygons and samples its heights from
    // the compact field, which has to live until here.
    if (!Polygons || !Detail ||
        !rcBuildPolyMesh(&Context, *Contours, TileConfig.maxVertsPerPoly, *Polygons) ||
        !rcBuildPolyMeshDetail(&Context, *Polygons, *Compact, TileConfig.detailSampleDist,
                               TileConfig.detailSampleMaxError, *Detail))
    {
        return Fail("build the polygons");
    }
    if (Polygons->npolys == 0)
    {
        return {};
    }
    // A polygon's index must fit its bits in a reference. Exactly 1024 still fits, with indices 0
    // to 1023.
    if (Polygons->npolys > MaxPolysPerTile)
    {
        OutError =
            FString::Printf("it has %d polygons, more than the %d a tile holds: make the tiles smaller",
                            Polygons->npolys, MaxPolysPerTile);
        return {};
    }
    return PackTile(Tile, *Polygons, *Detail, TileConfig, OutError);
}

FDetourTileData FRecastNavMeshGenerator::FImpl::PackTile(const FNavMeshTile& Tile, rcPolyMesh& Polygons,
                                                         const rcPolyMeshDetail& Detail,
                                                         const rcConfig& TileConfig, FString& OutError) const
{
    for (int Poly = 0; Poly < Polygons.npolys; ++Poly)
    {
        // Recast leaves the flags for the caller to set; a polygon left at 0 would match no
        // filter.
        Polygons.flags[Poly] = Polygons.areas[Poly] == RC_WALKABLE_AREA ? WalkablePolyFlag : 0;
    }
    dtNavMeshCreateParams Params{};
    Params.verts = Polygons.verts;
    Params.vertCount = Polygons.nverts;
    Params.polys = Polygons.polys;
    Params.polyAreas = Polygons.areas;
    Params.polyFlags = Polygons.flags;
    Params.polyCount = Polygons.npolys;
    Params.nvp = Polygons.nvp;
    Params.detailMeshes = Detail.meshes;
    Params.detailVerts = Detail.verts;
    Params.detailVertsCount = Detail.nverts;
    Params.detailTris = Detail.tris;
    Params.detailTriCount = Detail.ntris;
    // These three are in world units, unlike the cell counts in the config.
    Params.walkableHeight = Settings.AgentHeight;
    Params.walkableRadius = Settings.AgentRadius;
    Params.walkableClimb = Settings.AgentMaxStepHeight;
    Params.tileX = Tile.X;
    Params.tileY = Tile.Y;
    // Recast has already taken the border off the polygon mesh's box, so this is the tile's own
    // box. The one in TileConfig still includes the border and would shift the vertices.
    rcVcopy(Params.bmin, Polygons.bmin);
    rcVcopy(Params.bmax, Polygons.bmax);
    Params.cs = TileConfig.cs;
    Params.ch = TileConfig.ch;
    Params.buildBvTree = true;
    unsigned char* Bytes = nullptr;
    FDetourTileData Data;
    if (!dtCreateNavMeshData(&Params, &Bytes, &Data.Size))
    {
        OutError = "Detour could not pack it";
        return {};
    }
    // Takes ownership only after success; FDeleter returns the bytes to Detour's allocator.
    Data.Bytes.reset(Bytes);
    return Data;
}
