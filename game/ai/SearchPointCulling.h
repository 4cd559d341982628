#pragma once

#include "engine/core/Array.h"
#include "engine/core/Vector.h"

class AActor;
class UWorld;

// A robot as the culling of search points sees it: where it stands and which way it faces (a unit vector).
struct FSearchPointWatcher
{
    FVector Location;
    FVector Forward;
};

// The actor's root component's location and forward vector; the origin facing +X without a root.
FSearchPointWatcher MakeSearchPointWatcher(const AActor& Actor);

// The distance and facing tests that decide, together with the trace, whether a robot removes a search
// point: the point lies closer than NearDistance, or closer than SightDistance with the offset to it
// (not normalised) along Forward above CosAngle.
struct FSearchPointReach
{
    float SightDistance = 0.0f;
    double CosAngle = 0.0;
    float NearDistance = 0.0f;

    bool Reaches(const FSearchPointWatcher& Watcher, const FVector& Point) const;
};

// Removes the points that a watcher reaches and from which a line trace on the camera channel to the
// watcher reports a blocking hit, with the default query and response parameters: watchers in order, each
// over the points from the last to the first; the others keep their order. A trace has no side effect, so
// it runs only for the points a watcher reaches: the result is that of tracing every point.
void CullSearchPoints(const UWorld& World, TArray<FVector>& Points,
                      const TArray<FSearchPointWatcher>& Watchers, const FSearchPointReach& Reach);

// Whether the camera-channel trace from the point to the watcher reports a blocking hit.
bool IsSearchPointTraceBlocked(const UWorld& World, const FVector& Point, const FSearchPointWatcher& Watcher);
