/*
 * Checks what the world's line traces report in a small scene of boxes: the fields of a hit, which
 * of several shapes is found, what a trace passes through, and how later changes to the scene show
 * up. The fixture builds the scene in the world before each test, and the tests then trace fixed
 * segments whose answers follow from the boxes' places and half sizes. Most go through the world's
 * trace calls alone; the collision scene is reached directly only to rebuild the trace tree and to
 * count bodies.
 */
#include "engine/physics/CollisionScene.h"
#include "tests/support/engine/CollisionTestScene.h"

#include <gtest/gtest.h>

namespace
{
// For positions and distances in world units. Normals get a tighter bound below because their
// components never exceed 1.
constexpr float Tolerance = 1e-3f;
constexpr float NormalTolerance = 1e-5f;

class PhysicsLineTrace : public FCollisionWorldTest
{
protected:
    void SetUp() override
    {
        // The base set-up goes first, since the scene is built inside World.
        FCollisionWorldTest::SetUp();
        Scene = BuildCollisionTestScene(*World);
    }

    // Filled anew for each test, because GoogleTest makes a fresh fixture object every time. A
    // test may therefore move, reconfigure or destroy these actors without affecting the next one.
    FCollisionTestScene Scene;
};

TEST_F(PhysicsLineTrace, ReportsTheFirstBlockingHitWithEveryField)
{
    // The segment is 2000 long and meets the wall's near face at x = 1500, so the distance is 1500
    // and the time 1500 / 2000 = 0.75.
    const FVector Start(0.0f, 100.0f, 200.0f);
    const FVector End(2000.0f, 100.0f, 200.0f);
    FHitResult Hit;
    ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility));
    EXPECT_TRUE(Hit.bBlockingHit);
    EXPECT_FALSE(Hit.bStartPenetrating);
    EXPECT_TRUE(Hit.Location.Equals(FVector(1500.0f, 100.0f, 200.0f), Tolerance)) << Hit.Location;
    // A line has no thickness, so the place where the trace stops and the point it touches are the
    // same, and so are the two normals.
    EXPECT_TRUE(Hit.ImpactPoint.Equals(Hit.Location, Tolerance)) << Hit.ImpactPoint;
    EXPECT_TRUE(Hit.Normal.Equals(FVector(-1.0f, 0.0f, 0.0f), NormalTolerance)) << Hit.Normal;
    EXPECT_TRUE(Hit.ImpactNormal.Equals(Hit.Normal, NormalTolerance)) << Hit.ImpactNormal;
    EXPECT_NEAR(Hit.Distance, 1500.0f, Tolerance);
    EXPECT_NEAR(Hit.Time, 0.75f, 1e-4f);
    EXPECT_EQ(Hit.TraceStart, Start);
    EXPECT_EQ(Hit.TraceEnd, End);
    EXPECT_EQ(Hit.GetActor(), Scene.Wall);
    EXPECT_EQ(Hit.GetComponent(), Scene.Wall->Box);
}

TEST_F(PhysicsLineTrace, NearestOfSeveralAndDownOntoTheFloor)
{
    FHitResult Hit;
    // The target is centred at y = 500 with a half size of 50, so a trace along +Y meets it at
    // 450.
    ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, FVector(500.0f, 0.0f, 50.0f),
                                                FVector(500.0f, 2000.0f, 50.0f), ECC_Camera));
    EXPECT_EQ(Hit.GetActor(), Scene.Target);
    EXPECT_NEAR(Hit.Location.Y, 450.0f, Tolerance);

    // Hit is used again without a reset, so this also relies on the second trace replacing what
    // the first one wrote.
    ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, FVector(-300.0f, -200.0f, 500.0f),
                                                FVector(-300.0f, -200.0f, -500.0f), ECC_Camera));
    EXPECT_EQ(Hit.GetActor(), Scene.Floor);
    EXPECT_NEAR(Hit.Location.Z, 0.0f, Tolerance);
    EXPECT_TRUE(Hit.Normal.Equals(FVector(0.0f, 0.0f, 1.0f), NormalTolerance)) << Hit.Normal;
}

TEST_F(PhysicsLineTrace, MissReportsNoHit)
{
    FHitResult Hit;
    // Ends at x = 1000, short of the wall's face at 1500, and runs along y = 0, clear of the
    // target's near side at 450.
    EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, FVector(0.0f, 0.0f, 100.0f),
                                                 FVector(1000.0f, 0.0f, 100.0f), ECC_Visibility));
    EXPECT_FALSE(Hit.bBlockingHit);
    EXPECT_EQ(Hit.GetActor(), nullptr);
    // A miss leaves the time at 1, meaning the whole segment was travelled.
    EXPECT_FLOAT_EQ(Hit.Time, 1.0f);
    EXPECT_FALSE(World->LineTraceTestByChannel(FVector(0.0f, 0.0f, 100.0f), FVector(1000.0f, 0.0f, 100.0f),
                                               ECC_Visibility));
}

TEST_F(PhysicsLineTrace, IgnoredActorsAndComponentsAreTracedThrough)
{
    const FVector Start(500.0f, 0.0f, 50.0f);
    const FVector End(500.0f, 2000.0f, 50.0f);
    FHitResult Hit;
    FCollisionQueryParams IgnoreTarget;
    IgnoreTarget.AddIgnoredActor(Scene.Target);
    // Nothing else stands on this segment, so leaving out the target alone turns the hit into a
    // miss.
    EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility, IgnoreTarget));

    FCollisionQueryParams IgnoreBox;
    IgnoreBox.AddIgnoredComponent(Scene.Target->Box);
    EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility, IgnoreBox));
}

TEST_F(PhysicsLineTrace, ResponsesDecideWhatStopsATrace)
{
    const FVector Start(500.0f, 0.0f, 50.0f);
    const FVector End(500.0f, 2000.0f, 50.0f);
    FHitResult Hit;
    Scene.Target->Box->SetCollisionResponseToChannel(ECC_Camera, ECR_Ignore);
    EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, Start, End, ECC_Camera));
    // Only the camera response was changed, so the same segment is still blocked on the visibility
    // channel.
    EXPECT_TRUE(World->LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility));

    // An overlap does not stop a single trace.
    Scene.Target->Box->SetCollisionResponseToChannel(ECC_Visibility, ECR_Overlap);
    EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility));

    // The trace's own responses to object types count too.
    Scene.Target->Box->SetCollisionResponseToAllChannels(ECR_Block);
    FCollisionResponseParams IgnoreStatic;
    IgnoreStatic.CollisionResponse.SetResponse(ECC_WorldStatic, ECR_Ignore);
    EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility,
                                                 FCollisionQueryParams::DefaultQueryParam, IgnoreStatic));
}

TEST_F(PhysicsLineTrace, ComponentsWithoutQueryCollisionAreNotHit)
{
    const FVector Start(500.0f, 0.0f, 50.0f);
    const FVector End(500.0f, 2000.0f, 50.0f);
    for (const ECollisionEnabled::Type Enabled :
         {ECollisionEnabled::NoCollision, ECollisionEnabled::PhysicsOnly})
    {
        Scene.Target->Box->SetCollisionEnabled(Enabled);
        EXPECT_FALSE(World->LineTraceTestByChannel(Start, End, ECC_Visibility)) << int(Enabled);
    }
    // The same segment hits again once queries are enabled, which shows that the misses above came
    // from the setting and not from the segment.
    for (const ECollisionEnabled::Type Enabled :
         {ECollisionEnabled::QueryOnly, ECollisionEnabled::QueryAndPhysics})
    {
        Scene.Target->Box->SetCollisionEnabled(Enabled);
        EXPECT_TRUE(World->LineTraceTestByChannel(Start, End, ECC_Visibility)) << int(Enabled);
    }
}

TEST_F(PhysicsLineTrace, MultiTraceListsOverlapsUpToTheBlockingHit)
{
    // Its near face is at 200 - 20 = 180, the distance expected of the first hit.
    ACollisionTestBox* Near = SpawnCollisionTestBox(*World, FVector(200.0f, 0.0f, 200.0f), FVector(20.0f),
                                                    FName("OverlapAllDynamic"));
    // Stands behind the wall's face at x = 1500 but still within the segment, so only the blocking
    // hit can keep it out of the list.
    ACollisionTestBox* Beyond = SpawnCollisionTestBox(*World, FVector(1700.0f, 0.0f, 200.0f), FVector(20.0f),
                                                      FName("OverlapAllDynamic"));
    TArray<FHitResult> Hits;
    ASSERT_TRUE(World->LineTraceMultiByChannel(Hits, FVector(0.0f, 0.0f, 200.0f),
                                               FVector(2000.0f, 0.0f, 200.0f), ECC_Visibility));
    // Stops the test here if the count differs, since the lines below index both entries.
    ASSERT_EQ(Hits.Num(), 2);
    EXPECT_EQ(Hits[0].GetActor(), Near);
    EXPECT_FALSE(Hits[0].bBlockingHit);
    EXPECT_NEAR(Hits[0].Distance, 180.0f, Tolerance);
    EXPECT_EQ(Hits[1].GetActor(), Scene.Wall);
    EXPECT_TRUE(Hits[1].bBlockingHit);
    EXPECT_FALSE(
        Hits.ContainsByPredicate([Beyond](const FHitResult& Hit) { return Hit.GetActor() == Beyond; }));
}

// Our rule: a line finds only the surfaces it enters, so a trace from inside a shape passes out of it.
TEST_F(PhysicsLineTrace, StartingInsideAShapeDoesNotHitIt)
{
    FHitResult Hit;
    // Starts at the target's centre and leaves through its side at y = 550 without a hit.
    EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, FVector(500.0f, 500.0f, 50.0f),
                                                 FVector(500.0f, 900.0f, 50.0f), ECC_Visibility));
    ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, FVector(500.0f, 500.0f, 50.0f),
                                                FVector(2000.0f, 500.0f, 50.0f), ECC_Visibility));
    EXPECT_EQ(Hit.GetActor(), Scene.Wall);
}

TEST_F(PhysicsLineTrace, MovingAComponentMovesWhatTracesHit)
{
    const FVector Start(500.0f, 0.0f, 50.0f);
    const FVector End(500.0f, 2000.0f, 50.0f);
    // Off to x = -500, which clears the segment at x = 500. The move back then puts the near face
    // at 800 - 50 = 750.
    Scene.Target->SetActorLocation(FVector(-500.0f, 500.0f, 50.0f));
    EXPECT_FALSE(World->LineTraceTestByChannel(Start, End, ECC_Visibility));
    Scene.Target->SetActorLocation(FVector(500.0f, 800.0f, 50.0f));
    FHitResult Hit;
    ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility));
    EXPECT_NEAR(Hit.Location.Y, 750.0f, Tolerance);
}

// The trace tree is rebuilt once the map is in place; what changes afterwards is found at once all the same.
TEST_F(PhysicsLineTrace, WhatChangesAfterTheTreeIsRebuiltIsFoundAtOnce)
{
    SpawnCollisionTestBoxGrid(*World, 100);
    World->GetCollisionScene().RebuildTraceTree();
    const FVector Start(500.0f, 0.0f, 300.0f);
    const FVector End(500.0f, 2000.0f, 300.0f);
    FHitResult Hit;
    // At z = 300 the segment passes above the target and misses the grid too, so the hits that
    // follow can only come from changes made after the rebuild.
    EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility));

    ACollisionTestBox* Spawned =
        SpawnCollisionTestBox(*World, FVector(500.0f, 1200.0f, 300.0f), FVector(50.0f));
    ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility));
    EXPECT_EQ(Hit.GetActor(), Spawned);
    EXPECT_NEAR(Hit.Location.Y, 1150.0f, Tolerance);

    // Now in front of the spawned box: its face is at 600 - 50 = 550 against 1150, so the nearer
    // of two late changes has to win.
    Scene.Target->SetActorLocation(FVector(500.0f, 600.0f, 300.0f));
    ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility));
    EXPECT_EQ(Hit.GetActor(), Scene.Target);
    EXPECT_NEAR(Hit.Location.Y, 550.0f, Tolerance);

    Scene.Target->SetActorLocation(FVector(-500.0f, 600.0f, 300.0f));
    Spawned->Destroy();
    EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility));
    // The target must be found at its new place as well as be gone from the old one.
    EXPECT_TRUE(World->LineTraceTestByChannel(FVector(-500.0f, 0.0f, 300.0f),
                                              FVector(-500.0f, 2000.0f, 300.0f), ECC_Visibility));
}

TEST_F(PhysicsLineTrace, DestroyedActorsLeaveTheScene)
{
    // Counted before the destruction; the target accounts for exactly one body.
    const int32 Bodies = World->GetCollisionScene().GetNumBodies();
    Scene.Target->Destroy();
    EXPECT_EQ(World->GetCollisionScene().GetNumBodies(), Bodies - 1);
    EXPECT_FALSE(World->LineTraceTestByChannel(FVector(500.0f, 0.0f, 50.0f), FVector(500.0f, 2000.0f, 50.0f),
                                               ECC_Visibility));
}
} // namespace
