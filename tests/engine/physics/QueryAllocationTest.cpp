/*
 * Counts memory allocations while the world answers traces, sweeps, overlaps and a swept move, and
 * expects none. A query passes through CountAllocations as a lambda that captures its result
 * objects by reference, so arrays grown by the first run keep their capacity for the second. The
 * fixture fills the world with many boxes first, so that the queries have a search tree of some
 * size to walk.
 */
#include "engine/world/CapsuleComponent.h"
#include "tests/support/allocation/AllocationCounter.h"
#include "tests/support/engine/CollisionTestScene.h"

#include <gtest/gtest.h>

namespace
{
// Traces, sweeps and overlaps allocate nothing once the scene's buffers (and the caller's arrays) have
// grown to their size: each query runs once to warm up, then again under the counter.
class PhysicsQueryAllocation : public FCollisionWorldTest
{
protected:
    void SetUp() override
    {
        FCollisionWorldTest::SetUp();
        Scene = BuildCollisionTestScene(*World);
        SpawnCollisionTestBoxGrid(*World, 400);
        SpawnCollisionTestBox(*World, FVector(200.0f, 0.0f, 200.0f), FVector(20.0f),
                              FName("OverlapAllDynamic"));
        // Rebuild the tree now, so that its own allocations are not charged to a query.
        World->GetCollisionScene().RebuildTraceTree();
    }

    // The allocations of the second of two runs.
    template <class FQuery> int64 CountAllocations(FQuery&& Query)
    {
        Query();
        const FAllocationCounter Counter;
        Query();
        return Counter.GetCount();
    }

    FCollisionTestScene Scene;
};

TEST_F(PhysicsQueryAllocation, LineTracesAllocateNothing)
{
    FHitResult Hit;
    TArray<FHitResult> Hits;
    // Built outside the lambda, because filling the ignore list may allocate and is not part of
    // the trace.
    FCollisionQueryParams IgnoreWall;
    IgnoreWall.AddIgnoredActor(Scene.Wall);
    EXPECT_EQ(CountAllocations(
                  [&] {
                      World->LineTraceSingleByChannel(Hit, {-1200, 10, 25}, {1200, 10, 25}, ECC_Visibility);
                  }),
              0);
    EXPECT_EQ(CountAllocations(
                  [&] {
                      World->LineTraceSingleByChannel(Hit, {-1200, 10, 900}, {1200, 10, 900}, ECC_Visibility);
                  }),
              0);
    EXPECT_EQ(CountAllocations(
                  [&] {
                      World->LineTraceTestByChannel({0, 0, 200}, {2000, 0, 200}, ECC_Camera, IgnoreWall);
                  }),
              0);
    EXPECT_EQ(CountAllocations(
                  [&] {
                      World->LineTraceMultiByChannel(Hits, {0, 0, 200}, {2000, 0, 200}, ECC_Visibility);
                  }),
              0);
    // The line crosses the overlapping box that SetUp placed at x 180 to 220. The count shows that
    // the trace really filled its array, so the zero above is not that of an empty search.
    EXPECT_EQ(Hits.Num(), 2);
}

TEST_F(PhysicsQueryAllocation, SweepsAndOverlapsAllocateNothing)
{
    FHitResult Hit;
    TArray<FOverlapResult> Overlaps;
    // The last shape is a default one, which counts as a line and has no volume.
    for (const FCollisionShape& Shape :
         {FCollisionShape::MakeCapsule(30.0f, 80.0f), FCollisionShape::MakeBox(FVector(20.0f, 30.0f, 10.0f)),
          FCollisionShape::MakeSphere(25.0f), FCollisionShape()})
    {
        EXPECT_EQ(CountAllocations(
                      [&] {
                          World->SweepSingleByChannel(Hit, {10, 10, 140}, {10, 10, 60}, FQuat::Identity,
                                                      ECC_Pawn, Shape);
                      }),
                  0)
            << int(Shape.ShapeType);
        EXPECT_EQ(CountAllocations(
                      [&]
                      {
                          World->OverlapMultiByObjectType(Overlaps, {0, 0, 25}, FQuat::Identity,
                                                          FCollisionObjectQueryParams(ECC_WorldStatic),
                                                          Shape);
                      }),
                  0)
            << int(Shape.ShapeType);
        // The shapes with volume must find something and the line nothing; otherwise a query that
        // gave up early would pass as free of allocations.
        EXPECT_EQ(Overlaps.IsEmpty(), Shape.IsLine()) << int(Shape.ShapeType);
    }
}

TEST_F(PhysicsQueryAllocation, ASweptMoveAllocatesNothing)
{
    FHitResult Hit;
    EXPECT_EQ(CountAllocations(
                  [&]
                  {
                      // The first, unswept move puts the box back at its start, so both runs sweep
                      // the same 400 units along Y. At z 60 its underside is 10 above the floor,
                      // which keeps it from dragging along the ground.
                      Scene.Target->SetActorLocation(FVector(500.0f, 500.0f, 60.0f));
                      Scene.Target->SetActorLocation(FVector(500.0f, 900.0f, 60.0f), true, &Hit);
                  }),
              0);
}
} // namespace
