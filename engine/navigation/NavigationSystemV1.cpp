/*
 * Turns component reports and requests from the world into tile builds on one Recast mesh. Each
 * report goes through the element index, which leaves the old and new elements in Changes. Build
 * refills the index and has every covered tile built, while RebuildDirtyAreas works out from
 * Changes which tiles to hand to the mesh and falls back to a full build where that cannot work.
 * Both leave BuiltBounds and Changes matching the mesh just made, and the next partial rebuild
 * relies on that.
 */
#include "engine/navigation/NavigationSystemV1.h"

#include "engine/log/EventLog.h"
#include "engine/navigation/RecastNavMesh.h"
#include "engine/navigation/RecastNavMeshGenerator.h"
#include "engine/object/Reflection.h"
#include "engine/world/ActorRange.h"
#include "engine/world/PrimitiveComponent.h"
#include "engine/world/World.h"

#include <unordered_set>

IMPLEMENT_CLASS(UNavigationSystemV1, "/Script/NavigationSystem")

void UNavigationSystemV1::RegisterReflection(TClassBuilder<UNavigationSystemV1>& /*Builder*/) {}

namespace
{
// How many tiles lie over the bounds, counted up to just past Limit.
int64 CountTilesOver(const TArray<FBox>& Bounds, const FNavMeshTiling& Tiling, int64 Limit)
{
    int64 Sum = 0;
    for (const FBox& Volume : Bounds)
    {
        Sum += Tiling.GetTilesOver(Volume).Num();
    }
    // The sum counts a shared tile once per volume, so it is at least the true number. Two volumes
    // over the same 4 tiles give 8; under a limit of 10 that 8 is returned as it is. The result
    // therefore only tells whether the limit is passed.
    if (Sum <= Limit)
    {
        return Sum;
    }
    // Overlapping bounds share tiles: count each once, stopping as soon as the limit is passed.
    std::unordered_set<uint64> Tiles;
    for (const FBox& Volume : Bounds)
    {
        const FNavMeshTileRect Rect = Tiling.GetTilesOver(Volume);
        // Both loops test the size, so the set grows to Limit + 1 tiles at most, however large a
        // volume is.
        for (int32 Y = Rect.Min.Y; Y <= Rect.Max.Y && int64(Tiles.size()) <= Limit; ++Y)
        {
            for (int32 X = Rect.Min.X; X <= Rect.Max.X && int64(Tiles.size()) <= Limit; ++X)
            {
                Tiles.insert(FNavMeshTile{X, Y}.GetKey());
            }
        }
    }
    return int64(Tiles.size());
}
} // namespace

UNavigationSystemV1* UNavigationSystemV1::GetNavigationSystem(const UObject* WorldContextObject)
{
    const UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
    return World ? World->NavigationSystem : nullptr;
}

void UNavigationSystemV1::UpdateNavigationElement(const UPrimitiveComponent& Component)
{
    Elements.Update(Component, Changes);
    ForgetChangesWithoutData();
}

void UNavigationSystemV1::RemoveNavigationElement(const UPrimitiveComponent& Component)
{
    Elements.Remove(Component, Changes);
    ForgetChangesWithoutData();
}

void UNavigationSystemV1::ForgetChangesWithoutData()
{
    // Without data, the next build builds everything.
    if (!MainNavData.IsValid())
    {
        Changes.Reset();
    }
}

void UNavigationSystemV1::Build()
{
    const UWorld* World = GetWorld();
    if (!World)
    {
        return;
    }
    // Emptied first, so that components no longer in play leave nothing behind. The differences
    // collected in Found are dropped, as every tile is built anyway.
    Elements.Reset();
    TArray<FNavigationElement> Found;
    TArray<UPrimitiveComponent*> Components;
    for (const AActor* Actor : TActorRange<AActor>(World))
    {
        Actor->GetComponents(Components);
        for (const UPrimitiveComponent* Component : Components)
        {
            Elements.Update(*Component, Found);
        }
    }
    BuildAllTiles();
}

void UNavigationSystemV1::RebuildDirtyAreas()
{
    ARecastNavMesh* NavMesh = Cast<ARecastNavMesh>(MainNavData.Get());
    const bool bNewSettings = NavMesh && !(NavMesh->GetBuildSettings() == BuildSettings);
    // A mesh emptied for covering too many tiles is tried again only once something has changed;
    // otherwise each call would repeat the same failure and its log entry.
    if (NavMesh ? bNewSettings || (bNeedsFullBuild && !Changes.IsEmpty()) : Elements.HasBounds())
    {
        BuildAllTiles();
        return;
    }
    if (!NavMesh || Changes.IsEmpty())
    {
        return;
    }
    const TArray<FBox> Bounds = Elements.GetAllBounds();
    const FNavMeshTiling Tiling(BuildSettings);
    // BuildAllTiles handles both cases: without bounds it destroys the data, and with too many
    // tiles it empties the mesh and logs the error.
    if (Bounds.IsEmpty() ||
        CountTilesOver(Bounds, Tiling, FRecastNavMeshGenerator::MaxTiles) > FRecastNavMeshGenerator::MaxTiles)
    {
        BuildAllTiles();
        return;
    }
    // GetDirtyTiles reads Changes and the former BuiltBounds, so both may be replaced only after
    // this call.
    NavMesh->RebuildTiles(GetDirtyTiles(Bounds, Tiling), Elements);
    BuiltBounds = Bounds;
    Changes.Reset();
}

TArray<FNavMeshTile> UNavigationSystemV1::GetDirtyTiles(const TArray<FBox>& Bounds,
                                                        const FNavMeshTiling& Tiling) const
{
    // A tile changes with what lies within its reach; it has polygons only where its square meets bounds.
    TArray<FNavMeshTileRect> Covered;
    // The former bounds count too: a tile that only a removed volume covered must be visited once
    // more to lose its polygons.
    for (const TArray<FBox>* Volumes : {&Bounds, &BuiltBounds})
    {
        for (const FBox& Volume : *Volumes)
        {
            Covered.Add(Tiling.GetTilesOver(Volume));
        }
    }
    TArray<FNavMeshTile> Tiles;
    for (const FNavigationElement& Change : Changes)
    {
        // A moved element is in Changes with both boxes, so the tiles it left and those it came to
        // are found. Overlapping volumes add the same tile repeatedly, hence the SortUniqueTiles
        // below.
        const FNavMeshTileRect Reached = Tiling.GetTilesReaching(Change.Box);
        for (const FNavMeshTileRect& Rect : Covered)
        {
            Reached.Intersect(Rect).AppendTo(Tiles);
        }
    }
    SortUniqueTiles(Tiles);
    return Tiles;
}

void UNavigationSystemV1::BuildAllTiles()
{
    Changes.Reset();
    bNeedsFullBuild = false;
    BuiltBounds = Elements.GetAllBounds();
    if (BuiltBounds.IsEmpty())
    {
        DestroyNavData();
        return;
    }
    ARecastNavMesh* NavMesh = FindOrSpawnNavMesh();
    if (!NavMesh)
    {
        return;
    }
    const FNavMeshTiling Tiling(BuildSettings);
    TArray<FNavMeshTile> Tiles;
    const int64 TileCount = CountTilesOver(BuiltBounds, Tiling, FRecastNavMeshGenerator::MaxTiles);
    if (TileCount > FRecastNavMeshGenerator::MaxTiles)
    {
        FEventLog::Get().Error(FString::Printf(
            "%s: the navigation bounds cover more than the %d tiles of %g that a navigation mesh holds",
            *NavMesh->GetName(), FRecastNavMeshGenerator::MaxTiles, Tiling.TileSize));
        // Tiles stays empty, so the Build below clears the mesh. No tile was built over these
        // bounds, so they are forgotten, and the flag makes the next change start from scratch.
        bNeedsFullBuild = true;
        BuiltBounds.Reset();
    }
    else
    {
        for (const FBox& Volume : BuiltBounds)
        {
            Tiling.GetTilesOver(Volume).AppendTo(Tiles);
        }
        SortUniqueTiles(Tiles);
    }
    NavMesh->Build(Tiles, Elements, BuildSettings);
}

ARecastNavMesh* UNavigationSystemV1::FindOrSpawnNavMesh()
{
    if (ARecastNavMesh* NavMesh = Cast<ARecastNavMesh>(MainNavData.Get()))
    {
        return NavMesh;
    }
    UWorld* World = GetWorld();
    ARecastNavMesh* NavMesh = World ? World->SpawnActor<ARecastNavMesh>() : nullptr;
    MainNavData = NavMesh;
    return NavMesh;
}

void UNavigationSystemV1::DestroyNavData()
{
    if (ANavigationData* NavData = MainNavData.Get())
    {
        if (UWorld* World = GetWorld())
        {
            World->DestroyActor(NavData);
        }
    }
    MainNavData = nullptr;
}
