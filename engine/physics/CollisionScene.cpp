#include "engine/physics/CollisionScene.h"

#include <btBulletCollisionCommon.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace
{
btVector3 ToBullet(const FVector& Vector)
{
    return btVector3(Vector.X, Vector.Y, Vector.Z);
}

FVector ToVector(const btVector3& Vector)
{
    return FVector(float(Vector.x()), float(Vector.y()), float(Vector.z()));
}

btTransform ToBullet(const FQuat& Rotation, const FVector& Location)
{
    return btTransform(btQuaternion(Rotation.X, Rotation.Y, Rotation.Z, Rotation.W), ToBullet(Location));
}

btTransform ToBullet(const FTransform& Transform)
{
    return ToBullet(Transform.GetRotation(), Transform.GetLocation());
}

// Null for a shape without volume.
std::unique_ptr<btConvexShape> MakeBulletShape(const FCollisionShape& Shape)
{
    if (Shape.IsNearlyZero())
    {
        return nullptr;
    }
    switch (Shape.ShapeType)
    {
    case ECollisionShape::Sphere:
        return std::make_unique<btSphereShape>(Shape.GetSphereRadius());
    case ECollisionShape::Box:
        return std::make_unique<btBoxShape>(ToBullet(Shape.GetBox()));
    case ECollisionShape::Capsule:
        // Bullet's height is the distance between the centres of the two half spheres.
        return std::make_unique<btCapsuleShapeZ>(
            Shape.GetCapsuleRadius(), 2.0f * (Shape.GetCapsuleHalfHeight() - Shape.GetCapsuleRadius()));
    case ECollisionShape::Line:
        break;
    }
    return nullptr;
}

UPrimitiveComponent* ComponentOf(const btCollisionObject* Object)
{
    return static_cast<UPrimitiveComponent*>(Object->getUserPointer());
}

// Bullet gives either side's normal: the one reported faces the ray or the moving shape.
FVector FacingAgainst(const btVector3& Normal, const btVector3& Direction)
{
    const btVector3 Unit = Normal.normalized();
    return ToVector(Unit.dot(Direction) > 0 ? -Unit : Unit);
}

// The response of the filter to an object of the collision world; bodies of no component (a query's own
// shape) are always left out.
ECollisionResponse ResponseTo(const FCollisionScene::FResponseFilter& Filter, const btCollisionObject* Object)
{
    const UPrimitiveComponent* Component = ComponentOf(Object);
    return Component ? Filter(*Component) : ECR_Ignore;
}

// Nearest first, cut after the nearest blocking hit.
void SortAndCutAtBlock(TArray<FCollisionScene::FSceneHit>& Hits)
{
    std::stable_sort(Hits.begin(), Hits.end(),
                     [](const FCollisionScene::FSceneHit& A, const FCollisionScene::FSceneHit& B)
                     { return A.Time < B.Time; });
    const int32 Block = Hits.IndexOfByPredicate([](const FCollisionScene::FSceneHit& Hit)
                                                { return Hit.Response == ECR_Block; });
    if (Block != INDEX_NONE)
    {
        Hits.RemoveAt(Block + 1, Hits.Num() - Block - 1);
    }
}

// Collects the hits of one query. A blocking hit shortens the query, so nothing beyond it is reported.
class FHitCollector
{
public:
    FHitCollector(const FCollisionScene::FResponseFilter& InFilter, const btVector3& InStart,
                  const btVector3& InEnd, TArray<FCollisionScene::FSceneHit>& InHits)
        : Filter(InFilter), Start(InStart), End(InEnd), Hits(InHits)
    {
    }

    // The fraction beyond which hits no longer count.
    btScalar Add(const btCollisionObject* Object, btScalar Fraction, const btVector3& Point,
                 const btVector3& Normal, btScalar ClosestFraction)
    {
        UPrimitiveComponent* Component = ComponentOf(Object);
        const ECollisionResponse Response = Filter(*Component);
        Hits.Add({Component, Response, float(Fraction), ToVector(Point), FacingAgainst(Normal, End - Start)});
        return Response == ECR_Block ? std::min(ClosestFraction, Fraction) : ClosestFraction;
    }

    const FCollisionScene::FResponseFilter& Filter;
    btVector3 Start;
    btVector3 End;

private:
    TArray<FCollisionScene::FSceneHit>& Hits;
};

// Where the ray from Start along Delta enters the box, as a fraction of the way (0 when it starts inside);
// false when it misses the box.
bool GetRayBoxEntry(const btVector3& Start, const btVector3& Delta, const btVector3& Min,
                    const btVector3& Max, btScalar& OutEnter)
{
    btScalar Enter = 0;
    btScalar Exit = 1;
    for (int Axis = 0; Axis < 3; ++Axis)
    {
        if (btFabs(Delta[Axis]) < SIMD_EPSILON)
        {
            if (Start[Axis] < Min[Axis] || Start[Axis] > Max[Axis])
            {
                return false;
            }
            continue;
        }
        const btScalar ToMin = (Min[Axis] - Start[Axis]) / Delta[Axis];
        const btScalar ToMax = (Max[Axis] - Start[Axis]) / Delta[Axis];
        Enter = std::max(Enter, std::min(ToMin, ToMax));
        Exit = std::min(Exit, std::max(ToMin, ToMax));
        if (Enter > Exit)
        {
            return false;
        }
    }
    OutEnter = Enter;
    return true;
}

// The objects whose bounding boxes the ray crosses, with where it enters each; it tests none of them, so
// that the exact tests can run nearest first and stop behind the nearest blocking hit.
class FRayCandidates final : public btCollisionWorld::RayResultCallback
{
public:
    struct FCandidate
    {
        const btCollisionObject* Object;
        btScalar Enter;
    };

    FRayCandidates(const FCollisionScene::FResponseFilter& InFilter, const btVector3& InStart,
                   const btVector3& InEnd)
        : Filter(InFilter), Start(InStart), Delta(InEnd - InStart)
    {
    }

    bool needsCollision(btBroadphaseProxy* Proxy) const override
    {
        const auto* Object = static_cast<const btCollisionObject*>(Proxy->m_clientObject);
        btScalar Enter = 0;
        if (GetRayBoxEntry(Start, Delta, Proxy->m_aabbMin, Proxy->m_aabbMax, Enter) &&
            ResponseTo(Filter, Object) != ECR_Ignore)
        {
            Candidates.push_back({Object, Enter});
        }
        return false;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& /*Result*/,
                             bool /*bNormalInWorldSpace*/) override
    {
        return m_closestHitFraction;
    }

    // Nearest first.
    std::vector<FCandidate>& Sorted()
    {
        std::sort(Candidates.begin(), Candidates.end(),
                  [](const FCandidate& A, const FCandidate& B) { return A.Enter < B.Enter; });
        return Candidates;
    }

private:
    const FCollisionScene::FResponseFilter& Filter;
    btVector3 Start;
    btVector3 Delta;
    mutable std::vector<FCandidate> Candidates;
};

class FRayCallback final : public btCollisionWorld::RayResultCallback
{
public:
    explicit FRayCallback(FHitCollector& InCollector) : Collector(InCollector)
    {
        // Bullet's default ray test against boxes misses or misplaces hits; the GJK cast is exact enough.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& Result, bool bNormalInWorldSpace) override
    {
        const btCollisionObject* Object = Result.m_collisionObject;
        const btVector3 Normal = bNormalInWorldSpace
                                     ? Result.m_hitNormalLocal
                                     : Object->getWorldTransform().getBasis() * Result.m_hitNormalLocal;
        const btVector3 Point = Collector.Start.lerp(Collector.End, Result.m_hitFraction);
        m_collisionObject = Object;
        m_closestHitFraction =
            Collector.Add(Object, Result.m_hitFraction, Point, Normal, m_closestHitFraction);
        return m_closestHitFraction;
    }

private:
    FHitCollector& Collector;
};

class FSweepCallback final : public btCollisionWorld::ConvexResultCallback
{
public:
    FSweepCallback(FHitCollector& InCollector, const TArray<const UPrimitiveComponent*>& InExcluded)
        : Collector(InCollector), Excluded(InExcluded)
    {
    }

    bool needsCollision(btBroadphaseProxy* Proxy) const override
    {
        const auto* Object = static_cast<const btCollisionObject*>(Proxy->m_clientObject);
        return !Excluded.Contains(ComponentOf(Object)) && ResponseTo(Collector.Filter, Object) != ECR_Ignore;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& Result, bool bNormalInWorldSpace) override
    {
        const btCollisionObject* Object = Result.m_hitCollisionObject;
        const btVector3 Normal = bNormalInWorldSpace
                                     ? Result.m_hitNormalLocal
                                     : Object->getWorldTransform().getBasis() * Result.m_hitNormalLocal;
        m_closestHitFraction =
            Collector.Add(Object, Result.m_hitFraction, Result.m_hitPointLocal, Normal, m_closestHitFraction);
        return m_closestHitFraction;
    }

private:
    FHitCollector& Collector;
    const TArray<const UPrimitiveComponent*>& Excluded;
};

// Keeps the deepest contact with each component that the query object reaches into.
class FContactCallback final : public btCollisionWorld::ContactResultCallback
{
public:
    FContactCallback(const btCollisionObject* InQuery, const FCollisionScene::FResponseFilter& InFilter,
                     TArray<FCollisionScene::FSceneContact>& InContacts)
        : Query(InQuery), Filter(InFilter), Contacts(InContacts)
    {
    }

    bool needsCollision(btBroadphaseProxy* Proxy) const override
    {
        const auto* Object = static_cast<const btCollisionObject*>(Proxy->m_clientObject);
        return Object != Query && ResponseTo(Filter, Object) != ECR_Ignore;
    }

    btScalar addSingleResult(btManifoldPoint& Point, const btCollisionObjectWrapper* First, int /*PartId0*/,
                             int /*Index0*/, const btCollisionObjectWrapper* Second, int /*PartId1*/,
                             int /*Index1*/) override
    {
        const btScalar Depth = -Point.getDistance();
        if (Depth <= 0)
        {
            return 0;
        }
        // The normal on the second object points towards the first.
        const bool bQueryFirst = First->getCollisionObject() == Query;
        UPrimitiveComponent* Component =
            ComponentOf(bQueryFirst ? Second->getCollisionObject() : First->getCollisionObject());
        const FVector Normal = ToVector(bQueryFirst ? Point.m_normalWorldOnB : -Point.m_normalWorldOnB);
        const int32 Index =
            Contacts.IndexOfByPredicate([Component](const FCollisionScene::FSceneContact& Contact)
                                        { return Contact.Component == Component; });
        if (Index == INDEX_NONE)
        {
            Contacts.Add({Component, Filter(*Component), Normal, float(Depth)});
        }
        else if (Depth > Contacts[Index].PenetrationDepth)
        {
            Contacts[Index].Normal = Normal;
            Contacts[Index].PenetrationDepth = float(Depth);
        }
        return 0;
    }

private:
    const btCollisionObject* Query;
    const FCollisionScene::FResponseFilter& Filter;
    TArray<FCollisionScene::FSceneContact>& Contacts;
};
} // namespace

struct FCollisionScene::FBody
{
    std::unique_ptr<btConvexShape> Shape;
    std::unique_ptr<btCollisionObject> Object;
};

struct FCollisionScene::FBullet
{
    btDefaultCollisionConfiguration Configuration;
    btCollisionDispatcher Dispatcher{&Configuration};
    btDbvtBroadphase Broadphase;
    btCollisionWorld World{&Dispatcher, &Broadphase, &Configuration};
    std::unordered_map<const UPrimitiveComponent*, FBody> Bodies;

    ~FBullet()
    {
        // The collision world must let go of its objects before they are freed.
        for (auto& Entry : Bodies)
        {
            World.removeCollisionObject(Entry.second.Object.get());
        }
    }

    FBody* Find(const UPrimitiveComponent& Component)
    {
        const auto Found = Bodies.find(&Component);
        return Found == Bodies.end() ? nullptr : &Found->second;
    }
};

FCollisionScene::FCollisionScene() : Bullet(std::make_unique<FBullet>()) {}

FCollisionScene::~FCollisionScene() = default;

void FCollisionScene::AddBody(UPrimitiveComponent& Component, const FCollisionShape& Shape,
                              const FTransform& ShapeTransform)
{
    std::unique_ptr<btConvexShape> NewShape = MakeBulletShape(Shape);
    if (!NewShape)
    {
        RemoveBody(Component);
        return;
    }
    if (FBody* Body = Bullet->Find(Component))
    {
        Body->Object->setCollisionShape(NewShape.get());
        Body->Shape = std::move(NewShape);
        MoveBody(Component, ShapeTransform);
        return;
    }
    auto Object = std::make_unique<btCollisionObject>();
    Object->setCollisionShape(NewShape.get());
    Object->setWorldTransform(ToBullet(ShapeTransform));
    Object->setUserPointer(&Component);
    Bullet->World.addCollisionObject(Object.get());
    Bullet->Bodies.emplace(&Component, FBody{std::move(NewShape), std::move(Object)});
}

void FCollisionScene::MoveBody(const UPrimitiveComponent& Component, const FTransform& ShapeTransform)
{
    if (FBody* Body = Bullet->Find(Component))
    {
        Body->Object->setWorldTransform(ToBullet(ShapeTransform));
        Bullet->World.updateSingleAabb(Body->Object.get());
    }
}

void FCollisionScene::RemoveBody(const UPrimitiveComponent& Component)
{
    if (FBody* Body = Bullet->Find(Component))
    {
        Bullet->World.removeCollisionObject(Body->Object.get());
        Bullet->Bodies.erase(&Component);
    }
}

bool FCollisionScene::HasBody(const UPrimitiveComponent& Component) const
{
    return Bullet->Bodies.count(&Component) != 0;
}

int32 FCollisionScene::GetNumBodies() const
{
    return int32(Bullet->Bodies.size());
}

void FCollisionScene::RayCast(const FVector& Start, const FVector& End, const FResponseFilter& Filter,
                              TArray<FSceneHit>& OutHits)
{
    OutHits.Reset();
    if (Start.Equals(End))
    {
        return;
    }
    FHitCollector Collector(Filter, ToBullet(Start), ToBullet(End), OutHits);
    FRayCandidates Candidates(Filter, Collector.Start, Collector.End);
    Bullet->World.rayTest(Collector.Start, Collector.End, Candidates);
    FRayCallback Callback(Collector);
    const btTransform From(btQuaternion::getIdentity(), Collector.Start);
    const btTransform To(btQuaternion::getIdentity(), Collector.End);
    for (const FRayCandidates::FCandidate& Candidate : Candidates.Sorted())
    {
        if (Candidate.Enter > Callback.m_closestHitFraction)
        {
            break;
        }
        btCollisionWorld::rayTestSingle(From, To, const_cast<btCollisionObject*>(Candidate.Object),
                                        Candidate.Object->getCollisionShape(),
                                        Candidate.Object->getWorldTransform(), Callback);
    }
    SortAndCutAtBlock(OutHits);
}

void FCollisionScene::ShapeCast(const FCollisionShape& Shape, const FQuat& Rotation, const FVector& Start,
                                const FVector& End, const FResponseFilter& Filter,
                                TArray<FSceneContact>& OutStartContacts, TArray<FSceneHit>& OutHits)
{
    OutHits.Reset();
    Overlap(Shape, FTransform(Rotation, Start), Filter, OutStartContacts);
    const std::unique_ptr<btConvexShape> CastShape = MakeBulletShape(Shape);
    if (!CastShape)
    {
        RayCast(Start, End, Filter, OutHits);
        return;
    }
    if (Start.Equals(End))
    {
        return;
    }
    TArray<const UPrimitiveComponent*> Excluded;
    for (const FSceneContact& Contact : OutStartContacts)
    {
        Excluded.Add(Contact.Component);
    }
    FHitCollector Collector(Filter, ToBullet(Start), ToBullet(End), OutHits);
    FSweepCallback Callback(Collector, Excluded);
    Bullet->World.convexSweepTest(CastShape.get(), ToBullet(Rotation, Start), ToBullet(Rotation, End),
                                  Callback);
    SortAndCutAtBlock(OutHits);
}

void FCollisionScene::Overlap(const FCollisionShape& Shape, const FTransform& ShapeTransform,
                              const FResponseFilter& Filter, TArray<FSceneContact>& OutContacts)
{
    OutContacts.Reset();
    const std::unique_ptr<btConvexShape> QueryShape = MakeBulletShape(Shape);
    if (!QueryShape)
    {
        return;
    }
    btCollisionObject Query;
    Query.setCollisionShape(QueryShape.get());
    Query.setWorldTransform(ToBullet(ShapeTransform));
    FContactCallback Callback(&Query, Filter, OutContacts);
    Bullet->World.contactTest(&Query, Callback);
}

void FCollisionScene::OverlapBody(const UPrimitiveComponent& Component, const FResponseFilter& Filter,
                                  TArray<FSceneContact>& OutContacts)
{
    OutContacts.Reset();
    if (FBody* Body = Bullet->Find(Component))
    {
        FContactCallback Callback(Body->Object.get(), Filter, OutContacts);
        Bullet->World.contactTest(Body->Object.get(), Callback);
    }
}
