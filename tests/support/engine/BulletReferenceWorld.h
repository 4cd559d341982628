#pragma once

// Bullet's own collision world holding the same shapes as a world's collision scene, for the tests and the
// benchmarks that set the scene's line traces and sweeps beside Bullet's rayTest and convexSweepTest.

#include "engine/core/Array.h"
#include "engine/core/Quat.h"
#include "engine/core/Vector.h"
#include "engine/physics/CollisionTypes.h"

#include <memory>

class UPrimitiveComponent;
class UWorld;

class FBulletReferenceWorld
{
public:
    struct FHit
    {
        const UPrimitiveComponent* Component = nullptr;
        float Time = 1.0f;
        FVector Normal;
    };

    // The shapes of the components of the world's actors that have a body in its collision scene, as they
    // stand now; Bullet's tree over them is rebuilt once, as the scene's is after a map is in place.
    explicit FBulletReferenceWorld(const UWorld& World);
    ~FBulletReferenceWorld();
    FBulletReferenceWorld(const FBulletReferenceWorld&) = delete;
    FBulletReferenceWorld& operator=(const FBulletReferenceWorld&) = delete;

    // How Bullet tests a ray against a convex shape: its default (a subsimplex cast), or the GJK cast that
    // the scene once used for being the closer of the two.
    enum class ERayTest
    {
        Default,
        GjkConvexCast,
    };

    // Bullet's rayTest with its closest-hit callback; every body blocks.
    bool RayTest(const FVector& Start, const FVector& End, ERayTest Test, FHit& OutHit) const;

    struct FSweepHit
    {
        // The bodies that the shape reaches into at the start, in the order Bullet's contact test finds them.
        TArray<const UPrimitiveComponent*> StartContacts;
        // Without start contacts, the nearest body hit on the way.
        const UPrimitiveComponent* Component = nullptr;
        float Time = 1.0f;
        FVector Normal;
        FVector ImpactPoint;
    };
    // Bullet's sweep with its closest-hit callback (every body blocks), after its contact test at the start,
    // as the scene swept before its sweeps were exact: whether the shape reaches into a body at the start or
    // hits one on the way.
    bool Sweep(const FCollisionShape& Shape, const FQuat& Rotation, const FVector& Start, const FVector& End,
               FSweepHit& OutHit) const;

private:
    struct FBullet;

    std::unique_ptr<FBullet> Bullet;
};
