#pragma once

#include "engine/core/Array.h"
#include "engine/core/Transform.h"
#include "engine/physics/CollisionTypes.h"

#include <functional>
#include <memory>

class UPrimitiveComponent;

// One world's collision: a Bullet collision world that mirrors every primitive component taking part in
// queries as a collision object with its shape, at its place. The components keep their bodies up to date;
// the world's queries and the overlap and sweep updates of components ask the scene.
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

    // How a query responds to a component; Ignore leaves the component out.
    using FResponseFilter = std::function<ECollisionResponse(const UPrimitiveComponent& Component)>;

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

    // The hits along the ray, nearest first: every overlapping one up to the nearest blocking hit, and that
    // hit. Shapes that contain the start are not hit: a ray finds only the surfaces it enters.
    void RayCast(const FVector& Start, const FVector& End, const FResponseFilter& Filter,
                 TArray<FSceneHit>& OutHits);
    // The same for a shape moved from Start to End at a fixed rotation. The components that the shape
    // reaches into at the start are the start contacts (as Overlap finds them), and are not hit.
    void ShapeCast(const FCollisionShape& Shape, const FQuat& Rotation, const FVector& Start,
                   const FVector& End, const FResponseFilter& Filter, TArray<FSceneContact>& OutStartContacts,
                   TArray<FSceneHit>& OutHits);
    // The components the shape reaches into at that place (touching is not enough), in no order.
    void Overlap(const FCollisionShape& Shape, const FTransform& ShapeTransform,
                 const FResponseFilter& Filter, TArray<FSceneContact>& OutContacts);
    // The same for a component's own body: none without a body.
    void OverlapBody(const UPrimitiveComponent& Component, const FResponseFilter& Filter,
                     TArray<FSceneContact>& OutContacts);

private:
    struct FBullet;
    struct FBody;

    std::unique_ptr<FBullet> Bullet;
};
