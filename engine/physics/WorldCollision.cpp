// The world's collision queries and its spawn-collision test, answered by its collision scene.

#include "engine/physics/CollisionQueries.h"
#include "engine/physics/CollisionScene.h"
#include "engine/world/PrimitiveComponent.h"
#include "engine/world/World.h"

namespace
{
// Spawning tests a slightly smaller shape, so that an actor placed touching a wall may still spawn.
constexpr float EncroachmentEpsilon = 0.15f;

// How a trace by channel meets a component; as a function object, for the scene's filters.
struct FTraceFilter
{
    ECollisionChannel TraceChannel;
    // Both parameter sets are held by reference, so a filter must not outlive the query call that
    // it is built for.
    const FCollisionQueryParams& Params;
    const FCollisionResponseParams& ResponseParam;

    ECollisionResponse operator()(const UPrimitiveComponent& Component) const
    {
        return GetTraceResponse(Component, TraceChannel, Params, ResponseParam);
    }
};

// Only blocking components count: overlapping ones neither stop nor appear in a single query.
struct FBlockingFilter
{
    // An aggregate inside an aggregate, so callers write double braces: the outer pair for this
    // filter, the inner one for the trace filter.
    FTraceFilter Trace;

    ECollisionResponse operator()(const UPrimitiveComponent& Component) const
    {
        // An overlap answer is turned into ignore, so the single queries can take the first entry
        // of a result without looking past overlapping components.
        return Trace(Component) == ECR_Block ? ECR_Block : ECR_Ignore;
    }
};
} // namespace

// Makes the scene on first use, even from a const query, so callers get a reference without having
// to check for a missing scene.
FCollisionScene& UWorld::GetCollisionScene() const
{
    if (!CollisionScene)
    {
        CollisionScene = std::make_unique<FCollisionScene>();
    }
    return *CollisionScene;
}

bool UWorld::LineTraceSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End,
                                      ECollisionChannel TraceChannel, const FCollisionQueryParams& Params,
                                      const FCollisionResponseParams& ResponseParam) const
{
    const TArray<FCollisionScene::FSceneHit>& Hits =
        GetCollisionScene().RayCast(Start, End, FBlockingFilter{{TraceChannel, Params, ResponseParam}});
    // Without a hit OutHit is still written, from Start and End, so that nothing of an earlier
    // trace stays in it.
    OutHit = Hits.IsEmpty() ? MakeNoHitResult(Start, End) : MakeHitResult(Hits[0], Start, End);
    return OutHit.bBlockingHit;
}

bool UWorld::LineTraceMultiByChannel(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End,
                                     ECollisionChannel TraceChannel, const FCollisionQueryParams& Params,
                                     const FCollisionResponseParams& ResponseParam) const
{
    const TArray<FCollisionScene::FSceneHit>& Hits =
        GetCollisionScene().RayCast(Start, End, FTraceFilter{TraceChannel, Params, ResponseParam});
    OutHits.Reset();
    for (const FCollisionScene::FSceneHit& Hit : Hits)
    {
        OutHits.Add(MakeHitResult(Hit, Start, End));
    }
    // Only the last hit decides: a blocking one is expected at the end of the list. Two overlaps
    // and then a wall give three hits and true; the two overlaps alone give two hits and false.
    return !OutHits.IsEmpty() && OutHits.Last().bBlockingHit;
}

bool UWorld::LineTraceTestByChannel(const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
                                    const FCollisionQueryParams& Params,
                                    const FCollisionResponseParams& ResponseParam) const
{
    // The hit is worked out in full and dropped, so this answers exactly as the single trace does
    // and costs no less.
    FHitResult Hit;
    return LineTraceSingleByChannel(Hit, Start, End, TraceChannel, Params, ResponseParam);
}

bool UWorld::SweepSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End,
                                  const FQuat& Rot, ECollisionChannel TraceChannel,
                                  const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params,
                                  const FCollisionResponseParams& ResponseParam) const
{
    const FCollisionScene::FShapeCastResult& Cast = GetCollisionScene().ShapeCast(
        CollisionShape, Rot, Start, End, FBlockingFilter{{TraceChannel, Params, ResponseParam}});
    // Touching at the start goes before any hit on the way: when there are start contacts, the
    // first of them is reported and Cast.Hits is not looked at.
    if (!Cast.StartContacts.IsEmpty())
    {
        OutHit = MakeStartPenetratingHit(Cast.StartContacts[0], Start, End);
    }
    else
    {
        OutHit = Cast.Hits.IsEmpty() ? MakeNoHitResult(Start, End) : MakeHitResult(Cast.Hits[0], Start, End);
    }
    return OutHit.bBlockingHit;
}

bool UWorld::SweepTestByChannel(const FVector& Start, const FVector& End, const FQuat& Rot,
                                ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape,
                                const FCollisionQueryParams& Params,
                                const FCollisionResponseParams& ResponseParam) const
{
    FHitResult Hit;
    return SweepSingleByChannel(Hit, Start, End, Rot, TraceChannel, CollisionShape, Params, ResponseParam);
}

bool UWorld::OverlapMultiByObjectType(TArray<FOverlapResult>& OutOverlaps, const FVector& Pos,
                                      const FQuat& Rot, const FCollisionObjectQueryParams& ObjectQueryParams,
                                      const FCollisionShape& CollisionShape,
                                      const FCollisionQueryParams& Params) const
{
    const TArray<FCollisionScene::FSceneContact>& Contacts = GetCollisionScene().Overlap(
        CollisionShape, FTransform(Rot, Pos),
        [&ObjectQueryParams, &Params](const UPrimitiveComponent& Component)
        {
            // The choice rests on the component's object type and the ignore list alone; its
            // responses to channels play no part. What is chosen counts as an overlap, even if it
            // would block a trace.
            return ObjectQueryParams.HasObjectType(Component.GetCollisionObjectType()) &&
                           !Params.IsIgnored(Component)
                       ? ECR_Overlap
                       : ECR_Ignore;
        });
    OutOverlaps.Reset();
    for (const FCollisionScene::FSceneContact& Contact : Contacts)
    {
        // There is one entry per contact, so an actor with two components in the shape can appear
        // twice.
        OutOverlaps.Add({Contact.Component->GetOwner(), Contact.Component});
    }
    return !OutOverlaps.IsEmpty();
}

bool UWorld::OverlapAnyTestByChannel(const FVector& Pos, const FQuat& Rot, ECollisionChannel TraceChannel,
                                     const FCollisionShape& CollisionShape,
                                     const FCollisionQueryParams& Params,
                                     const FCollisionResponseParams& ResponseParam) const
{
    return !GetCollisionScene()
                .Overlap(CollisionShape, FTransform(Rot, Pos),
                         FTraceFilter{TraceChannel, Params, ResponseParam})
                .IsEmpty();
}

bool UWorld::OverlapBlockingTestByChannel(const FVector& Pos, const FQuat& Rot,
                                          ECollisionChannel TraceChannel,
                                          const FCollisionShape& CollisionShape,
                                          const FCollisionQueryParams& Params,
                                          const FCollisionResponseParams& ResponseParam) const
{
    // Unlike in OverlapAnyTestByChannel, the filter turns overlaps away, so a component that only
    // overlaps the channel does not make this true.
    return !GetCollisionScene()
                .Overlap(CollisionShape, FTransform(Rot, Pos),
                         FBlockingFilter{{TraceChannel, Params, ResponseParam}})
                .IsEmpty();
}

// Tests the actor's root alone, as it would stand at the given place; other components of the
// actor do not count.
bool UWorld::EncroachingBlockingGeometry(const AActor* TestActor, FVector TestLocation,
                                         FRotator TestRotation) const
{
    const UPrimitiveComponent* Root =
        TestActor ? Cast<UPrimitiveComponent>(TestActor->GetRootComponent()) : nullptr;
    // With no actor, no primitive root or no query collision there is nothing to test, and the
    // place counts as free.
    if (!Root || !Root->IsQueryCollisionEnabled())
    {
        return false;
    }
    // Only location and rotation come from the caller; the root's own relative scale is kept.
    const FTransform Place(TestRotation, TestLocation, Root->RelativeScale3D);
    // The shape's transform is asked for separately from the component's, and the query below uses
    // it rather than Place.
    const FTransform ShapePlace = Root->GetCollisionShapeTransform(Place);
    FCollisionQueryParams Params;
    // Without this the actor could be stopped by its own components where it already stands.
    Params.AddIgnoredActor(TestActor);
    // The root's object type as the channel, its responses as the query's: both sides must block.
    return OverlapBlockingTestByChannel(ShapePlace.GetLocation(), ShapePlace.GetRotation(),
                                        Root->GetCollisionObjectType(),
                                        Root->GetCollisionShape(-EncroachmentEpsilon), Params,
                                        FCollisionResponseParams(Root->GetCollisionResponseToChannels()));
}
