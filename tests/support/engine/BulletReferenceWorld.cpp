/*
 * Copies the collision bodies of a game world into a separate, plain Bullet world and answers ray
 * and sweep queries there directly with Bullet. The copy is made once in the constructor, so later
 * moves in the game world are not followed. Each Bullet object carries its component as user
 * pointer, which is how a hit is turned back into a component; those components have to outlive
 * the use of the results.
 */
#include "tests/support/engine/BulletReferenceWorld.h"

#include "engine/physics/CollisionScene.h"
#include "engine/world/ActorRange.h"
#include "engine/world/PrimitiveComponent.h"

#include <btBulletCollisionCommon.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <vector>

namespace
{
btVector3 ToBullet(const FVector& Vector)
{
    return btVector3(Vector.X, Vector.Y, Vector.Z);
}

btTransform ToBullet(const FQuat& Rotation, const FVector& Location)
{
    // Bullet's quaternion also takes X, Y, Z, W in that order. The transform carries no scale, so
    // sizes must come from the shape.
    return btTransform(btQuaternion(Rotation.X, Rotation.Y, Rotation.Z, Rotation.W), ToBullet(Location));
}

FVector ToVector(const btVector3& Vector)
{
    // The casts are needed where Bullet is built with double precision.
    return FVector(float(Vector.x()), float(Vector.y()), float(Vector.z()));
}

const UPrimitiveComponent* ComponentOf(const btCollisionObject* Object)
{
    return static_cast<const UPrimitiveComponent*>(Object->getUserPointer());
}

// The bodies that the query object reaches into (touching is not enough).
class FStartContactCallback final : public btCollisionWorld::ContactResultCallback
{
public:
    explicit FStartContactCallback(TArray<const UPrimitiveComponent*>& InContacts) : Contacts(InContacts) {}

    btScalar addSingleResult(btManifoldPoint& Point, const btCollisionObjectWrapper* First, int /*PartId0*/,
                             int /*Index0*/, const btCollisionObjectWrapper* Second, int /*PartId1*/,
                             int /*Index1*/) override
    {
        const UPrimitiveComponent* Component = ComponentOf(Second->getCollisionObject());
        // The query may be passed as either of the two objects. It has no user pointer, so a null
        // here means that the body is the other one.
        if (!Component)
        {
            Component = ComponentOf(First->getCollisionObject());
        }
        // A negative distance is penetration, and zero is mere touching. One body can give several
        // contact points, so it is added only the first time.
        if (Point.getDistance() < 0 && !Contacts.Contains(Component))
        {
            Contacts.Add(Component);
        }
        return 0;
    }

private:
    TArray<const UPrimitiveComponent*>& Contacts;
};

std::unique_ptr<btConvexShape> MakeShape(const FCollisionShape& Shape)
{
    switch (Shape.ShapeType)
    {
    case ECollisionShape::Sphere:
        return std::make_unique<btSphereShape>(Shape.GetSphereRadius());
    case ECollisionShape::Box:
        return std::make_unique<btBoxShape>(ToBullet(Shape.GetBox()));
    case ECollisionShape::Capsule:
        // Bullet's capsule height runs between the centres of the two caps, not from end to end: a
        // radius of 34 and a half height of 88 give 2 * (88 - 34) = 108.
        return std::make_unique<btCapsuleShapeZ>(
            Shape.GetCapsuleRadius(), 2.0f * (Shape.GetCapsuleHalfHeight() - Shape.GetCapsuleRadius()));
    // A line has no volume and yields null, so Sweep needs one of the other three shapes.
    case ECollisionShape::Line:
        break;
    }
    return nullptr;
}
} // namespace

struct FBulletReferenceWorld::FBullet
{
    btDefaultCollisionConfiguration Configuration;
    btCollisionDispatcher Dispatcher{&Configuration};
    btDbvtBroadphase Broadphase;
    // Holds pointers to the three members above, so it has to be declared after them to be
    // destroyed before them.
    btCollisionWorld World{&Dispatcher, &Broadphase, &Configuration};
    std::vector<std::unique_ptr<btConvexShape>> Shapes;
    std::vector<std::unique_ptr<btCollisionObject>> Objects;

    ~FBullet()
    {
        // Objects and Shapes are destroyed before World, whose own destructor visits whatever is
        // still registered. Taking the objects out first keeps it from reaching freed ones.
        for (const auto& Object : Objects)
        {
            World.removeCollisionObject(Object.get());
        }
    }
};

FBulletReferenceWorld::FBulletReferenceWorld(const UWorld& World) : Bullet(std::make_unique<FBullet>())
{
    TArray<UPrimitiveComponent*> Components;
    for (const AActor* Actor : TActorRange<AActor>(&World))
    {
        Actor->GetComponents(Components);
        for (UPrimitiveComponent* Component : Components)
        {
            // Only components with a body in the engine's own scene are copied, so both worlds
            // hold the same set.
            if (!World.GetCollisionScene().HasBody(*Component))
            {
                continue;
            }
            // The shape's place is asked for separately, as it need not be the component's own
            // transform.
            const FTransform Place =
                Component->GetCollisionShapeTransform(Component->GetComponentTransform());
            auto Object = std::make_unique<btCollisionObject>();
            Bullet->Shapes.push_back(MakeShape(Component->GetCollisionShape()));
            // Bullet does not own the shape. The vector holds pointers, so its growth leaves the
            // shape where it is.
            Object->setCollisionShape(Bullet->Shapes.back().get());
            Object->setWorldTransform(ToBullet(Place.GetRotation(), Place.GetLocation()));
            Object->setUserPointer(Component);
            Bullet->World.addCollisionObject(Object.get());
            Bullet->Objects.push_back(std::move(Object));
        }
    }
    // Rebuilds the broadphase tree once, after all the bodies are in.
    Bullet->Broadphase.optimize();
}

// Defined here, where FBullet is complete, as the unique pointer needs that to delete it.
FBulletReferenceWorld::~FBulletReferenceWorld() = default;

bool FBulletReferenceWorld::RayTest(const FVector& Start, const FVector& End, ERayTest Test,
                                    FHit& OutHit) const
{
    btCollisionWorld::ClosestRayResultCallback Callback(ToBullet(Start), ToBullet(End));
    if (Test == ERayTest::GjkConvexCast)
    {
        Callback.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    Bullet->World.rayTest(Callback.m_rayFromWorld, Callback.m_rayToWorld, Callback);
    // On a miss OutHit keeps whatever the caller had in it, unlike in Sweep, which resets it
    // first.
    if (!Callback.hasHit())
    {
        return false;
    }
    OutHit.Component = ComponentOf(Callback.m_collisionObject);
    // The fraction of the way from Start to End: a hit 50 along a ray of 200 gives 0.25.
    OutHit.Time = float(Callback.m_closestHitFraction);
    const btVector3 Normal = Callback.m_hitNormalWorld.normalized();
    OutHit.Normal = FVector(float(Normal.x()), float(Normal.y()), float(Normal.z()));
    return true;
}

bool FBulletReferenceWorld::Sweep(const FCollisionShape& Shape, const FQuat& Rotation, const FVector& Start,
                                  const FVector& End, FSweepHit& OutHit) const
{
    OutHit = FSweepHit();
    const std::unique_ptr<btConvexShape> CastShape = MakeShape(Shape);
    btCollisionObject Query;
    Query.setCollisionShape(CastShape.get());
    Query.setWorldTransform(ToBullet(Rotation, Start));
    FStartContactCallback Contacts(OutHit.StartContacts);
    Bullet->World.contactTest(&Query, Contacts);
    // A shape that starts inside something is not swept. The result is true with StartContacts
    // filled and the other fields at their defaults, so callers look at StartContacts before
    // Component or Time.
    if (!OutHit.StartContacts.IsEmpty())
    {
        return true;
    }
    btCollisionWorld::ClosestConvexResultCallback Callback(ToBullet(Start), ToBullet(End));
    // Both ends use the same rotation, so the shape slides without turning.
    Bullet->World.convexSweepTest(CastShape.get(), ToBullet(Rotation, Start), ToBullet(Rotation, End),
                                  Callback);
    if (!Callback.hasHit())
    {
        return false;
    }
    OutHit.Component = ComponentOf(Callback.m_hitCollisionObject);
    OutHit.Time = float(Callback.m_closestHitFraction);
    // For a move along +X, a normal of (1, 0, 0) has a positive dot product and is turned into
    // (-1, 0, 0).
    const btVector3 Normal = Callback.m_hitNormalWorld.normalized();
    // Bullet gives either side's normal: the one reported faces the moving shape.
    OutHit.Normal = ToVector(Normal.dot(ToBullet(End - Start)) > 0 ? -Normal : Normal);
    OutHit.ImpactPoint = ToVector(Callback.m_hitPointWorld);
    return true;
}
