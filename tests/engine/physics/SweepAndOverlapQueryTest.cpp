/*
 * Sweeps shapes through the shared test scene and gathers overlaps in it, checking hit positions,
 * normals, depths and the filters that choose what is found. The sweep fixture builds the scene,
 * and the sphere overlap fixture derives from it and adds a helper that cross-checks the returned
 * flag against the list. Expected values follow from two solid things: a wall with its face at x
 * 1500, and a target box spanning 450 to 550 in x and y and 0 to 100 in z.
 */
#include "engine/object/ObjectGlobals.h"
#include "engine/world/KismetSystemLibrary.h"
#include "tests/support/engine/CollisionTestScene.h"

#include <gtest/gtest.h>

namespace
{
// In world units, as the stopping point of a sweep may lie slightly off the exact contact.
constexpr float Tolerance = 0.1f;

class PhysicsSweep : public FCollisionWorldTest
{
protected:
    void SetUp() override
    {
        FCollisionWorldTest::SetUp();
        Scene = BuildCollisionTestScene(*World);
    }

    FCollisionTestScene Scene;
};

TEST_F(PhysicsSweep, ShapesStopWhereTheirSurfaceMeetsTheBlock)
{
    struct FCase
    {
        FCollisionShape Shape;
        float ExpectedX;
    };
    // Each shape stops its own reach along X before the face: 1500 - 20 = 1480 for the sphere,
    // 1500 - 30 for the box and 1500 - 25 for the upright capsule, whose half height plays no
    // part.
    const FCase Cases[] = {
        {FCollisionShape::MakeSphere(20.0f), 1480.0f},
        {FCollisionShape::MakeBox(FVector(30.0f, 10.0f, 10.0f)), 1470.0f},
        {FCollisionShape::MakeCapsule(25.0f, 60.0f), 1475.0f},
    };
    const FVector Start(0.0f, 0.0f, 300.0f);
    const FVector End(2000.0f, 0.0f, 300.0f);
    for (const FCase& Case : Cases)
    {
        FHitResult Hit;
        ASSERT_TRUE(
            World->SweepSingleByChannel(Hit, Start, End, FQuat::Identity, ECC_WorldDynamic, Case.Shape));
        EXPECT_FALSE(Hit.bStartPenetrating);
        EXPECT_EQ(Hit.GetActor(), Scene.Wall);
        EXPECT_NEAR(Hit.Location.X, Case.ExpectedX, Tolerance) << int(Case.Shape.ShapeType);
        // Location is the centre of the shape at the hit, while ImpactPoint lies on the wall
        // itself.
        EXPECT_NEAR(Hit.ImpactPoint.X, 1500.0f, Tolerance) << int(Case.Shape.ShapeType);
        // The sweep starts at x 0, so the distance travelled equals the final X.
        EXPECT_NEAR(Hit.Distance, Case.ExpectedX, Tolerance);
        EXPECT_TRUE(Hit.ImpactNormal.Equals(FVector(-1.0f, 0.0f, 0.0f), 0.02f)) << Hit.ImpactNormal;
    }
}

TEST_F(PhysicsSweep, AShapeThatStartsInsideABlockReportsItAtOnce)
{
    FHitResult Hit;
    // The sphere reaches x 460 and the target's face is at 450, so it starts 10 deep. It is
    // reported even though the sweep leads away from the box.
    ASSERT_TRUE(World->SweepSingleByChannel(Hit, FVector(440.0f, 500.0f, 50.0f), FVector(0.0f, 500.0f, 50.0f),
                                            FQuat::Identity, ECC_WorldDynamic,
                                            FCollisionShape::MakeSphere(20.0f)));
    EXPECT_TRUE(Hit.bStartPenetrating);
    EXPECT_EQ(Hit.GetActor(), Scene.Target);
    EXPECT_FLOAT_EQ(Hit.Time, 0.0f);
    EXPECT_NEAR(Hit.PenetrationDepth, 10.0f, Tolerance);
    // The normal points out of the box, the shortest way to free the sphere.
    EXPECT_TRUE(Hit.Normal.Equals(FVector(-1.0f, 0.0f, 0.0f), 0.02f)) << Hit.Normal;
}

TEST_F(PhysicsSweep, MissesAndIgnoredComponents)
{
    const FCollisionShape Sphere = FCollisionShape::MakeSphere(20.0f);
    // The sphere's front ends at 1020, well short of the wall. The second sweep is long enough to
    // reach it, so there the ignore list alone makes the miss.
    EXPECT_FALSE(World->SweepTestByChannel(FVector(0.0f, 0.0f, 300.0f), FVector(1000.0f, 0.0f, 300.0f),
                                           FQuat::Identity, ECC_WorldDynamic, Sphere));
    FCollisionQueryParams IgnoreWall;
    IgnoreWall.AddIgnoredActor(Scene.Wall);
    EXPECT_FALSE(World->SweepTestByChannel(FVector(0.0f, 0.0f, 300.0f), FVector(2000.0f, 0.0f, 300.0f),
                                           FQuat::Identity, ECC_WorldDynamic, Sphere, IgnoreWall));
}

TEST_F(PhysicsSweep, OverlapTestsByChannel)
{
    ACollisionTestBox* Trigger = SpawnCollisionTestBox(*World, FVector(-500.0f, 0.0f, 100.0f), FVector(50.0f),
                                                       FName("OverlapAllDynamic"));
    const FCollisionShape Sphere = FCollisionShape::MakeSphere(10.0f);
    const FVector InTrigger = Trigger->GetActorLocation();
    // An overlapping box counts for the "any" test but not for the blocking one.
    EXPECT_TRUE(World->OverlapAnyTestByChannel(InTrigger, FQuat::Identity, ECC_WorldDynamic, Sphere));
    EXPECT_FALSE(World->OverlapBlockingTestByChannel(InTrigger, FQuat::Identity, ECC_WorldDynamic, Sphere));
    // At z 95 the sphere reaches down to 85, into the target's top at 100.
    EXPECT_TRUE(World->OverlapBlockingTestByChannel(FVector(500.0f, 500.0f, 95.0f), FQuat::Identity,
                                                    ECC_WorldDynamic, Sphere));
    EXPECT_FALSE(World->OverlapAnyTestByChannel(FVector(0.0f, 0.0f, 300.0f), FQuat::Identity,
                                                ECC_WorldDynamic, Sphere));
}

class PhysicsSphereOverlapActors : public PhysicsSweep
{
protected:
    // The flag and the list must agree on every call, so the tests can look at the list alone.
    TArray<AActor*> Query(const FVector& Center, float Radius,
                          const TArray<TEnumAsByte<EObjectTypeQuery>>& Types, UClass* ClassFilter = nullptr,
                          const TArray<AActor*>& Ignored = {})
    {
        TArray<AActor*> Actors;
        const bool bFound = UKismetSystemLibrary::SphereOverlapActors(World, Center, Radius, Types,
                                                                      ClassFilter, Ignored, Actors);
        EXPECT_EQ(bFound, !Actors.IsEmpty());
        return Actors;
    }

    // The first query type finds the static target and the second the dynamic ball, as the first
    // test below shows.
    const TArray<TEnumAsByte<EObjectTypeQuery>> StaticAndDynamic = {ObjectTypeQuery1, ObjectTypeQuery2};
};

TEST_F(PhysicsSphereOverlapActors, FindsTheActorsOfTheObjectTypesInTheSphere)
{
    ACollisionTestSphere* Ball = SpawnCollisionTestSphere(*World, FVector(500.0f, 380.0f, 50.0f), 15.0f);
    EXPECT_EQ(Ball->Sphere->GetCollisionObjectType(), ECC_WorldDynamic);
    // The centre is 30 from the target's face at y 450 and 25 from the ball's surface at y 395, so
    // radius 40 reaches both and radius 10 neither.
    const FVector Center(500.0f, 420.0f, 50.0f);

    const TArray<AActor*> Both = Query(Center, 40.0f, StaticAndDynamic);
    EXPECT_EQ(Both.Num(), 2);
    EXPECT_TRUE(Both.Contains(Scene.Target));
    EXPECT_TRUE(Both.Contains(Ball));
    EXPECT_EQ(Query(Center, 40.0f, {ObjectTypeQuery1}), TArray<AActor*>{Scene.Target});
    EXPECT_EQ(Query(Center, 40.0f, {ObjectTypeQuery3}), TArray<AActor*>{});
    // The class filter and the ignore list each remove the target, by different routes, and leave
    // the ball.
    EXPECT_EQ(Query(Center, 40.0f, StaticAndDynamic, ACollisionTestSphere::StaticClass()),
              TArray<AActor*>{Ball});
    EXPECT_EQ(Query(Center, 40.0f, StaticAndDynamic, nullptr, {Scene.Target}), TArray<AActor*>{Ball});
    EXPECT_EQ(Query(Center, 10.0f, StaticAndDynamic), TArray<AActor*>{});
}

TEST_F(PhysicsSphereOverlapActors, ResponsesDoNotMatterButQueryCollisionDoes)
{
    // Object type queries do not look at channel responses, so a box that ignores everything is
    // still found. The sphere reaches down to z 90, below the top at 100.
    Scene.Target->Box->SetCollisionResponseToAllChannels(ECR_Ignore);
    EXPECT_EQ(Query(FVector(500.0f, 500.0f, 120.0f), 30.0f, StaticAndDynamic), TArray<AActor*>{Scene.Target});
    // Without query collision the box drops out of the search altogether.
    Scene.Target->Box->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    EXPECT_EQ(Query(FVector(500.0f, 500.0f, 120.0f), 30.0f, StaticAndDynamic), TArray<AActor*>{});
}

TEST_F(PhysicsSphereOverlapActors, AnActorOfSeveralComponentsComesOnce)
{
    auto* Second = NewObject<UBoxComponent>(Scene.Target, UBoxComponent::StaticClass(), FName("Second"));
    Second->InitBoxExtent(FVector(50.0f));
    Second->SetupAttachment(Scene.Target->Box);
    // The second box sits on top of the first, spanning z 100 to 200. The sphere at z 100 touches
    // both, yet the actor must be listed once.
    Second->SetRelativeLocation(FVector(0.0f, 0.0f, 100.0f));
    Second->RegisterComponent();
    EXPECT_EQ(Query(FVector(500.0f, 500.0f, 100.0f), 30.0f, StaticAndDynamic), TArray<AActor*>{Scene.Target});
}

TEST_F(PhysicsSphereOverlapActors, WithoutAWorldItIsAnError)
{
    // The array starts with an entry to show that the failing call empties it and leaves no stale
    // result.
    TArray<AActor*> Actors = {Scene.Target};
    EXPECT_FALSE(UKismetSystemLibrary::SphereOverlapActors(nullptr, FVector::ZeroVector, 100.0f,
                                                           StaticAndDynamic, nullptr, {}, Actors));
    EXPECT_TRUE(Actors.IsEmpty());
    EXPECT_NE(GetErrors().Find("No world was found"), INDEX_NONE) << GetErrors();
}
} // namespace
