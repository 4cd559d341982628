/*
 * Tests the navigation system on worlds built in code: when the mesh is made, what geometry goes
 * into it, and what projections and paths it answers. A test spawns boxes and bounds first and
 * then begins play, which builds the mesh, so later spawns need an explicit Build() or
 * RebuildDirtyAreas(). Most queries use a box almost without width, which makes them ask about one
 * spot. Two parameterised suites run tables of points and of solids, and the last tests cover
 * broken positions, oversized bounds and repeated builds.
 */
#include "engine/log/EventLog.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/world/CapsuleComponent.h"
#include "engine/world/SphereComponent.h"
#include "tests/engine/navigation/NavigationTestWorld.h"
#include "tests/support/engine/NavigationTestScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

using ::testing::IsEmpty;

namespace
{
// Recast samples heights in cells of 5: the mesh lies a cell or so above the floors.
constexpr float HeightTolerance = 10.0f;
// How the squad coordinator projects its search points.
const FVector SearchExtent(0.1f, 0.1f, 150.0f);

class NavigationSystem : public FNavigationTestWorld
{
};

TEST_F(NavigationSystem, AWorldWithoutBoundsHasANavigationSystemWithoutDataAndSaysNothing)
{
    SpawnNavigationTestBox(*World, FVector(0.0f, 0.0f, -50.0f), FVector(1000.0f, 1000.0f, 50.0f));
    BeginPlay();

    ASSERT_NE(World->NavigationSystem, nullptr);
    EXPECT_EQ(UNavigationSystemV1::GetNavigationSystem(World), World->NavigationSystem);
    EXPECT_EQ(World->NavigationSystem->GetMainNavData(), nullptr);
    EXPECT_THAT(GetErrors(), IsEmpty());
    // The log was cleared in SetUp, so a match could only come from this world. Looking for the
    // spawn also catches data that was made and then thrown away.
    EXPECT_FALSE(FEventLog::Get()
                     .GetEventsOfKind(FName("Spawn"))
                     .ContainsByPredicate([](const FLogEvent& Event)
                                          { return Event.FindField("Class")->Equals("RecastNavMesh"); }));
}

TEST_F(NavigationSystem, TheMeshIsBuiltBeforeActorsBeginPlay)
{
    BuildNavigationTestStoreys(*World);
    // Stops short of BeginPlay, so a mesh found here was built while no actor had begun play.
    World->InitializeActorsForPlay();

    ASSERT_NE(GetNavMesh(), nullptr);
    EXPECT_FALSE(World->HasBegunPlay());
    EXPECT_GT(GetNavMesh()->GetNumPolygons(), 0);
    EXPECT_THAT(GetErrors(), IsEmpty());
}

struct FProjectionCase
{
    const char* Where;
    FVector Point;
    FVector Extent;
    bool bProjects;
    // Read only where bProjects is true; the other cases leave it at 0.
    float ProjectedZ;
};

void PrintTo(const FProjectionCase& Case, std::ostream* Stream)
{
    *Stream << Case.Where;
}

class NavigationProjectPoint : public NavigationSystem, public ::testing::WithParamInterface<FProjectionCase>
{
};

TEST_P(NavigationProjectPoint, FindsAPolygonOnlyInsideTheExtentAroundThePoint)
{
    BuildNavigationTestStoreys(*World);
    BeginPlay();
    const FProjectionCase& Case = GetParam();
    const ANavigationData* NavData = World->NavigationSystem->GetMainNavData();
    ASSERT_NE(NavData, nullptr);
    // Recognisable values that no case would produce, so a failed projection that resets or half
    // writes its output is told apart from one that leaves it alone.
    const FNavLocation Untouched(FVector(1.0f, 2.0f, 3.0f), 7);
    FNavLocation Projected = Untouched;

    const bool bProjects = NavData->ProjectPoint(Case.Point, Projected, Case.Extent, nullptr, nullptr);

    ASSERT_EQ(bProjects, Case.bProjects);
    if (!bProjects)
    {
        EXPECT_EQ(Projected.Location, Untouched.Location);
        EXPECT_EQ(Projected.NodeRef, Untouched.NodeRef);
        return;
    }
    EXPECT_TRUE(Projected.HasNodeRef());
    EXPECT_NEAR(Projected.Location.Z, Case.ProjectedZ, HeightTolerance);
    // The result may move sideways no further than the extent, which for SearchExtent is a tenth
    // of a unit.
    EXPECT_LE(FMath::Abs(Projected.Location.X - Case.Point.X), Case.Extent.X);
    EXPECT_LE(FMath::Abs(Projected.Location.Y - Case.Point.Y), Case.Extent.Y);
}

constexpr float Upper = FNavigationTestStoreys::UpperStoreyZ;

// The heights around the storeys choose which floor is in reach. From 140 with 150 of reach the
// ground at 0 is found, from 200 it is not. At 250 the box spans 100 to 400 and holds just the
// upper storey. At 140 with 200 of reach it spans -60 to 340 and holds both, and the ground is
// nearer, 140 against about 160. The hole reaches 200 each way from its centre, so a box of 250
// gets 50 past its edge, beyond the margin the agent's radius leaves.
INSTANTIATE_TEST_SUITE_P(
    Storeys, NavigationProjectPoint,
    ::testing::Values(
        FProjectionCase{"below the ground floor", {500.0f, 500.0f, -100.0f}, SearchExtent, true, 0.0f},
        FProjectionCase{"above the ground floor", {500.0f, 500.0f, 140.0f}, SearchExtent, true, 0.0f},
        FProjectionCase{
            "too far above the ground floor", {500.0f, 500.0f, 200.0f}, SearchExtent, false, 0.0f},
        FProjectionCase{"over the hole", {-1200.0f, 0.0f, 0.0f}, SearchExtent, false, 0.0f},
        FProjectionCase{"over the hole, the box reaching its edge",
                        {-1200.0f, 0.0f, 0.0f},
                        {250.0f, 250.0f, 150.0f},
                        true,
                        0.0f},
        FProjectionCase{"on the upper storey", {1500.0f, -500.0f, Upper + 50.0f}, SearchExtent, true, Upper},
        FProjectionCase{
            "on the ground under the upper storey", {1500.0f, -500.0f, 50.0f}, SearchExtent, true, 0.0f},
        FProjectionCase{
            "between the storeys, nearer the upper", {1500.0f, -500.0f, 250.0f}, SearchExtent, true, Upper},
        FProjectionCase{"between the storeys, both in the box, nearer the ground",
                        {1500.0f, -500.0f, 140.0f},
                        {0.1f, 0.1f, 200.0f},
                        true,
                        0.0f},
        FProjectionCase{"halfway up the ramp", {590.0f, -800.0f, 100.0f}, SearchExtent, true, 150.0f},
        FProjectionCase{"inside the pillar", {1500.0f, 600.0f, 0.0f}, SearchExtent, false, 0.0f},
        FProjectionCase{"on the pillar's top",
                        {1500.0f, 600.0f, 450.0f},
                        SearchExtent,
                        true,
                        FNavigationTestStoreys::PillarTopZ},
        FProjectionCase{
            "within the agent's radius of the wall", {-40.0f, -200.0f, 0.0f}, SearchExtent, false, 0.0f},
        FProjectionCase{"on the floor past the bounds", {2300.0f, 500.0f, 0.0f}, SearchExtent, false, 0.0f},
        FProjectionCase{"far from any geometry", {0.0f, 5000.0f, 0.0f}, SearchExtent, false, 0.0f}));

// One floor carries two separate bounds, spanning X from -2500 to -1500 and from 1500 to 2500. The
// origin lies between them and (-2000, 800) lies past their Y of 500, so both are on solid floor
// yet off the mesh.
TEST_F(NavigationSystem, OnlyWhatLiesInsideSomeBoundsIsNavigable)
{
    SpawnNavigationTestBox(*World, FVector(0.0f, 0.0f, -50.0f), FVector(3000.0f, 1000.0f, 50.0f));
    SpawnNavigationTestBounds(*World, FVector(-2000.0f, 0.0f, 0.0f), FVector(500.0f, 500.0f, 200.0f));
    SpawnNavigationTestBounds(*World, FVector(2000.0f, 0.0f, 0.0f), FVector(500.0f, 500.0f, 200.0f));
    BeginPlay();
    FNavLocation Projected;

    EXPECT_TRUE(GetNavMesh()->ProjectPoint(FVector(-2000.0f, 0.0f, 0.0f), Projected, SearchExtent));
    EXPECT_TRUE(GetNavMesh()->ProjectPoint(FVector(2000.0f, 0.0f, 0.0f), Projected, SearchExtent));
    EXPECT_FALSE(GetNavMesh()->ProjectPoint(FVector(0.0f, 0.0f, 0.0f), Projected, SearchExtent));
    EXPECT_FALSE(GetNavMesh()->ProjectPoint(FVector(-2000.0f, 800.0f, 0.0f), Projected, SearchExtent));
}

// A component of that kind standing on the floor at (500, 500), of static mobility, blocking everything.
using FMakeSolid = UPrimitiveComponent* (*)(AActor& Owner);

// The three makers share a height of 300, so that the same location at Z = 150 stands each of them
// on the floor.
UPrimitiveComponent* MakeBox(AActor& Owner)
{
    auto* Box = NewObject<UBoxComponent>(&Owner, UBoxComponent::StaticClass(), FName("Solid"));
    Box->InitBoxExtent(FVector(100.0f, 100.0f, 150.0f));
    return Box;
}

UPrimitiveComponent* MakeSphere(AActor& Owner)
{
    auto* Sphere = NewObject<USphereComponent>(&Owner, USphereComponent::StaticClass(), FName("Solid"));
    Sphere->InitSphereRadius(150.0f);
    return Sphere;
}

UPrimitiveComponent* MakeCapsule(AActor& Owner)
{
    auto* Capsule = NewObject<UCapsuleComponent>(&Owner, UCapsuleComponent::StaticClass(), FName("Solid"));
    // Radius first, then half the height with the caps included.
    Capsule->InitCapsuleSize(100.0f, 150.0f);
    return Capsule;
}

struct FSolidCase
{
    const char* Name;
    FMakeSolid Make;
    // Set on the component by the test after Make, together with Profile, so one maker serves
    // several cases.
    EComponentMobility::Type Mobility;
    const char* Profile;
    bool bBlocksNavigation;
};

void PrintTo(const FSolidCase& Case, std::ostream* Stream)
{
    *Stream << Case.Name;
}

class NavigationGeometry : public NavigationSystem, public ::testing::WithParamInterface<FSolidCase>
{
};

// Puts one solid on an open floor and asks for the floor beneath it. A solid that counts as
// geometry takes the floor away there, and one that does not leaves it navigable.
TEST_P(NavigationGeometry, IsTheStaticGeometryThatBlocksPawns)
{
    const FSolidCase& Case = GetParam();
    SpawnNavigationTestBox(*World, FVector(0.0f, 0.0f, -50.0f), FVector(1000.0f, 1000.0f, 50.0f));
    SpawnNavigationTestBounds(*World, FVector(0.0f, 0.0f, 200.0f), FVector(1000.0f, 1000.0f, 300.0f));
    AActor* Holder = World->SpawnActor<AActor>(AActor::StaticClass(), FTransform::Identity);
    UPrimitiveComponent* Solid = Case.Make(*Holder);
    // Profile, mobility and place are all set before the component is registered and play begins,
    // so the build sees the solid in its final state.
    Solid->SetCollisionProfileName(FName(Case.Profile));
    Solid->Mobility = Case.Mobility;
    Solid->SetWorldLocation(FVector(500.0f, 500.0f, 150.0f));
    Solid->RegisterComponent();
    BeginPlay();
    FNavLocation Projected;

    // The solids' tops are at Z = 300, out of the 150 of reach, so a mesh on top of one cannot
    // pass for the floor. Under the sphere the floor is touched at one point, but there is no
    // headroom around it.
    EXPECT_EQ(GetNavMesh()->ProjectPoint(FVector(500.0f, 500.0f, 0.0f), Projected, SearchExtent),
              !Case.bBlocksNavigation);
    // A spot away from the solid, to show that a miss above is the solid's doing and not an empty
    // mesh.
    EXPECT_TRUE(GetNavMesh()->ProjectPoint(FVector(-500.0f, -500.0f, 0.0f), Projected, SearchExtent));
}

// Three shapes show that each kind of collision is gathered. The other cases change one thing
// about the static box, its mobility or its profile, and each change alone keeps it out of the
// mesh.
INSTANTIATE_TEST_SUITE_P(
    Solids, NavigationGeometry,
    ::testing::Values(
        FSolidCase{"a static box", &MakeBox, EComponentMobility::Static, "BlockAll", true},
        FSolidCase{"a static sphere", &MakeSphere, EComponentMobility::Static, "BlockAll", true},
        FSolidCase{"a static capsule", &MakeCapsule, EComponentMobility::Static, "BlockAll", true},
        FSolidCase{"a movable box", &MakeBox, EComponentMobility::Movable, "BlockAll", false},
        FSolidCase{"a static box that only overlaps", &MakeBox, EComponentMobility::Static, "OverlapAll",
                   false},
        FSolidCase{"a static box without collision", &MakeBox, EComponentMobility::Static, "NoCollision",
                   false}));

// Where the segment from A to B crosses the plane X = 0, if it does.
bool CrossesXZero(const FVector& A, const FVector& B, float& OutY)
{
    // X = 0 counts as the positive side, so a path with a corner exactly on the plane is counted
    // once and not for both of its segments. OutY is left alone when there is no crossing.
    if ((A.X < 0.0f) == (B.X < 0.0f))
    {
        return false;
    }
    // The two signs differ here, so the divisor cannot be zero. From (-500, 0) to (500, 800) the
    // fraction is 500 / 1000 and Y is 400.
    OutY = A.Y + (B.Y - A.Y) * (-A.X / (B.X - A.X));
    return true;
}

TEST_F(NavigationSystem, APathGoesRoundTheWall)
{
    BuildNavigationTestStoreys(*World);
    BeginPlay();
    FNavigationPath Path;

    // Both ends are given 90 above the floor, about where a standing character's centre would be,
    // so FindPath has to bring them down to the mesh.
    ASSERT_TRUE(
        GetNavMesh()->FindPath(FVector(-500.0f, -500.0f, 90.0f), FVector(500.0f, -500.0f, 90.0f), Path));

    EXPECT_FALSE(Path.bIsPartial);
    // A straight line would have two points; going round the wall takes at least one corner
    // between them.
    ASSERT_GE(Path.PathPoints.Num(), 3);
    EXPECT_NEAR(FVector::Dist2D(Path.PathPoints[0], FVector(-500.0f, -500.0f, 0.0f)), 0.0f, 1.0f);
    EXPECT_NEAR(FVector::Dist2D(Path.PathPoints.Last(), FVector(500.0f, -500.0f, 0.0f)), 0.0f, 1.0f);
    int32 Crossings = 0;
    for (int32 Index = 1; Index < Path.PathPoints.Num(); ++Index)
    {
        float Y = 0.0f;
        if (CrossesXZero(Path.PathPoints[Index - 1], Path.PathPoints[Index], Y))
        {
            ++Crossings;
            EXPECT_GT(Y, 600.0f) << "the path crosses the wall";
        }
    }
    // A single crossing also rules out a path that passes the wall's end, turns back and passes it
    // again.
    EXPECT_EQ(Crossings, 1);
}

TEST_F(NavigationSystem, APathClimbsTheRampToTheUpperStorey)
{
    BuildNavigationTestStoreys(*World);
    BeginPlay();
    FNavigationPath Path;

    ASSERT_TRUE(
        GetNavMesh()->FindPath(FVector(500.0f, 500.0f, 0.0f), FVector(1500.0f, -500.0f, Upper), Path));

    EXPECT_FALSE(Path.bIsPartial);
    EXPECT_NEAR(Path.PathPoints.Last().Z, Upper, HeightTolerance);
    EXPECT_NEAR(FVector::Dist2D(Path.PathPoints.Last(), FVector(1500.0f, -500.0f, 0.0f)), 0.0f, 1.0f);
    // The ramp's middle is near (590, -800), so a corner in this region shows the climb. The end's
    // height alone would not tell how the path got there.
    EXPECT_TRUE(Path.PathPoints.ContainsByPredicate([](const FVector& Point)
                                                    { return Point.Y < -600.0f && Point.X < 1000.0f; }))
        << "the path does not take the ramp";
}

TEST_F(NavigationSystem, APathToWhatCannotBeReachedEndsAsNearAsItGets)
{
    BuildNavigationTestStoreys(*World);
    BeginPlay();
    FNavigationPath Path;

    // The pillar's top has a mesh of its own, but nothing leads up to it. The search therefore
    // succeeds with a partial path instead of failing.
    ASSERT_TRUE(GetNavMesh()->FindPath(FVector(500.0f, 500.0f, 0.0f),
                                       FVector(1500.0f, 600.0f, FNavigationTestStoreys::PillarTopZ), Path));

    EXPECT_TRUE(Path.bIsPartial);
    // The path has to stop on the ground beside the pillar, not at the height of the goal.
    EXPECT_NEAR(Path.PathPoints.Last().Z, 0.0f, HeightTolerance);
    EXPECT_LT(FVector::Dist2D(Path.PathPoints.Last(), FVector(1500.0f, 600.0f, 0.0f)), 250.0f);
}

// Unlike the pillar's top, these places have no polygon under them at all, so there is nothing to
// search from or towards and not even a partial path comes back.
TEST_F(NavigationSystem, NoPathFromOrToAPlaceOffTheMesh)
{
    BuildNavigationTestStoreys(*World);
    BeginPlay();
    FNavigationPath Path;

    EXPECT_FALSE(GetNavMesh()->FindPath(FVector(500.0f, 500.0f, 0.0f), FVector(-1200.0f, 0.0f, 0.0f), Path));
    EXPECT_TRUE(Path.PathPoints.IsEmpty());
    EXPECT_FALSE(GetNavMesh()->FindPath(FVector(0.0f, 5000.0f, 0.0f), FVector(500.0f, 500.0f, 0.0f), Path));
}

TEST_F(NavigationSystem, GeometryAtNoRealPlaceIsLeftOut)
{
    SpawnNavigationTestBox(*World, FVector(0.0f, 0.0f, -50.0f), FVector(1000.0f, 1000.0f, 50.0f));
    // Every ordered comparison with NaN is false, and a sum with it is NaN, so one such box or
    // volume could spoil the extent of everything gathered with it.
    SpawnNavigationTestBox(*World, FVector(std::nanf(""), 0.0f, 100.0f), FVector(100.0f));
    SpawnNavigationTestBounds(*World, FVector(0.0f, std::nanf(""), 100.0f), FVector(100.0f));
    // Spawned after the broken ones, like the good bounds below, to show that skipping those does
    // not end the gathering early.
    SpawnNavigationTestBox(*World, FVector(500.0f, 500.0f, 150.0f), FVector(100.0f, 100.0f, 150.0f));
    SpawnNavigationTestBounds(*World, FVector(0.0f, 0.0f, 100.0f), FVector(1000.0f, 1000.0f, 200.0f));
    BeginPlay();
    FNavLocation Projected;

    EXPECT_TRUE(GetNavMesh()->ProjectPoint(FVector(0.0f, 0.0f, 0.0f), Projected, SearchExtent));
    EXPECT_FALSE(GetNavMesh()->ProjectPoint(FVector(500.0f, 500.0f, 0.0f), Projected, SearchExtent));
    EXPECT_THAT(GetErrors(), IsEmpty());
}

TEST_F(NavigationSystem, BoundsOverMoreTilesThanAMeshHoldsAreAnErrorAndBuildNothing)
{
    SpawnNavigationTestBox(*World, FVector(0.0f, 0.0f, -50.0f), FVector(1000.0f, 1000.0f, 50.0f));
    // 20,000,000 units a side over tiles of 640 is 31,250 tiles a side, close to a thousand
    // million against the 4096 allowed.
    ANavMeshBoundsVolume* Huge =
        SpawnNavigationTestBounds(*World, FVector(0.0f, 0.0f, 100.0f), FVector(1e7f, 1e7f, 200.0f));
    BeginPlay();

    // The data actor still exists, only without polygons, and the whole failure is reported once
    // instead of per tile.
    ASSERT_NE(GetNavMesh(), nullptr);
    EXPECT_EQ(GetNavMesh()->GetNumPolygons(), 0);
    ASSERT_EQ(GetErrors().size(), 1u);
    EXPECT_THAT(GetErrors()[0], ::testing::HasSubstr("cover more than the 4096 tiles of 640"));

    World->DestroyActor(Huge);
    SpawnNavigationTestBounds(*World, FVector(0.0f, 0.0f, 100.0f), FVector(1000.0f, 1000.0f, 200.0f));
    // Bounds of a sensible size have to recover the mesh without a new world, and the error count
    // below must stay at the one already logged.
    World->NavigationSystem->RebuildDirtyAreas();
    FNavLocation Projected;
    EXPECT_TRUE(GetNavMesh()->ProjectPoint(FVector(0.0f, 0.0f, 0.0f), Projected, SearchExtent));
    EXPECT_EQ(GetErrors().size(), 1u);
}

// Spawning or destroying in play leaves the mesh as it is, so each stage changes the world and
// then calls Build(): bounds appear, a box covers the origin, the bounds go.
TEST_F(NavigationSystem, BuildTakesWhatIsInPlayNow)
{
    SpawnNavigationTestBox(*World, FVector(0.0f, 0.0f, -50.0f), FVector(1000.0f, 1000.0f, 50.0f));
    BeginPlay();
    ASSERT_EQ(World->NavigationSystem->GetMainNavData(), nullptr);
    FNavLocation Projected;

    ANavMeshBoundsVolume* Bounds =
        SpawnNavigationTestBounds(*World, FVector(0.0f, 0.0f, 100.0f), FVector(1000.0f, 1000.0f, 200.0f));
    World->NavigationSystem->Build();
    ASSERT_NE(GetNavMesh(), nullptr);
    EXPECT_TRUE(GetNavMesh()->ProjectPoint(FVector(0.0f, 0.0f, 0.0f), Projected, SearchExtent));

    // The box stands from Z = 0 to 300, so its top is beyond the 150 of reach and the origin has
    // to miss.
    SpawnNavigationTestBox(*World, FVector(0.0f, 0.0f, 150.0f), FVector(200.0f, 200.0f, 150.0f));
    World->NavigationSystem->Build();
    EXPECT_FALSE(GetNavMesh()->ProjectPoint(FVector(0.0f, 0.0f, 0.0f), Projected, SearchExtent));

    // Kept from before the build, because afterwards GetNavMesh() gives null and could not show
    // that the old actor itself was destroyed.
    ARecastNavMesh* NavMesh = GetNavMesh();
    World->DestroyActor(Bounds);
    World->NavigationSystem->Build();
    EXPECT_EQ(World->NavigationSystem->GetMainNavData(), nullptr);
    EXPECT_FALSE(IsValid(NavMesh));
    EXPECT_THAT(GetErrors(), IsEmpty());
}
} // namespace
