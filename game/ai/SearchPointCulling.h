#pragma once

#include "engine/core/Array.h"
#include "engine/core/Vector.h"

class AActor;
class UWorld;

// A robot as the culling of search points sees it: where it stands and which way it faces (a unit vector),
// and its capsule when that stops camera traces.
struct FSearchPointWatcher
{
    FVector Location;
    FVector Forward;
    // A capsule of this radius around the segment of this half-length along Axis through Location; a radius
    // below zero stands for no capsule that a camera trace would stop at.
    FVector CapsuleAxis = FVector(0.0f, 0.0f, 1.0f);
    float CapsuleSegmentHalfLength = 0.0f;
    float CapsuleRadius = -1.0f;

    // Whether the camera trace from the point to the watcher is blocked by the watcher's own capsule: the
    // trace ends at the capsule's centre, so from any point clearly outside the capsule it enters it.
    bool StopsTraceFrom(const FVector& Point) const;
};

// The actor's root component's location and forward vector, with its capsule when the root is a capsule
// whose body is in the collision scene and blocks the camera channel; the origin facing +X without a root.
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
// it runs only for the points a watcher reaches, and not where the watcher's own capsule is sure to stop
// it: the result is that of tracing every point.
void CullSearchPoints(const UWorld& World, TArray<FVector>& Points,
                      const TArray<FSearchPointWatcher>& Watchers, const FSearchPointReach& Reach);

// Whether the camera-channel trace from the point to the watcher reports a blocking hit.
bool IsSearchPointTraceBlocked(const UWorld& World, const FVector& Point, const FSearchPointWatcher& Watcher);
