// Line traces against the analytic answers for each shape the engine makes, and beside Bullet's own
// rayTest on a random scene.

#include "engine/physics/BodyShape.h"
#include "engine/physics/CollisionScene.h"
#include "tests/support/engine/BulletReferenceWorld.h"
#include "tests/support/engine/CaseName.h"
#include "tests/support/engine/CollisionTestScene.h"
#include "tests/support/engine/CollisionTestSolids.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{
using ESolid = ECollisionTestSolid;

struct FTraceCase
{
    const char* Name;
    ESolid Solid;
    FVector Start;
    FVector End;
    bool bHit;
    float Time;
    FVector Normal;
};

void PrintTo(const FTraceCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

constexpr float Exact = 1e-5f;

const FTraceCase TraceCases[] = {
    {"box face head on", ESolid::Cube, {-200, 0, 0}, {200, 0, 0}, true, 0.375f, {-1, 0, 0}},
    {"box face from above", ESolid::Cube, {10, -20, 300}, {10, -20, -300}, true, 250.0f / 600.0f, {0, 0, 1}},
    {"box corner clipped", ESolid::Cube, {150, -51, 0}, {-50, 149, 0}, true, 0.5f, {1, 0, 0}},
    {"box edge only touched", ESolid::Cube, {150, -50, 0}, {-50, 150, 0}, false, 1.0f, {}},
    {"box vertex only touched", ESolid::Cube, {150, -50, 150}, {-50, 150, -50}, false, 1.0f, {}},
    {"along a box face", ESolid::Cube, {-200, 50, 0}, {200, 50, 0}, false, 1.0f, {}},
    {"box edge entered through two faces",
     ESolid::Cube,
     {-150, -150, 0},
     {150, 150, 0},
     true,
     1.0f / 3.0f,
     {-1, 0, 0}},
    {"from inside a box", ESolid::Cube, {0, 0, 0}, {200, 0, 0}, false, 1.0f, {}},
    {"from a box face inwards", ESolid::Cube, {-50, 0, 0}, {200, 0, 0}, true, 0.0f, {-1, 0, 0}},
    {"from a box face outwards", ESolid::Cube, {50, 0, 0}, {200, 0, 0}, false, 1.0f, {}},
    {"ending on a box face", ESolid::Cube, {-200, 0, 0}, {-50, 0, 0}, false, 1.0f, {}},
    {"short of a box", ESolid::Cube, {-200, 0, 0}, {-60, 0, 0}, false, 1.0f, {}},
    {"of no length outside", ESolid::Cube, {-200, 0, 0}, {-200, 0, 0}, false, 1.0f, {}},
    {"of no length inside", ESolid::Cube, {0, 0, 0}, {0, 0, 0}, false, 1.0f, {}},
    {"scaled box", ESolid::ScaledCube, {-300, 0, 0}, {300, 0, 0}, true, 1.0f / 3.0f, {-1, 0, 0}},
    {"scaled box past its unscaled size",
     ESolid::ScaledCube,
     {-300, 80, 0},
     {300, 80, 0},
     true,
     1.0f / 3.0f,
     {-1, 0, 0}},
    {"turned box along its length", ESolid::TurnedBeam, {-200, 80, 0}, {200, 80, 0}, true, 0.45f, {-1, 0, 0}},
    {"turned box past its width", ESolid::TurnedBeam, {90, -200, 0}, {90, 200, 0}, false, 1.0f, {}},
    {"sphere head on", ESolid::Ball, {-200, 0, 0}, {200, 0, 0}, true, 0.375f, {-1, 0, 0}},
    {"sphere off centre", ESolid::Ball, {-200, 30, 0}, {200, 30, 0}, true, 0.4f, {-0.8f, 0.6f, 0}},
    {"sphere tangent", ESolid::Ball, {-200, 50, 0}, {200, 50, 0}, false, 1.0f, {}},
    {"from inside a sphere", ESolid::Ball, {10, 10, 0}, {200, 0, 0}, false, 1.0f, {}},
    {"from a sphere's surface inwards", ESolid::Ball, {0, 0, 50}, {0, 0, -200}, true, 0.0f, {0, 0, 1}},
    {"of no length on a sphere's surface", ESolid::Ball, {0, 0, 50}, {0, 0, 50}, false, 1.0f, {}},
    {"capsule side", ESolid::Pill, {-200, 0, 0}, {200, 0, 0}, true, 0.425f, {-1, 0, 0}},
    {"capsule top", ESolid::Pill, {0, 0, 300}, {0, 0, -300}, true, 1.0f / 3.0f, {0, 0, 1}},
    {"capsule top off its axis",
     ESolid::Pill,
     {18, 0, 300},
     {18, 0, -300},
     true,
     206.0f / 600.0f,
     {0.6f, 0, 0.8f}},
    {"capsule bottom half sphere from the side",
     ESolid::Pill,
     {-200, 0, -88},
     {200, 0, -88},
     true,
     176.0f / 400.0f,
     {-0.8f, 0, -0.6f}},
    {"capsule side tangent", ESolid::Pill, {-200, 30, 0}, {200, 30, 0}, false, 1.0f, {}},
    {"along a capsule's side", ESolid::Pill, {30, 0, 300}, {30, 0, -300}, false, 1.0f, {}},
    {"from inside a capsule", ESolid::Pill, {0, 0, 80}, {0, 0, 300}, false, 1.0f, {}},
    {"lying capsule side", ESolid::LyingPill, {60, 0, 200}, {60, 0, -200}, true, 0.425f, {0, 0, 1}},
    {"lying capsule end", ESolid::LyingPill, {300, 0, 0}, {-300, 0, 0}, true, 1.0f / 3.0f, {1, 0, 0}},
    {"turned scaled mesh box", ESolid::TurnedMesh, {-200, 90, 50}, {200, 90, 50}, true, 0.375f, {-1, 0, 0}},
    {"turned scaled mesh box from above",
     ESolid::TurnedMesh,
     {0, -90, 300},
     {0, -90, -300},
     true,
     1.0f / 3.0f,
     {0, 0, 1}},
    {"over a turned scaled mesh box", ESolid::TurnedMesh, {-200, 0, 120}, {200, 0, 120}, false, 1.0f, {}},
    {"turned scaled mesh box edge only touched",
     ESolid::TurnedMesh,
     {100, -50, 50},
     {0, -150, 50},
     false,
     1.0f,
     {}},
    {"from inside a turned scaled mesh box", ESolid::TurnedMesh, {0, 0, 50}, {0, 0, 300}, false, 1.0f, {}},
};

using PhysicsLineTraceExactness = TCollisionTestSolidCase<FTraceCase>;

TEST_P(PhysicsLineTraceExactness, MeetsTheAnalyticAnswer)
{
    const FTraceCase& Case = GetParam();
    FHitResult Hit;
    ASSERT_EQ(World->LineTraceSingleByChannel(Hit, Case.Start, Case.End, ECC_Visibility), Case.bHit);
    if (!Case.bHit)
    {
        EXPECT_EQ(Hit.GetComponent(), nullptr);
        EXPECT_FLOAT_EQ(Hit.Time, 1.0f);
        return;
    }
    const float Length = (Case.End - Case.Start).Size();
    const FVector Expected = Case.Start + (Case.End - Case.Start) * Case.Time;
    EXPECT_EQ(Hit.GetComponent(), Solid);
    EXPECT_FALSE(Hit.bStartPenetrating);
    EXPECT_NEAR(Hit.Time, Case.Time, Exact);
    EXPECT_NEAR(Hit.Distance, Case.Time * Length, Length * Exact);
    EXPECT_TRUE(Hit.Location.Equals(Expected, 1e-3f)) << Hit.Location << " for " << Expected;
    EXPECT_TRUE(Hit.ImpactPoint.Equals(Expected, 1e-3f)) << Hit.ImpactPoint << " for " << Expected;
    EXPECT_TRUE(Hit.ImpactNormal.Equals(Case.Normal, Exact)) << Hit.ImpactNormal;
    EXPECT_TRUE(Hit.Normal.Equals(Case.Normal, Exact)) << Hit.Normal;
}

INSTANTIATE_TEST_SUITE_P(Shapes, PhysicsLineTraceExactness, ::testing::ValuesIn(TraceCases),
                         [](const ::testing::TestParamInfo<FTraceCase>& Info)
                         { return MakeCaseName(Info.param.Name); });

// Bullet's GJK ray test lets some traces through such a wall: one in seventeen of these.
class PhysicsLineTraceAcrossALongWall : public FCollisionWorldTest
{
};

TEST_F(PhysicsLineTraceAcrossALongWall, EveryTraceHitsIt)
{
    ACollisionTestBox* Wall =
        SpawnCollisionTestBox(*World, FVector(300.0f, -200.0f, 200.0f), FVector(2000.0f, 10.0f, 200.0f));
    Wall->SetActorRotation(FRotator(0.0f, 30.0f, 0.0f));
    const FTransform Place = Wall->GetActorTransform();
    FMath::SRand(3);
    int32 Missed = 0;
    for (int32 Trace = 0; Trace < 20000; ++Trace)
    {
        // From one side to the other, in through the face a few units inside its edges.
        const FVector Crossing(FMath::FRandRange(-1980.0f, 1980.0f), 0.0f,
                               FMath::FRandRange(-190.0f, 190.0f));
        const FVector Way = FVector(FMath::FRandRange(-1.0f, 1.0f), 1.0f, FMath::FRandRange(-0.5f, 0.5f)) *
                            FMath::FRandRange(50.0f, 3000.0f);
        const FVector Start = Place.TransformPosition(Crossing - Way * FMath::FRandRange(0.3f, 0.7f));
        const FVector End = Start + Place.TransformVector(Way);
        Missed += World->LineTraceTestByChannel(Start, End, ECC_Visibility) ? 0 : 1;
    }
    EXPECT_EQ(Missed, 0);
}

// A random scene of turned boxes, spheres and capsules, a quarter of them added or moved after the trace
// tree was rebuilt, and random traces through it, a third of them aimed close by a box's edge.
class PhysicsLineTraceBesideBullet : public FCollisionWorldTest
{
protected:
    static constexpr int32 SolidCount = 240;
    static constexpr float HalfSize = 2000.0f;

    void SetUp() override
    {
        FCollisionWorldTest::SetUp();
        FMath::SRand(11);
        for (int32 Index = 0; Index < SolidCount; ++Index)
        {
            if (Index == SolidCount * 3 / 4)
            {
                World->GetCollisionScene().RebuildTraceTree();
            }
            Solids.Add(SpawnRandomCollisionTestSolid(*World, Index % 3, HalfSize));
        }
        for (int32 Index = 0; Index < SolidCount / 8; ++Index)
        {
            const FVector Location = RandomCollisionTestPoint(HalfSize);
            Solids[Index]->SetWorldLocationAndRotation(Location, RandomCollisionTestRotation());
        }
    }

    // A trace across the scene, or one passing within a few hundredths of an edge of a random box.
    void MakeRay(int32 Index, FVector& OutStart, FVector& OutEnd) const
    {
        if (Index % 3 != 0)
        {
            OutStart = RandomCollisionTestPoint(HalfSize);
            OutEnd = RandomCollisionTestPoint(HalfSize);
            return;
        }
        const auto* Box = Cast<UBoxComponent>(Solids[FMath::RandRange(0, SolidCount / 3 - 1) * 3]);
        const FTransform Place = Box->GetComponentTransform();
        const FVector Extent = Box->GetScaledBoxExtent();
        const FVector Corner(FMath::RandBool() ? Extent.X : -Extent.X,
                             FMath::RandBool() ? Extent.Y : -Extent.Y,
                             FMath::RandBool() ? Extent.Z : -Extent.Z);
        const int32 Along = FMath::RandRange(0, 2);
        FVector OnEdge = Corner;
        OnEdge[Along] *= FMath::FRandRange(-1.0f, 1.0f);
        const FVector Near = Place.TransformPosition(OnEdge) + RandomCollisionTestPoint(0.05f);
        const FVector Direction = RandomCollisionTestPoint(1.0f).GetSafeNormal();
        OutStart = Near - Direction * FMath::FRandRange(50.0f, 1000.0f);
        OutEnd = Near + Direction * FMath::FRandRange(50.0f, 1000.0f);
    }

    // The nearest shape the segment passes into, testing every solid's shape on its own.
    const UPrimitiveComponent* NearestByEveryShape(const FVector& Start, const FVector& End,
                                                   float& OutTime) const
    {
        const UPrimitiveComponent* Nearest = nullptr;
        OutTime = 1.0f;
        for (const UPrimitiveComponent* Solid : Solids)
        {
            FShapeHit Hit;
            if (ShapeOf(*Solid, 0.0f).Intersect(Start, End - Start, Hit) && (!Nearest || Hit.Time < OutTime))
            {
                Nearest = Solid;
                OutTime = Hit.Time;
            }
        }
        return Nearest;
    }

    static FBodyShape ShapeOf(const UPrimitiveComponent& Solid, float Inflation)
    {
        return FBodyShape(Solid.GetCollisionShape(Inflation),
                          Solid.GetCollisionShapeTransform(Solid.GetComponentTransform()));
    }

    // Whether the segment only grazes the solid: it passes into the solid grown by a tenth but not into the
    // solid shrunk by as much, or the other way round.
    static bool Grazes(const UPrimitiveComponent* Solid, const FVector& Start, const FVector& End)
    {
        FShapeHit Hit;
        return Solid && ShapeOf(*Solid, 0.1f).Intersect(Start, End - Start, Hit) !=
                            ShapeOf(*Solid, -0.1f).Intersect(Start, End - Start, Hit);
    }

    // Whether the solid is a box and the normal that of one of its faces.
    static bool IsBoxFaceNormal(const UPrimitiveComponent* Solid, const FVector& Normal)
    {
        const auto* Box = Cast<UBoxComponent>(Solid);
        if (!Box)
        {
            return false;
        }
        const FVector Local = Box->GetComponentTransform().InverseTransformVector(Normal).GetAbs();
        return FMath::IsNearlyEqual(Local.GetMax(), 1.0f, 1e-5f);
    }

    // Whether the solid holds the point, as the world's overlap query finds it.
    bool Holds(const UPrimitiveComponent* Solid, const FVector& Point) const
    {
        TArray<FOverlapResult> Overlaps;
        World->OverlapMultiByObjectType(Overlaps, Point, FQuat::Identity,
                                        FCollisionObjectQueryParams(ECC_WorldStatic),
                                        FCollisionShape::MakeSphere(0.01f));
        return Solid && Overlaps.ContainsByPredicate([Solid](const FOverlapResult& Overlap)
                                                     { return Overlap.GetComponent() == Solid; });
    }

    TArray<UPrimitiveComponent*> Solids;
};

// Bullet's GJK ray test finds points to a few hundredths across the surface and normals to a few
// hundredths. Where the two disagree beyond that, Bullet's answer is the approximate one, in the cases it is
// known for: on a box its normal may lean away from the face's (it rounds the edges by its collision
// margin, and its normals stray further towards them, most on thin boxes), where ours is the face's own; a
// segment that only grazes an edge or a face may be hit or missed; it lets some segments through a box, or
// finds it only further on, where the segment is inside the box a little past our hit (by Bullet's own
// overlap test); and it hits a sphere or a capsule that holds the start (at once), where the scene's rule
// passes out.
TEST_F(PhysicsLineTraceBesideBullet, AgreesWithBulletButWhereBulletIsApproximate)
{
    const FBulletReferenceWorld Bullet(*World);
    FMath::SRand(5);
    int32 Agreeing = 0;
    int32 BoxNormalLeaning = 0;
    int32 Grazing = 0;
    int32 PassedThrough = 0;
    int32 StartingInside = 0;
    for (int32 Index = 0; Index < 3000; ++Index)
    {
        FVector Start;
        FVector End;
        MakeRay(Index, Start, End);
        FHitResult Hit;
        World->LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility);

        float ExactTime = 1.0f;
        const UPrimitiveComponent* Exact = NearestByEveryShape(Start, End, ExactTime);
        ASSERT_EQ(Hit.GetComponent(), Exact) << "trace " << Index << " from " << Start << " to " << End;
        ASSERT_EQ(Hit.Time, ExactTime) << "trace " << Index;

        FBulletReferenceWorld::FHit BulletHit;
        const bool bBulletHit =
            Bullet.RayTest(Start, End, FBulletReferenceWorld::ERayTest::GjkConvexCast, BulletHit);
        // The points are compared across the surface: along a segment that meets it at a slant, a small
        // error in the distance from the surface is a large one along the segment.
        const float Across = ((End - Start) * (BulletHit.Time - Hit.Time) | Hit.ImpactNormal);
        const bool bSameHit = bBulletHit == Hit.bBlockingHit && BulletHit.Component == Hit.GetComponent() &&
                              FMath::Abs(Across) < 0.05f;
        if (bSameHit && (!bBulletHit || BulletHit.Normal.Equals(Hit.ImpactNormal, 0.03f)))
        {
            ++Agreeing;
        }
        else if (bSameHit && IsBoxFaceNormal(Hit.GetComponent(), Hit.ImpactNormal))
        {
            ++BoxNormalLeaning;
        }
        else if (Grazes(Hit.GetComponent(), Start, End) || Grazes(BulletHit.Component, Start, End))
        {
            ++Grazing;
        }
        else if (Hit.bBlockingHit && (!bBulletHit || BulletHit.Time > Hit.Time) &&
                 Holds(Hit.GetComponent(), Hit.ImpactPoint + (End - Start).GetSafeNormal() * 0.5f))
        {
            ++PassedThrough;
        }
        else
        {
            ASSERT_TRUE(Holds(BulletHit.Component, Start))
                << "trace " << Index << " from " << Start << " to " << End << ": ours "
                << (Hit.GetComponent() ? *Hit.GetComponent()->GetClass()->GetName() : "none") << " "
                << (Hit.GetComponent() ? *Hit.GetComponent()->GetPathName() : "none") << " at " << Hit.Time
                << " normal " << Hit.ImpactNormal << ", Bullet's "
                << (BulletHit.Component ? *BulletHit.Component->GetPathName() : "none") << " at "
                << BulletHit.Time << " normal " << BulletHit.Normal;
            ++StartingInside;
        }
    }
    RecordProperty("Agreeing", Agreeing);
    RecordProperty("BoxNormalLeaning", BoxNormalLeaning);
    RecordProperty("Grazing", Grazing);
    RecordProperty("PassedThrough", PassedThrough);
    RecordProperty("StartingInside", StartingInside);
    EXPECT_GT(Agreeing, 2500);
}
} // namespace
