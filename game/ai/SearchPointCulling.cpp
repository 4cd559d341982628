#include "game/ai/SearchPointCulling.h"

#include "engine/physics/CollisionQueryParams.h"
#include "engine/world/World.h"

FSearchPointWatcher MakeSearchPointWatcher(const AActor& Actor)
{
    const USceneComponent* Root = Actor.GetRootComponent();
    return Root ? FSearchPointWatcher{Root->GetComponentLocation(), Root->GetForwardVector()}
                : FSearchPointWatcher{FVector::ZeroVector, FVector(1.0f, 0.0f, 0.0f)};
}

bool FSearchPointReach::Reaches(const FSearchPointWatcher& Watcher, const FVector& Point) const
{
    const float Distance = FVector::Dist(Watcher.Location, Point);
    if (Distance < NearDistance)
    {
        return true;
    }
    const double Facing = FVector::DotProduct(Watcher.Forward, Point - Watcher.Location);
    return (Distance < SightDistance) && (Facing > CosAngle);
}

bool IsSearchPointTraceBlocked(const UWorld& World, const FVector& Point, const FSearchPointWatcher& Watcher)
{
    FHitResult Hit;
    return World.LineTraceSingleByChannel(Hit, Point, Watcher.Location, ECC_Camera,
                                          FCollisionQueryParams::DefaultQueryParam,
                                          FCollisionResponseParams::DefaultResponseParam);
}

void CullSearchPoints(const UWorld& World, TArray<FVector>& Points,
                      const TArray<FSearchPointWatcher>& Watchers, const FSearchPointReach& Reach)
{
    for (const FSearchPointWatcher& Watcher : Watchers)
    {
        for (int32 Index = Points.Num() - 1; Index >= 0; --Index)
        {
            if (Reach.Reaches(Watcher, Points[Index]) &&
                IsSearchPointTraceBlocked(World, Points[Index], Watcher))
            {
                Points.RemoveAt(Index);
            }
        }
    }
}
