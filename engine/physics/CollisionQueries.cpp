/*
 * Decides how two components, or a trace and a component, respond to each other, and turns scene
 * results into the hit results callers see. A response needs the consent of both sides, so the
 * weaker one counts; the hit builders start from MakeNoHitResult and overwrite the fields they
 * know.
 */
#include "engine/physics/CollisionQueries.h"

#include "engine/world/Actor.h"
#include "engine/world/PrimitiveComponent.h"

ECollisionResponse GetMutualResponse(const UPrimitiveComponent& A, const UPrimitiveComponent& B)
{
    // Min relies on the order Ignore, Overlap, Block: if A blocks B's type but B only overlaps
    // A's, the pair overlaps.
    return FMath::Min(A.GetCollisionResponseToChannel(B.GetCollisionObjectType()),
                      B.GetCollisionResponseToChannel(A.GetCollisionObjectType()));
}

ECollisionResponse GetTraceResponse(const UPrimitiveComponent& Component, ECollisionChannel TraceChannel,
                                    const FCollisionQueryParams& Params,
                                    const FCollisionResponseParams& ResponseParams)
{
    if (Params.IsIgnored(Component))
    {
        return ECR_Ignore;
    }
    return FMath::Min(Component.GetCollisionResponseToChannel(TraceChannel),
                      ResponseParams.CollisionResponse.GetResponse(Component.GetCollisionObjectType()));
}

FHitResult MakeHitResult(const FCollisionScene::FSceneHit& Hit, const FVector& TraceStart,
                         const FVector& TraceEnd)
{
    FHitResult Result = MakeNoHitResult(TraceStart, TraceEnd);
    Result.bBlockingHit = Hit.Response == ECR_Block;
    Result.Time = Hit.Time;
    // Time is a fraction of the trace: 0.25 of a 200 unit trace gives a distance of 50.
    Result.Distance = (TraceEnd - TraceStart).Size() * Hit.Time;
    Result.Location = TraceStart + (TraceEnd - TraceStart) * Hit.Time;
    Result.ImpactPoint = Hit.ImpactPoint;
    // Shapes are convex and simple: the surface's normal serves for both.
    Result.Normal = Hit.ImpactNormal;
    Result.ImpactNormal = Hit.ImpactNormal;
    Result.Component = Hit.Component;
    // Component is dereferenced here, so a scene hit must name one.
    Result.Actor = Hit.Component->GetOwner();
    return Result;
}

FHitResult MakeStartPenetratingHit(const FCollisionScene::FSceneContact& Contact, const FVector& TraceStart,
                                   const FVector& TraceEnd)
{
    FHitResult Result = MakeNoHitResult(TraceStart, TraceEnd);
    Result.bBlockingHit = Contact.Response == ECR_Block;
    Result.bStartPenetrating = true;
    // The shapes already overlap at the start, so no way was travelled and the start stands in for
    // the impact point.
    Result.Time = 0.0f;
    Result.Location = TraceStart;
    Result.ImpactPoint = TraceStart;
    Result.Normal = Contact.Normal;
    Result.ImpactNormal = Contact.Normal;
    Result.PenetrationDepth = Contact.PenetrationDepth;
    Result.Component = Contact.Component;
    Result.Actor = Contact.Component->GetOwner();
    return Result;
}
