/*
 * Checks the culling of search points that robots have seen against slower, simpler references.
 * The first suite runs the literal loop and the optimised culling on the same seeded scenes and
 * compares the points left in each zone. The second takes the shortcut behind the optimisation
 * alone: where a watcher claims that the robot's capsule stops the trace, the trace itself must be
 * blocked. Both are driven by tables of named cases, scene layouts for one and capsule collisions
 * for the other.
 */
#include "game/ai/SearchPointCulling.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/world/CapsuleComponent.h"
#include "game/ai/AIHelper.h"
#include "game/ai/BQ_AI.h"
#include "tests/game/ai/GameAIWorldTest.h"
#include "tests/support/game/SearchZoneScene.h"

#include <gtest/gtest.h>

namespace
{
struct FCullingSceneCase
{
    const char* Name;
    // Its Seed is overwritten: the test runs the layout with seeds 1 to 12.
    FSearchZoneSceneLayout Layout;
};

// GoogleTest finds this by its name and shows the case's name instead of the raw bytes of the
// struct.
void PrintTo(const FCullingSceneCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class GameAISearchPointCulling : public FGameAIWorldTest,
                                 public ::testing::WithParamInterface<FCullingSceneCase>
{
};

// Ours traces only where the distance and facing tests let the trace decide; the literal loop traces every
// point for every robot. On the same scenes both must remove the same points and keep the rest in order.
TEST_P(GameAISearchPointCulling, RemovesWhatTheLiteralLoopRemovesAndKeepsTheRestInOrder)
{
    const FCullingSceneCase& Case = GetParam();
    for (int32 Seed = 1; Seed <= 12; ++Seed)
    {
        FSearchZoneSceneLayout Layout = Case.Layout;
        Layout.Seed = Seed;
        // A world per seed, beside the fixture's own, keeps the boxes and robots of one scene out
        // of the next.
        UWorld* SeedWorld = UWorld::CreateWorld(FName("CullingSceneWorld"));
        SeedWorld->BeginPlay();
        const FSearchZoneScene Scene(*SeedWorld, Layout);
        AAIHelper& Helper = *Scene.GetHelper();

        // Walks the fresh zones, not the helper's map, because the culling changes that map during
        // the loop.
        for (const auto& Zone : Scene.GetFreshZones())
        {
            CullSeenSearchPointsLiterally(Helper, Zone.Key, 500.0f, 60.0f, 200.0f);
        }
        // A copy, taken before the zones are restored; a reference would show the second culling's
        // result and the comparison would prove nothing.
        const TMap<FName, TArray<FVector>> Literal = Helper.searchZones;
        Scene.RestoreFreshZones();
        for (const auto& Zone : Scene.GetFreshZones())
        {
            // Same distance, angle and height arguments as the literal loop, or the two results
            // could not be compared.
            Helper.CullSeenSearchPoints(Zone.Key, 500.0f, 60.0f, 200.0f);
        }

        int32 Removed = 0;
        for (const auto& Zone : Scene.GetFreshZones())
        {
            const TArray<FVector>& Ours = *Helper.searchZones.Find(Zone.Key);
            // Array equality also compares the order, so a removal that swaps the last point into
            // the gap fails here.
            EXPECT_EQ(Ours, *Literal.Find(Zone.Key)) << "seed " << Seed << ", " << *Zone.Key.ToString();
            Removed += Zone.Value.Num() - Ours.Num();
            EXPECT_GT(Ours.Num(), 0) << "a scene where nothing stays tests little";
        }
        // With nothing removed, two cullings that do nothing would agree.
        EXPECT_GT(Removed, 0) << "seed " << Seed;
        SeedWorld->DestroyWorld();
        CollectGarbage();
    }
}

// The names become part of the test names, so they must be unique and hold just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(SeededScenes, GameAISearchPointCulling,
                         ::testing::Values(FCullingSceneCase{"FewBoxes", {3, 3, 150, 20, true, 0}},
                                           FCullingSceneCase{"ManyBoxes", {2, 4, 300, 400, true, 0}},
                                           FCullingSceneCase{"OneCrowdedSquad", {1, 8, 500, 60, true, 0}},
                                           FCullingSceneCase{"RobotsThatStopTraces",
                                                             {4, 4, 500, 100, false, 0}}),
                         [](const ::testing::TestParamInfo<FCullingSceneCase>& Info)
                         { return std::string(Info.param.Name); });

struct FWatcherCapsuleCase
{
    const char* Name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*Prepare)(UCapsuleComponent&);
    bool bShortcutExpected;
};

class GameAISearchPointWatcher : public FGameAIWorldTest,
                                 public ::testing::WithParamInterface<FWatcherCapsuleCase>
{
};

// The culling skips the trace where the robot's own capsule is sure to stop it: that may only happen where
// the trace itself is blocked, whatever the capsule's collision, and for a capsule that stops camera traces
// it must happen from every point clearly outside it.
TEST_P(GameAISearchPointWatcher, SkipsOnlyTracesThatItsCapsuleIsSureToStop)
{
    ABQ_AI* Robot = Spawn<ABQ_AI>(FVector(0, 0, 100), FRotator(0, 30, 0));
    UCapsuleComponent& Capsule = *Robot->GetCapsuleComponent();
    GetParam().Prepare(Capsule);
    // Made after Prepare, so that it sees the collision settings of the case.
    const FSearchPointWatcher Watcher = MakeSearchPointWatcher(*Robot);
    const float Radius = Capsule.GetScaledCapsuleRadius();
    const float HalfHeight = Capsule.GetScaledCapsuleHalfHeight();

    int32 Skipped = 0;
    // Distances from the capsule's surface: -5 is inside, 0.5 lies in a margin where either answer
    // is accepted, and from 1.5 on a skip is required for the cases that expect the shortcut.
    for (const float Beyond : {-5.0f, 0.5f, 1.5f, 10.0f, 400.0f})
    {
        // Unit vectors, as 0.6 and 0.8 squared add up to 1, so Beyond is a true distance along
        // them.
        for (const FVector& Way : {FVector(1, 0, 0), FVector(-0.6f, 0.8f, 0), FVector(0, 0, 1),
                                   FVector(0, 0, -1), FVector(0.6f, 0, -0.8f)})
        {
            const bool bAlongAxis = Way.Z == 1.0f || Way.Z == -1.0f;
            const bool bLevel = Way.Z == 0.0f;
            // For the slanted way this point can still be inside the capsule: with radius 34,
            // half-height 88 and Beyond 10 it is 26.4 to the side and 35.2 down. Hence the demand
            // for a skip below covers level and axial ways alone.
            const FVector Point = Watcher.Location + Way * ((bAlongAxis ? HalfHeight : Radius) + Beyond);
            if (Watcher.StopsTraceFrom(Point))
            {
                ++Skipped;
                // Holds for points inside the capsule too: a skip there is allowed as long as the
                // trace is blocked.
                EXPECT_TRUE(IsSearchPointTraceBlocked(*World, Point, Watcher))
                    << "skipped a trace that is not blocked, from " << *Point.ToString();
            }
            else if (GetParam().bShortcutExpected && Beyond > 1.0f && (bLevel || bAlongAxis))
            {
                ADD_FAILURE() << "traced from " << *Point.ToString() << ", clearly outside the capsule";
            }
        }
    }
    // Works both ways: a capsule that does not block the camera must give no skip at all, and one
    // that does must give some.
    EXPECT_EQ(Skipped > 0, GetParam().bShortcutExpected);
}

INSTANTIATE_TEST_SUITE_P(
    CapsuleCollisions, GameAISearchPointWatcher,
    ::testing::Values(FWatcherCapsuleCase{"StopsCameraTraces", [](UCapsuleComponent&) {}, true},
                      FWatcherCapsuleCase{"IgnoresTheCamera",
                                          [](UCapsuleComponent& Capsule)
                                          { Capsule.SetCollisionResponseToChannel(ECC_Camera, ECR_Ignore); },
                                          false},
                      FWatcherCapsuleCase{"OverlapsTheCamera",
                                          [](UCapsuleComponent& Capsule)
                                          { Capsule.SetCollisionResponseToChannel(ECC_Camera, ECR_Overlap); },
                                          false},
                      FWatcherCapsuleCase{"WithoutCollision",
                                          [](UCapsuleComponent& Capsule)
                                          { Capsule.SetCollisionEnabled(ECollisionEnabled::NoCollision); },
                                          false}),
    [](const ::testing::TestParamInfo<FWatcherCapsuleCase>& Info) { return std::string(Info.param.Name); });
} // namespace
