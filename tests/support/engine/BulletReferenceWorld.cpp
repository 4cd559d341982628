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

std::unique_ptr<btConvexShape> MakeShape(const FCollisionShape& Shape)
{
    switch (Shape.ShapeType)
    {
    case ECollisionShape::Sphere:
        return std::make_unique<btSphereShape>(Shape.GetSphereRadius());
    case ECollisionShape::Box:
        return std::make_unique<btBoxShape>(ToBullet(Shape.GetBox()));
    case ECollisionShape::Capsule:
        return std::make_unique<btCapsuleShapeZ>(
            Shape.GetCapsuleRadius(), 2.0f * (Shape.GetCapsuleHalfHeight() - Shape.GetCapsuleRadius()));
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
    btCollisionWorld World{&Dispatcher, &Broadphase, &Configuration};
    std::vector<std::unique_ptr<btConvexShape>> Shapes;
    std::vector<std::unique_ptr<btCollisionObject>> Objects;

    ~FBullet()
    {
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
            if (!World.GetCollisionScene().HasBody(*Component))
            {
                continue;
            }
            const FTransform Place =
                Component->GetCollisionShapeTransform(Component->GetComponentTransform());
            const FQuat Rotation = Place.GetRotation();
            auto Object = std::make_unique<btCollisionObject>();
            Bullet->Shapes.push_back(MakeShape(Component->GetCollisionShape()));
            Object->setCollisionShape(Bullet->Shapes.back().get());
            Object->setWorldTransform(btTransform(
                btQuaternion(Rotation.X, Rotation.Y, Rotation.Z, Rotation.W), ToBullet(Place.GetLocation())));
            Object->setUserPointer(Component);
            Bullet->World.addCollisionObject(Object.get());
            Bullet->Objects.push_back(std::move(Object));
        }
    }
    Bullet->Broadphase.optimize();
}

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
    if (!Callback.hasHit())
    {
        return false;
    }
    OutHit.Component = static_cast<const UPrimitiveComponent*>(Callback.m_collisionObject->getUserPointer());
    OutHit.Time = float(Callback.m_closestHitFraction);
    const btVector3 Normal = Callback.m_hitNormalWorld.normalized();
    OutHit.Normal = FVector(float(Normal.x()), float(Normal.y()), float(Normal.z()));
    return true;
}
