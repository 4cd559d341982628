/*
 * Checks that a mesh patched as streamed levels come and go equals one built in a single pass over
 * the same geometry. The fixture prepares hidden levels around the storeys and begins play, so
 * that each later Show or Hide changes a mesh that already exists. The sequence test turns the
 * patched mesh into lines of text, calls Build() and compares the two descriptions. The other
 * tests use the mesh's rebuild count to see how much was rebuilt, and remove and add bounds to see
 * the navigation data go and come back.
 */
#include "engine/log/EventLog.h"
#include "tests/engine/navigation/NavigationTestWorld.h"
#include "tests/support/engine/NavigationTestScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>

using ::testing::IsEmpty;

namespace
{
// The storeys in the persistent level, and streamed levels made in code around them:
// - Crate: a box on the ground floor, west of the wall; no bounds.
// - Edge: a box on the ground floor whose side stands 10 short of the edge between two tiles, at X = 640.
// - Bridge: a slab that fills the hole; no bounds.
// - Annex: a floor east of the storeys with bounds of its own, which meet the storeys' at X = 2000 and take
//   in the east end of their ground floor.
// - Loft: a floor north of the storeys whose bounds overlap theirs.
// - Far: a box far from any bounds.
class NavigationRebuild : public FNavigationTestWorld
{
protected:
    void SetUp() override
    {
        FNavigationTestWorld::SetUp();
        Storeys = BuildNavigationTestStoreys(*World);
        // Turned by 30 degrees, the box reaches further than its sides: about 162 in X (100 cos 30
        // + 150 sin 30) and 180 in Y, so up to Y = 580.
        ULevel* Crate = AddLevel("Crate");
        SpawnNavigationTestBox(*World, FVector(-600.0f, 400.0f, 75.0f), FVector(100.0f, 150.0f, 75.0f),
                               FRotator(0.0f, 30.0f, 0.0f), Crate);
        // The side is at X = 585 + 45 = 630. The box itself stays in one tile, but the agent's
        // radius around it crosses into the next, so both tiles have to be rebuilt.
        SpawnNavigationTestBox(*World, FVector(585.0f, 400.0f, 75.0f), FVector(45.0f, 100.0f, 75.0f),
                               FRotator::ZeroRotator, AddLevel("Edge"));
        SpawnNavigationTestBox(*World, FVector(-1200.0f, 0.0f, -50.0f), FVector(200.0f, 200.0f, 50.0f),
                               FRotator::ZeroRotator, AddLevel("Bridge"));
        // The annex's floor starts at X = 2500 and its bounds at 2000. The mesh between the two
        // lies on the storeys' own floor.
        ULevel* Annex = AddLevel("Annex");
        SpawnNavigationTestBox(*World, FVector(3500.0f, 0.0f, -50.0f), FVector(1000.0f, 1000.0f, 50.0f),
                               FRotator::ZeroRotator, Annex);
        SpawnNavigationTestBox(*World, FVector(3300.0f, -300.0f, 100.0f), FVector(150.0f, 150.0f, 100.0f),
                               FRotator::ZeroRotator, Annex);
        SpawnNavigationTestBounds(*World, FVector(3250.0f, 0.0f, 250.0f), FVector(1250.0f, 1000.0f, 350.0f),
                                  Annex);
        // The loft's bounds start at Y = 800, 100 before its floor, and are narrower than the
        // floor in X (1000 against 1200 each way).
        ULevel* Loft = AddLevel("Loft");
        SpawnNavigationTestBox(*World, FVector(0.0f, 1600.0f, -50.0f), FVector(1200.0f, 700.0f, 50.0f),
                               FRotator::ZeroRotator, Loft);
        SpawnNavigationTestBounds(*World, FVector(0.0f, 1600.0f, 250.0f), FVector(1000.0f, 800.0f, 350.0f),
                                  Loft);
        SpawnNavigationTestBox(*World, FVector(30000.0f, 30000.0f, 0.0f), FVector(100.0f),
                               FRotator::ZeroRotator, AddLevel("Far"));
        // Comes last, with the streamed levels made but not yet shown, so the first mesh is that
        // of the storeys alone.
        BeginPlay();
    }

    // Makes a level and files it under its name, which is how Show and Hide find it again. A name
    // that was not added here fails in FindChecked.
    ULevel* AddLevel(const char* Name)
    {
        ULevel* Level = MakeNavigationTestLevel(*World, FName(Name));
        Levels.Add(FName(Name), Level);
        return Level;
    }
    void Show(const char* Name) { World->AddToWorld(Levels.FindChecked(FName(Name))); }
    void Hide(const char* Name) { World->RemoveFromWorld(Levels.FindChecked(FName(Name))); }

    // What the mesh answers, line by line: its size, projections on a grid over every level (100 apart, off
    // the tiles' edges), and paths between places on every level, at full precision.
    std::vector<std::string> DescribeNavigation() const
    {
        // The order of the lines is the same on each call, because Differences compares them by
        // position.
        std::vector<std::string> Lines;
        const ARecastNavMesh* NavMesh = GetNavMesh();
        if (!NavMesh)
        {
            return {"no navigation data"};
        }
        std::ostringstream Size;
        Size << NavMesh->GetNumPolygons() << " polygons in " << NavMesh->GetNumTiles() << " tiles";
        Lines.push_back(Size.str());
        // Points are 100 apart and each box reaches 60 sideways, so neighbouring boxes overlap and
        // leave no strip unasked. In height, 150 around 0 and 300 covers -150 to 450 without a
        // gap.
        for (float Z : {0.0f, 300.0f})
        {
            for (float Y = -1450.0f; Y <= 2450.0f; Y += 100.0f)
            {
                for (float X = -2450.0f; X <= 4650.0f; X += 100.0f)
                {
                    FNavLocation Projected;
                    const bool bProjects =
                        NavMesh->ProjectPoint(FVector(X, Y, Z), Projected, FVector(60.0f, 60.0f, 150.0f));
                    Lines.push_back(Describe("project", FVector(X, Y, Z), bProjects, {Projected.Location}));
                }
            }
        }
        // In order: the west ground floor, the upper storey, the annex, the loft, the hole that
        // the bridge fills, and the storeys' floor east of their own bounds. Some are off the mesh
        // until their level is shown, so missing paths are compared as well.
        const FVector Places[] = {{-1700.0f, -800.0f, 0.0f}, {1500.0f, -500.0f, 300.0f},
                                  {3700.0f, 500.0f, 0.0f},   {0.0f, 1800.0f, 0.0f},
                                  {-1200.0f, 0.0f, 0.0f},    {2300.0f, 800.0f, 0.0f}};
        for (const FVector& From : Places)
        {
            for (const FVector& To : Places)
            {
                FNavigationPath Path;
                const bool bFound = NavMesh->FindPath(From, To, Path);
                Lines.push_back(
                    Describe(Path.bIsPartial ? "partial path" : "path", From, bFound,
                             std::vector<FVector>(Path.PathPoints.begin(), Path.PathPoints.end())));
            }
        }
        return Lines;
    }

    static std::string Describe(const char* What, const FVector& From, bool bFound,
                                const std::vector<FVector>& Points)
    {
        std::ostringstream Line;
        const auto Write = [&Line](const FVector& Point)
        { Line << " (" << Point.X << ", " << Point.Y << ", " << Point.Z << ")"; };
        // Nine significant digits tell any two different floats apart, so even the smallest shift
        // of a point shows up as a difference.
        Line << std::setprecision(9) << What << " from";
        Write(From);
        Line << ":";
        if (!bFound)
        {
            Line << " none";
        }
        // Without a result the points mean nothing, so none are written and only "none" is
        // compared.
        for (const FVector& Point : bFound ? Points : std::vector<FVector>())
        {
            Write(Point);
        }
        return Line.str();
    }

    // The first lines where the two descriptions differ.
    static std::vector<std::string> Differences(const std::vector<std::string>& Incremental,
                                                const std::vector<std::string>& FromScratch)
    {
        std::vector<std::string> Out;
        // Runs to the end of the longer description, so surplus lines count as differences, and
        // stops after five to keep a failure readable.
        for (size_t Line = 0; Line < std::max(Incremental.size(), FromScratch.size()) && Out.size() < 5;
             ++Line)
        {
            const std::string A = Line < Incremental.size() ? Incremental[Line] : "(nothing)";
            const std::string B = Line < FromScratch.size() ? FromScratch[Line] : "(nothing)";
            if (A != B)
            {
                Out.push_back("incremental " + A + "\n     from scratch " + B);
            }
        }
        return Out;
    }

    // Zero stands for no mesh, so a count taken before any data exists can still be compared.
    uint32 GetRebuildCount() const { return GetNavMesh() ? GetNavMesh()->GetRebuildCount() : 0; }

    FNavigationTestStoreys Storeys;
    TMap<FName, ULevel*> Levels;
};

// "+Name" shows the level, "-Name" hides it; "~Wall" destroys the storeys' wall and "*Box" spawns a box by
// the upper storey, both in the persistent level and without any rebuild.
struct FRebuildCase
{
    const char* Name;
    // Played in order. Each step needs at least its sign, as the test cuts off the first character
    // to get the name.
    std::vector<std::string> Steps;
};

// GoogleTest finds this by its argument's type and prints the case's name instead of its raw
// bytes.
void PrintTo(const FRebuildCase& Case, std::ostream* Stream)
{
    *Stream << Case.Name;
}

class NavigationRebuildSequence : public NavigationRebuild, public ::testing::WithParamInterface<FRebuildCase>
{
};

TEST_P(NavigationRebuildSequence, LeavesTheMeshAsABuildFromScratchMakesIt)
{
    for (const std::string& Step : GetParam().Steps)
    {
        const std::string Name = Step.substr(1);
        if (Step[0] == '+')
        {
            Show(Name.c_str());
        }
        else if (Step[0] == '-')
        {
            Hide(Name.c_str());
        }
        else if (Step[0] == '~')
        {
            // Destroying the wall does not update the mesh by itself. The level shown next has to
            // bring this change in too, even in tiles that level does not touch, or the comparison
            // with Build() fails.
            World->DestroyActor(Storeys.Wall);
        }
        else
        {
            // Any other sign ends up here, and the word after it is not used.
            SpawnNavigationTestBox(*World, FVector(800.0f, -300.0f, 100.0f), FVector(80.0f, 80.0f, 100.0f));
        }
    }
    // Has to be taken before Build(), which replaces the patched mesh.
    const std::vector<std::string> Incremental = DescribeNavigation();

    World->NavigationSystem->Build();

    EXPECT_THAT(Differences(Incremental, DescribeNavigation()), IsEmpty());
    EXPECT_THAT(GetErrors(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    ShownAndHidden, NavigationRebuildSequence,
    ::testing::Values(
        FRebuildCase{"a crate on the ground floor", {"+Crate"}},
        FRebuildCase{"the crate shown and hidden", {"+Crate", "-Crate"}},
        FRebuildCase{"a box by the edge of a tile", {"+Edge"}},
        FRebuildCase{"the box by the edge shown and hidden", {"+Edge", "-Edge"}},
        FRebuildCase{"an annex with bounds of its own", {"+Annex"}},
        FRebuildCase{"the bridge, then the annex, the bridge hidden first", {"+Bridge", "+Annex", "-Bridge"}},
        FRebuildCase{"the loft over the storeys' bounds, the crate, the loft hidden",
                     {"+Loft", "+Crate", "-Loft"}},
        FRebuildCase{"every level shown, then all hidden but the annex",
                     {"+Crate", "+Annex", "+Bridge", "+Loft", "+Far", "-Crate", "-Bridge", "-Loft", "-Far"}},
        FRebuildCase{"the annex hidden and shown again", {"+Annex", "-Annex", "+Annex"}},
        FRebuildCase{"the wall taken down in play, then the crate shown", {"~Wall", "+Crate"}},
        FRebuildCase{"a box spawned in play, then the annex shown and hidden", {"*Box", "+Annex", "-Annex"}},
        FRebuildCase{"geometry far from any bounds", {"+Far"}}));

// The count must hold both on showing and on hiding, since either could start a needless rebuild.
TEST_F(NavigationRebuild, ALevelWithNothingNearAnyBoundsRebuildsNothing)
{
    const uint32 Before = GetRebuildCount();

    Show("Far");
    Hide("Far");

    EXPECT_EQ(GetRebuildCount(), Before);
}

TEST_F(NavigationRebuild, OnlyTheTilesThatTheLevelReachesAreRebuilt)
{
    const uint32 Before = GetRebuildCount();
    // Asks about a path of a single point, counting only rebuilds later than Before, so the first
    // build does not make the answer true.
    const auto RebuiltAt = [this, Before](const FVector& Point)
    { return GetNavMesh()->WasRebuiltAlong({Point}, 0, Before); };

    Show("Crate");

    EXPECT_GT(GetRebuildCount(), Before);
    EXPECT_TRUE(RebuiltAt(FVector(-600.0f, 400.0f, 0.0f)));
    // The turned crate ends at about Y = 580, so this point is 20 past it.
    EXPECT_TRUE(RebuiltAt(FVector(-600.0f, 600.0f, 0.0f))) << "within the agent's radius and a tile's border";
    // The crate spans about X = -762 to -438. This point and the next are more than 900 away from
    // it, further than a tile's 640.
    EXPECT_FALSE(RebuiltAt(FVector(1500.0f, -500.0f, 300.0f))) << "the upper storey";
    EXPECT_FALSE(RebuiltAt(FVector(-1700.0f, -800.0f, 0.0f))) << "the west end";
}

TEST_F(NavigationRebuild, TheFirstBoundsToComeMakeTheDataAndTheLastToGoDestroyIt)
{
    World->DestroyActor(Storeys.Bounds);
    // Destroying the bounds in play leaves the mesh as it was until the dirty areas are rebuilt.
    // Show and Hide below need no such call.
    World->NavigationSystem->RebuildDirtyAreas();
    ASSERT_EQ(GetNavMesh(), nullptr);

    Show("Annex");
    ASSERT_NE(GetNavMesh(), nullptr);
    FNavLocation Projected;
    EXPECT_TRUE(
        GetNavMesh()->ProjectPoint(FVector(3700.0f, 500.0f, 0.0f), Projected, FVector(10.0f, 10.0f, 150.0f)));
    // The annex's own floor starts at X = 2500, so a hit at 2300 proves that the new bounds also
    // take in geometry of the persistent level.
    EXPECT_TRUE(
        GetNavMesh()->ProjectPoint(FVector(2300.0f, 800.0f, 0.0f), Projected, FVector(10.0f, 10.0f, 150.0f)))
        << "the storeys' east floor, under the annex's bounds";
    EXPECT_FALSE(
        GetNavMesh()->ProjectPoint(FVector(500.0f, 500.0f, 0.0f), Projected, FVector(10.0f, 10.0f, 150.0f)))
        << "the storeys without their bounds";

    Hide("Annex");
    EXPECT_EQ(GetNavMesh(), nullptr);
    EXPECT_THAT(GetErrors(), IsEmpty());
}
} // namespace
