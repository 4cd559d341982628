#include "engine/object/ObjectGlobals.h"
#include "game/ai/AIHelper.h"
#include "tests/game/ai/GameAIWorldTest.h"
#include "tests/support/game/SearchZoneScene.h"

#include <gtest/gtest.h>

namespace
{
struct FCullingSceneCase
{
    const char* Name;
    FSearchZoneSceneLayout Layout;
};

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
        UWorld* SeedWorld = UWorld::CreateWorld(FName("CullingSceneWorld"));
        SeedWorld->BeginPlay();
        const FSearchZoneScene Scene(*SeedWorld, Layout);
        AAIHelper& Helper = *Scene.GetHelper();

        for (const auto& Zone : Scene.GetFreshZones())
        {
            CullSeenSearchPointsLiterally(Helper, Zone.Key, 500.0f, 60.0f, 200.0f);
        }
        const TMap<FName, TArray<FVector>> Literal = Helper.searchZones;
        Scene.RestoreFreshZones();
        for (const auto& Zone : Scene.GetFreshZones())
        {
            Helper.CullSeenSearchPoints(Zone.Key, 500.0f, 60.0f, 200.0f);
        }

        int32 Removed = 0;
        for (const auto& Zone : Scene.GetFreshZones())
        {
            const TArray<FVector>& Ours = *Helper.searchZones.Find(Zone.Key);
            EXPECT_EQ(Ours, *Literal.Find(Zone.Key)) << "seed " << Seed << ", " << *Zone.Key.ToString();
            Removed += Zone.Value.Num() - Ours.Num();
            EXPECT_GT(Ours.Num(), 0) << "a scene where nothing stays tests little";
        }
        EXPECT_GT(Removed, 0) << "seed " << Seed;
        SeedWorld->DestroyWorld();
        CollectGarbage();
    }
}

INSTANTIATE_TEST_SUITE_P(SeededScenes, GameAISearchPointCulling,
                         ::testing::Values(FCullingSceneCase{"FewBoxes", {3, 3, 150, 20, true, 0}},
                                           FCullingSceneCase{"ManyBoxes", {2, 4, 300, 400, true, 0}},
                                           FCullingSceneCase{"OneCrowdedSquad", {1, 8, 500, 60, true, 0}},
                                           FCullingSceneCase{"RobotsThatStopTraces",
                                                             {4, 4, 500, 100, false, 0}}),
                         [](const ::testing::TestParamInfo<FCullingSceneCase>& Info)
                         { return std::string(Info.param.Name); });
} // namespace
