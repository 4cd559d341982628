/*
 * Thins out a list of search points using snapshots of the watching robots. CullSearchPoints goes
 * from cheap tests to the dear one: distance and facing first, then the watcher's own capsule, and
 * the world trace last. The capsule test may answer yes only where the trace would be blocked
 * anyway, so it serves as a shortcut and does not change the result.
 */
#include "game/ai/SearchPointCulling.h"

#include "engine/physics/CollisionQueryParams.h"
#include "engine/physics/CollisionScene.h"
#include "engine/world/CapsuleComponent.h"
#include "engine/world/World.h"

namespace
{
// How far outside its capsule a point must lie for the trace from it to be known to enter the capsule,
// well beyond the rounding of the trace's own test.
constexpr float CapsuleClearance = 1.0f;

bool StopsCameraTraces(const UCapsuleComponent& Capsule)
{
    const UWorld* World = Capsule.GetWorld();
    return World && World->GetCollisionScene().HasBody(Capsule) &&
           Capsule.GetCollisionResponseToChannel(ECC_Camera) == ECR_Block;
}
} // namespace

FSearchPointWatcher MakeSearchPointWatcher(const AActor& Actor)
{
    const USceneComponent* Root = Actor.GetRootComponent();
    if (!Root)
    {
        return FSearchPointWatcher{FVector::ZeroVector, FVector(1.0f, 0.0f, 0.0f)};
    }
    FSearchPointWatcher Watcher{Root->GetComponentLocation(), Root->GetForwardVector()};
    const UCapsuleComponent* Capsule = Cast<UCapsuleComponent>(Root);
    if (Capsule && StopsCameraTraces(*Capsule))
    {
        Watcher.CapsuleAxis = Capsule->GetUpVector();
        Watcher.CapsuleRadius = Capsule->GetScaledCapsuleRadius();
        // The half height includes the round caps, so the straight part is what remains: 88 with a
        // radius of 34 gives 54. A capsule no taller than its caps gives zero, a sphere.
        Watcher.CapsuleSegmentHalfLength =
            FMath::Max(0.0f, Capsule->GetScaledCapsuleHalfHeight() - Watcher.CapsuleRadius);
    }
    return Watcher;
}

bool FSearchPointWatcher::StopsTraceFrom(const FVector& Point) const
{
    if (CapsuleRadius < 0.0f)
    {
        return false;
    }
    const FVector Offset = Point - Location;
    const float AlongAxis = FMath::Clamp(FVector::DotProduct(Offset, CapsuleAxis), -CapsuleSegmentHalfLength,
                                         CapsuleSegmentHalfLength);
    // With a radius of 34 the point must lie more than 35 from the axis segment. For nearer points
    // false means undecided, and the real trace settles it.
    return FVector::Dist(Offset, CapsuleAxis * AlongAxis) > CapsuleRadius + CapsuleClearance;
}

bool FSearchPointReach::Reaches(const FSearchPointWatcher& Watcher, const FVector& Point) const
{
    const float Distance = FVector::Dist(Watcher.Location, Point);
    if (Distance < NearDistance)
    {
        return true;
    }
    // The product grows with distance: a point 100 units away at 60 degrees off Forward gives 50,
    // not 0.5.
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
        // Going backwards, a removal shifts only points this watcher has already tested, so none
        // is skipped.
        for (int32 Index = Points.Num() - 1; Index >= 0; --Index)
        {
            if (Reach.Reaches(Watcher, Points[Index]) &&
                (Watcher.StopsTraceFrom(Points[Index]) ||
                 IsSearchPointTraceBlocked(World, Points[Index], Watcher)))
            {
                Points.RemoveAt(Index);
            }
        }
    }
}
