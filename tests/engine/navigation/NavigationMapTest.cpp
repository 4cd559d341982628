/*
 * Writes a small project into temporary content, a config, a block mesh and a map, and loads the
 * map from it. SetUp writes the files, the test loads the world and asks its navigation data about
 * single points, and TearDown destroys the world before the objects. The test asks for no build of
 * its own, so the mesh it queries has to come from LoadMap.
 */
#include "engine/content/ContentRegistry.h"
#include "engine/content/MapLoader.h"
#include "engine/log/EventLog.h"
#include "engine/navigation/NavigationSystemV1.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/ReflectionRegistry.h"
#include "engine/world/World.h"
#include "tests/support/engine/TemporaryContent.h"

#include <gtest/gtest.h>

namespace
{
// A map as content writes it: a floor of the block mesh, a pillar, and navigation bounds over half the
// floor; the project builds for a wide agent.
class NavigationMap : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ProcessRegisteredReflection();
        FEventLog::Get().Clear();
        Content.Write("Config/DefaultEngine.json", R"({
            "GameMapsSettings": {"GameDefaultMap": "/Game/Maps/Yard", "GlobalDefaultGameMode": "/Script/Engine.GameModeBase"},
            "NavigationSystem": {"AgentRadius": 80}})");
        Content.Write(
            "Meshes/SM_Block.json",
            R"({"Kind": "StaticMesh", "CollisionBox": {"Center": [0, 0, 0], "Extent": [50, 50, 50]}})");
        // The block reaches 50 each way, so the scaled floor spans 2000 each way with its top at Z
        // = 0, and the pillar spans 50 each way around (-1000, 0) and rises from 0 to 400.
        Content.Write("Maps/Yard.json", R"({"Kind": "Map", "Actors": [
            {"Class": "/Script/Engine.StaticMeshActor", "Name": "Floor", "Location": [0, 0, -50], "Scale": [40, 40, 1],
             "Components": {"StaticMeshComponent0": {"StaticMesh": "/Game/Meshes/SM_Block"}}},
            {"Class": "/Script/Engine.StaticMeshActor", "Name": "Pillar", "Location": [-1000, 0, 200], "Scale": [1, 1, 4],
             "Components": {"StaticMeshComponent0": {"StaticMesh": "/Game/Meshes/SM_Block"}}},
            {"Class": "/Script/NavigationSystem.NavMeshBoundsVolume", "Name": "Bounds", "Location": [-1000, 0, 100],
             "Scale": [10, 20, 3]}]})");
    }
    void TearDown() override
    {
        if (IsValid(World))
        {
            World->DestroyWorld();
        }
        DestroyAllObjects();
    }

    // The box is almost a vertical line, so the answer holds for that very spot. From Z = 0 it
    // reaches up to 150, which keeps the pillar's top at 400 from counting as a hit.
    bool Projects(const FVector& Point) const
    {
        FNavLocation Location;
        return World->NavigationSystem->GetMainNavData()->ProjectPoint(Point, Location,
                                                                       FVector(0.1f, 0.1f, 150.0f));
    }

    FTemporaryContent Content;
    // Declared after Content, since members are constructed in order of declaration and this one
    // needs the root.
    FContentRegistry Registry{Content.GetRoot()};
    UWorld* World = nullptr;
};

TEST_F(NavigationMap, IsBuiltAsTheMapStartsForTheProjectsAgentInsideItsBounds)
{
    FString Error;
    World = LoadMap(Registry, "/Game/Maps/Yard", Error);
    ASSERT_NE(World, nullptr) << Error;

    EXPECT_EQ(World->NavigationSystem->BuildSettings.AgentRadius, 80.0f);
    ASSERT_NE(World->NavigationSystem->GetMainNavData(), nullptr);
    EXPECT_TRUE(Projects(FVector(-1500.0f, 1000.0f, 0.0f)));
    EXPECT_FALSE(Projects(FVector(500.0f, 0.0f, 0.0f))) << "outside the bounds";
    EXPECT_FALSE(Projects(FVector(-1000.0f, 0.0f, 0.0f))) << "inside the pillar";
    // The pillar's side is at Y = 50: Y = 120 is 70 away, inside the radius of 80, and Y = 150 is
    // 100 away, clear of it.
    EXPECT_FALSE(Projects(FVector(-1000.0f, 120.0f, 0.0f))) << "within the agent's radius of the pillar";
    EXPECT_TRUE(Projects(FVector(-1000.0f, 150.0f, 0.0f)));
}
} // namespace
