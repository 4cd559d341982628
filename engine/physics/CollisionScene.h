#pragma once

#include "engine/core/Array.h"
#include "engine/core/FunctionRef.h"
#include "engine/core/Transform.h"
#include "engine/physics/CollisionTypes.h"
#include "engine/physics/TraceTree.h"

#include <memory>

class UPrimitiveComponent;
class btCollisionObject;

// One world's collision: a Bullet collision world that mirrors every primitive component taking part in
// queries as a collision object with its shape, at its place. The components keep their bodies up to date;
// the world's queries and the overlap and sweep updates of components ask the scene.
//
// Line traces test the bodies' shapes exactly (FBodyShape states what a hit is), nearest first, in a tree of
// their own (FTraceTree) that stops searching beyond the nearest blocking hit found. Sweeps of spheres and
// capsules search the same tree with exact tests (FShapeSweep), and ask Bullet's sweep only for a body
// without one (a box that a capsule is turned against); boxes sweep with Bullet's. The contacts of overlaps
// and of a sweep's start are Bullet's, asked only where the tree finds a body that the query may reach into.
// Beside Bullet's own sweep, the exact ones agree within 0.05 across the surface (Bullet stops within its
// allowed penetration of 0.04) and 0.02 in the normal, but where Bullet's are approximate. The results of a
// query are the scene's own buffers, valid until its next query: a query allocates nothing once they have
// grown to their size.
//
// Bullet's queries share state inside the collision world: a scene is queried from one thread at a time.
class FCollisionScene
{
public:
    FCollisionScene();
    ~FCollisionScene();
    FCollisionScene(const FCollisionScene&) = delete;
    FCollisionScene& operator=(const FCollisionScene&) = delete;

    // Adds the component's body, or gives the body it has that shape. ShapeTransform places the shape's
    // centre; its scale is not used (the shape is in world units).
    void AddBody(UPrimitiveComponent& Component, const FCollisionShape& Shape,
                 const FTransform& ShapeTransform);
    void MoveBody(const UPrimitiveComponent& Component, const FTransform& ShapeTransform);
    void RemoveBody(const UPrimitiveComponent& Component);
    bool HasBody(const UPrimitiveComponent& Component) const;
    int32 GetNumBodies() const;
    // Builds the tree of traces, sweeps and overlaps again from the bodies in place: once a map or a streamed
    // level is in place. Bodies added or moved later are found at once all the same.
    void RebuildTraceTree();

    // How a query responds to a component; Ignore leaves the component out.
    using FResponseFilter = TFunctionRef<ECollisionResponse(const UPrimitiveComponent& Component)>;

    // Where a ray or a moving shape touched a component. Time is the fraction of the way from the start.
    struct FSceneHit
    {
        UPrimitiveComponent* Component = nullptr;
        ECollisionResponse Response = ECR_Block;
        float Time = 1.0f;
        FVector ImpactPoint;
        // The surface's normal, facing the ray or the shape.
        FVector ImpactNormal;
    };

    // A component that a shape reaches into.
    struct FSceneContact
    {
        UPrimitiveComponent* Component = nullptr;
        ECollisionResponse Response = ECR_Block;
        // The way out of the component for the shape.
        FVector Normal;
        float PenetrationDepth = 0.0f;
    };

    struct FShapeCastResult
    {
        TArray<FSceneContact> StartContacts;
        TArray<FSceneHit> Hits;
    };

    // The hits along the segment, nearest first: every overlapping one up to the nearest blocking hit, and
    // that hit; hits at the same distance in the order found. A segment finds only the surfaces it passes
    // in through: shapes that contain its start, and shapes it only touches, are not hit (see FBodyShape).
    // A segment of no length hits nothing.
    const TArray<FSceneHit>& RayCast(const FVector& Start, const FVector& End, FResponseFilter Filter);
    // The same for a shape moved from Start to End at a fixed rotation. The components that the shape
    // reaches into at the start are the start contacts (as Overlap finds them), and are not hit. A shape
    // without volume is cast as a line.
    const FShapeCastResult& ShapeCast(const FCollisionShape& Shape, const FQuat& Rotation,
                                      const FVector& Start, const FVector& End, FResponseFilter Filter);
    // The components the shape reaches into at that place (touching is not enough), in no order.
    const TArray<FSceneContact>& Overlap(const FCollisionShape& Shape, const FTransform& ShapeTransform,
                                         FResponseFilter Filter);
    // The same for a component's own body: none without a body.
    const TArray<FSceneContact>& OverlapBody(const UPrimitiveComponent& Component, FResponseFilter Filter);

private:
    struct FBullet;
    struct FBody;

    void CastRay(const FVector& Start, const FVector& End, FResponseFilter Filter,
                 TArray<FSceneHit>& OutHits);
    // The contacts of the query object, of that shape and place, with the bodies it reaches into other than
    // Self's, as Bullet's contact test finds them. Bullet is asked only when the bounds of a body that the
    // filter takes meet the shape's, and for a sphere or capsule only when an exact test finds that it may
    // reach into such a body (or has none for it).
    void FindContacts(btCollisionObject& Query, const FBodyShape& QueryShape, const UPrimitiveComponent* Self,
                      FResponseFilter Filter, TArray<FSceneContact>& OutContacts);

    std::unique_ptr<FBullet> Bullet;
    FTraceTree TraceTree;
    TArray<FSceneHit> RayHits;
    FShapeCastResult CastResult;
    TArray<FSceneContact> OverlapContacts;
};
