/*
 * Keeps each component's body twice, as a Bullet collision object and as an entry of the trace
 * tree, and answers ray casts, shape casts and overlaps from the two. Adding, moving and removing
 * change both together, so a body found in the tree can be looked up in Bullet's map. Rays use the
 * tree alone; shape casts gather the contacts at the start, then sweep through the tree or Bullet;
 * overlaps let the tree decide whether Bullet need be asked. Hits are collected as found, then
 * sorted and cut. Filters run in the middle of a query, so they must not start another one that
 * refills the same buffers.
 */
#include "engine/physics/CollisionScene.h"

#include "engine/physics/ShapeSweep.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <variant>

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
    // The scale is dropped here: shapes are already in world units.
    return ToBullet(Transform.GetRotation(), Transform.GetLocation());
}

// A Bullet shape built in place, so that the shape of a query costs no allocation.
class FBulletShape
{
public:
    // The shape, or null for one without volume.
    btConvexShape* Assign(const FCollisionShape& Shape)
    {
        // Destroys the shape held before, so a pointer from an earlier call is dead from here on,
        // even when the result is null. The pointer returned leads into this object and holds only
        // while the object stays in place and is not assigned again.
        Storage.emplace<std::monostate>();
        if (Shape.IsNearlyZero())
        {
            return nullptr;
        }
        switch (Shape.ShapeType)
        {
        case ECollisionShape::Sphere:
            return &Storage.emplace<btSphereShape>(Shape.GetSphereRadius());
        case ECollisionShape::Box:
            return &Storage.emplace<btBoxShape>(ToBullet(Shape.GetBox()));
        // With radius 30 and half height 90 the height passed is 2 * (90 - 30) = 120. MakeCapsule
        // keeps the half height at or above the radius, so its shapes never give a negative one.
        case ECollisionShape::Capsule:
            // Bullet's height is the distance between the centres of the two half spheres.
            return &Storage.emplace<btCapsuleShapeZ>(
                Shape.GetCapsuleRadius(), 2.0f * (Shape.GetCapsuleHalfHeight() - Shape.GetCapsuleRadius()));
        // Not reached in practice: IsNearlyZero is already true for a line.
        case ECollisionShape::Line:
            break;
        }
        return nullptr;
    }

private:
    std::variant<std::monostate, btSphereShape, btBoxShape, btCapsuleShapeZ> Storage;
};

UPrimitiveComponent* ComponentOf(const btCollisionObject* Object)
{
    // AddBody sets the user pointer; the temporary object of a query has none and gives null.
    return static_cast<UPrimitiveComponent*>(Object->getUserPointer());
}

// Bullet gives either side's normal: the one reported faces the ray or the moving shape.
FVector FacingAgainst(const btVector3& Normal, const btVector3& Direction)
{
    // Only the sign of the dot product counts, so Direction need not be of unit length. Moving
    // along (1, 0, 0), a normal of (1, 0, 0) is turned to (-1, 0, 0); one at right angles is kept.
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

// Nearest first (hits at the same time in the order found), cut after the nearest blocking hit. The hits
// are few: an insertion sort, which needs no buffer.
void SortAndCutAtBlock(TArray<FCollisionScene::FSceneHit>& Hits)
{
    for (int32 Index = 1; Index < Hits.Num(); ++Index)
    {
        // The strict comparison stops at an equal time, which keeps the order found.
        for (int32 Before = Index; Before > 0 && Hits[Before].Time < Hits[Before - 1].Time; --Before)
        {
            Hits.Swap(Before, Before - 1);
        }
    }
    const int32 Block = Hits.IndexOfByPredicate([](const FCollisionScene::FSceneHit& Hit)
                                                { return Hit.Response == ECR_Block; });
    if (Block != INDEX_NONE)
    {
        // With an overlap at 0.2, a block at 0.4 and an overlap at 0.6, Block is 1 and 3 - 1 - 1 =
        // 1 hit is removed. An overlap at the same time as the block survives only if it was found
        // first.
        Hits.RemoveAt(Block + 1, Hits.Num() - Block - 1);
    }
}

// Adds the hit unless the response ignores it; the search's new MaxTime: the hit's time if it blocks.
float AddHit(UPrimitiveComponent& Component, ECollisionResponse Response, const FShapeHit& Hit, float MaxTime,
             TArray<FCollisionScene::FSceneHit>& OutHits)
{
    if (Response == ECR_Ignore)
    {
        return MaxTime;
    }
    OutHits.Add({&Component, Response, Hit.Time, Hit.ImpactPoint, Hit.Normal});
    // Callers drop hits later than MaxTime beforehand, so the limit never grows. From a limit of
    // 1, an overlap at 0.3 leaves 1, and a block at 0.5 makes it 0.5.
    return Response == ECR_Block ? Hit.Time : MaxTime;
}

// Collects the hits of one sweep. A blocking hit shortens the sweep, so nothing beyond it is reported; the
// components of the start contacts are passed through.
class FSweepCallback final : public btCollisionWorld::ConvexResultCallback
{
public:
    // The filter, the start contacts and the hits are held by reference and must outlive the
    // callback.
    FSweepCallback(const FCollisionScene::FResponseFilter& InFilter, const btVector3& InDirection,
                   const TArray<FCollisionScene::FSceneContact>& InStartContacts,
                   TArray<FCollisionScene::FSceneHit>& InHits)
        : Filter(InFilter), Direction(InDirection), StartContacts(InStartContacts), Hits(InHits)
    {
    }

    // Bullet's world sweep asks this for each body whose bounds the sweep meets, before the costly
    // shape test. A sweep against a single object does not ask it, so ShapeCast makes the same
    // checks itself.
    bool needsCollision(btBroadphaseProxy* Proxy) const override
    {
        const auto* Object = static_cast<const btCollisionObject*>(Proxy->m_clientObject);
        return !IsStartContact(ComponentOf(Object)) && ResponseTo(Filter, Object) != ECR_Ignore;
    }

    bool IsStartContact(const UPrimitiveComponent* Component) const
    {
        return StartContacts.ContainsByPredicate([Component](const FCollisionScene::FSceneContact& Contact)
                                                 { return Contact.Component == Component; });
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& Result, bool bNormalInWorldSpace) override
    {
        const btCollisionObject* Object = Result.m_hitCollisionObject;
        // A normal in the object's own space needs only the object's rotation, as a direction has
        // no place.
        const btVector3 Normal = bNormalInWorldSpace
                                     ? Result.m_hitNormalLocal
                                     : Object->getWorldTransform().getBasis() * Result.m_hitNormalLocal;
        UPrimitiveComponent* Component = ComponentOf(Object);
        const ECollisionResponse Response = Filter(*Component);
        Hits.Add({Component, Response, float(Result.m_hitFraction), ToVector(Result.m_hitPointLocal),
                  FacingAgainst(Normal, Direction)});
        // Bullet passes on only hits nearer than m_closestHitFraction. Lowering it for an overlap
        // would hide blocking hits farther along, so only a block does.
        if (Response == ECR_Block)
        {
            m_closestHitFraction = std::min(m_closestHitFraction, Result.m_hitFraction);
        }
        return m_closestHitFraction;
    }

private:
    const FCollisionScene::FResponseFilter& Filter;
    btVector3 Direction;
    const TArray<FCollisionScene::FSceneContact>& StartContacts;
    TArray<FCollisionScene::FSceneHit>& Hits;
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
        // OverlapBody queries with an object that is itself in the world and has a component, so
        // it has to be left out by its address.
        return Object != Query && ResponseTo(Filter, Object) != ECR_Ignore;
    }

    btScalar addSingleResult(btManifoldPoint& Point, const btCollisionObjectWrapper* First, int /*PartId0*/,
                             int /*Index0*/, const btCollisionObjectWrapper* Second, int /*PartId1*/,
                             int /*Index1*/) override
    {
        // Bullet's distance is negative inside: -0.5 is a depth of 0.5. Zero is mere touching and
        // a positive distance a gap, and neither counts as a contact.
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
            // One pair can report several points. Depths of 2, 3 and 1 leave a single contact of
            // depth 3; the normal is replaced with the depth, so that both describe the same
            // point.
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

// Object holds a raw pointer into Shape, so a body must not be moved or copied once set up. Shape
// is declared first and therefore outlives Object on destruction. CollisionShape is kept so that
// MoveBody can build the tree's shape from a new transform alone.
struct FCollisionScene::FBody
{
    FCollisionShape CollisionShape;
    FBulletShape Shape;
    std::unique_ptr<btCollisionObject> Object;
    int32 TraceBody = INDEX_NONE;
};

// The order of the members matters: the dispatcher takes the address of the configuration, and the
// world those of all three before it. Destruction runs backwards, so Bodies goes while World still
// exists, and the destructor has to empty the world first.
struct FCollisionScene::FBullet
{
    btDefaultCollisionConfiguration Configuration;
    btCollisionDispatcher Dispatcher{&Configuration};
    btDbvtBroadphase Broadphase;
    btCollisionWorld World{&Dispatcher, &Broadphase, &Configuration};
    // Elements of an unordered_map keep their address when it grows, which the pointers into
    // FBody::Shape rely on. The keys and user pointers are plain component pointers: a component
    // must be removed before it is freed.
    std::unordered_map<const UPrimitiveComponent*, FBody> Bodies;
    // The shape of the current sweep or overlap.
    FBulletShape QueryShape;

    FBullet()
    {
        // The queries never read the broadphase's pairs: moving a body need not look for new ones.
        Broadphase.m_deferedcollide = true;
    }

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

// Defaulted here, where FBullet is a complete type, as unique_ptr needs to delete it.
FCollisionScene::~FCollisionScene() = default;

void FCollisionScene::AddBody(UPrimitiveComponent& Component, const FCollisionShape& Shape,
                              const FTransform& ShapeTransform)
{
    // A shape without volume takes away the body the component had, so one that shrinks to nothing
    // is no longer found.
    if (Shape.IsNearlyZero())
    {
        RemoveBody(Component);
        return;
    }
    const FBodyShape BodyShape(Shape, ShapeTransform);
    if (FBody* Body = Bullet->Find(Component))
    {
        Body->CollisionShape = Shape;
        // Assign destroys the old shape in place, so the object must be given the new pointer
        // before Bullet reads its shape again.
        Body->Object->setCollisionShape(Body->Shape.Assign(Shape));
        Body->Object->setWorldTransform(ToBullet(ShapeTransform));
        // Bullet does not notice a changed shape or transform by itself: without this its queries
        // would go by the old bounds.
        Bullet->World.updateSingleAabb(Body->Object.get());
        TraceTree.Update(Body->TraceBody, BodyShape);
        return;
    }
    // Creates the body in the map first, so that Shape is already at its final address when Object
    // gets a pointer to it.
    FBody& Body = Bullet->Bodies[&Component];
    Body.CollisionShape = Shape;
    Body.Object = std::make_unique<btCollisionObject>();
    Body.Object->setCollisionShape(Body.Shape.Assign(Shape));
    Body.Object->setWorldTransform(ToBullet(ShapeTransform));
    Body.Object->setUserPointer(&Component);
    // Bullet works out the bounds as it adds the object, so the shape and the transform have to be
    // set by now.
    Bullet->World.addCollisionObject(Body.Object.get());
    Body.TraceBody = TraceTree.Add(Component, BodyShape);
}

void FCollisionScene::MoveBody(const UPrimitiveComponent& Component, const FTransform& ShapeTransform)
{
    // A component without a body is passed over, so callers need not check HasBody.
    if (FBody* Body = Bullet->Find(Component))
    {
        Body->Object->setWorldTransform(ToBullet(ShapeTransform));
        Bullet->World.updateSingleAabb(Body->Object.get());
        TraceTree.Update(Body->TraceBody, FBodyShape(Body->CollisionShape, ShapeTransform));
    }
}

void FCollisionScene::RemoveBody(const UPrimitiveComponent& Component)
{
    if (FBody* Body = Bullet->Find(Component))
    {
        // Bullet and the tree let go first, while the body still holds the object and the tree
        // index; erasing it frees both, and Body dangles afterwards.
        Bullet->World.removeCollisionObject(Body->Object.get());
        TraceTree.Remove(Body->TraceBody);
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

void FCollisionScene::RebuildTraceTree()
{
    TraceTree.Rebuild();
}

const TArray<FCollisionScene::FSceneHit>& FCollisionScene::RayCast(const FVector& Start, const FVector& End,
                                                                   FResponseFilter Filter)
{
    CastRay(Start, End, Filter, RayHits);
    return RayHits;
}

// Writes to the caller's buffer, so that a shape cast done as a line leaves the result of the last
// RayCast alone.
void FCollisionScene::CastRay(const FVector& Start, const FVector& End, FResponseFilter Filter,
                              TArray<FSceneHit>& OutHits)
{
    OutHits.Reset();
    if (Start.Equals(End))
    {
        return;
    }
    const FVector Delta = End - Start;
    // The zero vector is the extent of a ray, which has no thickness. What the function returns
    // becomes the limit for the rest of the search.
    TraceTree.Search(Start, Delta, FVector::ZeroVector,
                     [&Filter, &OutHits, &Start, &Delta](UPrimitiveComponent& Component,
                                                         const FBodyShape& Shape, float MaxTime)
                     {
                         FShapeHit Hit;
                         // A hit exactly at the limit is still taken. The filter is asked only
                         // after the shape is hit, which spares the call for bodies that the ray
                         // misses.
                         if (!Shape.Intersect(Start, Delta, Hit) || Hit.Time > MaxTime)
                         {
                             return MaxTime;
                         }
                         return AddHit(Component, Filter(Component), Hit, MaxTime, OutHits);
                     });
    // The limit does not undo earlier finds: an overlap at 0.8 found before a block at 0.4 is
    // still in the list and is cut here.
    SortAndCutAtBlock(OutHits);
}

const FCollisionScene::FShapeCastResult& FCollisionScene::ShapeCast(const FCollisionShape& Shape,
                                                                    const FQuat& Rotation,
                                                                    const FVector& Start, const FVector& End,
                                                                    FResponseFilter Filter)
{
    FShapeCastResult& Result = CastResult;
    Result.StartContacts.Reset();
    Result.Hits.Reset();
    btConvexShape* CastShape = Bullet->QueryShape.Assign(Shape);
    // Cast as a line, a shape without volume leaves the start contacts empty.
    if (!CastShape)
    {
        CastRay(Start, End, Filter, Result.Hits);
        return Result;
    }
    btCollisionObject Query;
    Query.setCollisionShape(CastShape);
    Query.setWorldTransform(ToBullet(Rotation, Start));
    const FBodyShape CastBody(Shape, FTransform(Rotation, Start));
    // Has to come before the sweep, which leaves out the components found here.
    FindContacts(Query, CastBody, nullptr, Filter, Result.StartContacts);
    if (Start.Equals(End))
    {
        return Result;
    }
    FSweepCallback Callback(Filter, ToBullet(End - Start), Result.StartContacts, Result.Hits);
    const btTransform From = ToBullet(Rotation, Start);
    const btTransform To = ToBullet(Rotation, End);
    // A shape with no exact tests at all is swept through Bullet's whole world; the tree then
    // serves only the start contacts.
    if (!FShapeSweep::HasExactTests(CastBody))
    {
        Bullet->World.convexSweepTest(CastShape, From, To, Callback);
        SortAndCutAtBlock(Result.Hits);
        return Result;
    }
    const FShapeSweep Sweep(CastBody, End - Start);
    const auto TestBody = [&](UPrimitiveComponent& Component, const FBodyShape& Body, float MaxTime)
    {
        // Checked before the sweep test, as a component that is ignored or already a start contact
        // can give no hit.
        const ECollisionResponse Response =
            Callback.IsStartContact(&Component) ? ECR_Ignore : Filter(Component);
        if (Response == ECR_Ignore)
        {
            return MaxTime;
        }
        FShapeHit Hit;
        switch (Sweep.Test(Body, Hit))
        {
        case FShapeSweep::EResult::Hit:
            return Hit.Time > MaxTime ? MaxTime : AddHit(Component, Response, Hit, MaxTime, Result.Hits);
        case FShapeSweep::EResult::Miss:
            return MaxTime;
        case FShapeSweep::EResult::NoExactTest:
            break;
        }
        // Bullet's sweep against this body alone, for a pair without an exact test.
        btCollisionObject& Object = *Bullet->Find(Component)->Object;
        // The callback serves the whole search, so it is given the current limit before each use.
        // From 0.5, a block at 0.3 returns 0.3, while an overlap at 0.3 is added and returns 0.5.
        // Find cannot fail here, since the tree and the map hold the same components.
        Callback.m_closestHitFraction = MaxTime;
        btCollisionWorld::objectQuerySingle(CastShape, From, To, &Object, Object.getCollisionShape(),
                                            Object.getWorldTransform(), Callback,
                                            Bullet->World.getDispatchInfo().m_allowedCcdPenetration);
        return float(Callback.m_closestHitFraction);
    };
    // Searches the same line as a ray would, but with the extent of the sweep, as the shape also
    // meets bodies beside the path of its centre.
    TraceTree.Search(Start, End - Start, Sweep.GetExtent(), TestBody);
    SortAndCutAtBlock(Result.Hits);
    return Result;
}

const TArray<FCollisionScene::FSceneContact>& FCollisionScene::Overlap(const FCollisionShape& Shape,
                                                                       const FTransform& ShapeTransform,
                                                                       FResponseFilter Filter)
{
    OverlapContacts.Reset();
    // A shape without volume reaches into nothing, so the result stays empty.
    if (btConvexShape* QueryShape = Bullet->QueryShape.Assign(Shape))
    {
        btCollisionObject Query;
        Query.setCollisionShape(QueryShape);
        Query.setWorldTransform(ToBullet(ShapeTransform));
        FindContacts(Query, FBodyShape(Shape, ShapeTransform), nullptr, Filter, OverlapContacts);
    }
    return OverlapContacts;
}

const TArray<FCollisionScene::FSceneContact>&
FCollisionScene::OverlapBody(const UPrimitiveComponent& Component, FResponseFilter Filter)
{
    OverlapContacts.Reset();
    if (FBody* Body = Bullet->Find(Component))
    {
        // The tree holds this body too, and its bounds always meet its own: without Self it would
        // call for Bullet's test every time.
        FindContacts(*Body->Object, TraceTree.GetShape(Body->TraceBody), &Component, Filter, OverlapContacts);
    }
    return OverlapContacts;
}

void FCollisionScene::FindContacts(btCollisionObject& Query, const FBodyShape& QueryShape,
                                   const UPrimitiveComponent* Self, FResponseFilter Filter,
                                   TArray<FSceneContact>& OutContacts)
{
    OutContacts.Reset();
    std::optional<FShapeSweep> AtRest;
    if (FShapeSweep::HasExactTests(QueryShape))
    {
        // A sweep of no length tests the shape where it stands. For a shape without exact tests
        // this stays empty, and the bounds and the filter alone decide.
        AtRest.emplace(QueryShape, FVector::ZeroVector);
    }
    // Only the bodies whose bounds meet the shape's, and that the filter takes, may be reached into.
    bool bMayReach = false;
    TraceTree.SearchBox(QueryShape.GetBounds(),
                        [&](UPrimitiveComponent& Component, const FBodyShape& Body)
                        {
                            // Overwritten for each body, but the search stops at the first true,
                            // so the last value is the answer. A pair without an exact test counts
                            // as reachable, because only a Miss rules a body out.
                            bMayReach = &Component != Self && Filter(Component) != ECR_Ignore &&
                                        (!AtRest || AtRest->TestStart(Body) != FShapeSweep::EResult::Miss);
                            return !bMayReach;
                        });
    if (!bMayReach)
    {
        return;
    }
    FContactCallback Callback(&Query, Filter, OutContacts);
    // The tree has only shown that some body may be reached; Bullet now goes through the world and
    // asks the filter again, so the filter must give the same answer each time within a query.
    Bullet->World.contactTest(&Query, Callback);
}
