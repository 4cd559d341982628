#pragma once

// The rules and results that the world's queries and the components' swept moves share.

#include "engine/physics/CollisionQueryParams.h"
#include "engine/physics/CollisionScene.h"
#include "engine/world/EngineTypes.h"

// The response between two components: the lesser of each one's response to the other's object type.
ECollisionResponse GetMutualResponse(const UPrimitiveComponent& A, const UPrimitiveComponent& B);

// How a trace on the channel meets the component: the lesser of the component's response to the channel
// and the trace's response to the component's object type; Ignore for a component the query ignores.
ECollisionResponse GetTraceResponse(const UPrimitiveComponent& Component, ECollisionChannel TraceChannel,
                                    const FCollisionQueryParams& Params,
                                    const FCollisionResponseParams& ResponseParams);

// The hit of a query (or a move) from TraceStart to TraceEnd: Location is where the query's origin was
// at the hit, on the way from TraceStart to TraceEnd.
FHitResult MakeHitResult(const FCollisionScene::FSceneHit& Hit, const FVector& TraceStart,
                         const FVector& TraceEnd);

// The hit of a query (or a move) that starts inside the component: at the start, with bStartPenetrating,
// the normals pointing the way out.
FHitResult MakeStartPenetratingHit(const FCollisionScene::FSceneContact& Contact, const FVector& TraceStart,
                                   const FVector& TraceEnd);

// What a query that hits nothing reports. Inline: a trace that misses costs little else.
inline FHitResult MakeNoHitResult(const FVector& TraceStart, const FVector& TraceEnd)
{
    FHitResult Result;
    Result.TraceStart = TraceStart;
    Result.TraceEnd = TraceEnd;
    return Result;
}
