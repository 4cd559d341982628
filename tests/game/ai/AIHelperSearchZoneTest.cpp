/*
 * Checks the questions asked about a squad's search zone (nearest point, point within reach,
 * finished or not) and the culling of points its robots have seen. Zones are written straight into
 * searchZones, so no navigation mesh is needed. The cull fixture registers a robot first and
 * stores the zone afterwards, because AddEntity empties the zone for a squad's first robot.
 * Culling depends on distance, on the robot's facing and on a camera trace that must meet its
 * capsule.
 */
#include "engine/object/CoreTypeProperties.h"
#include "engine/object/ScriptCall.h"
#include "engine/world/CapsuleComponent.h"
#include "game/ai/AIHelper.h"
#include "game/ai/BQ_AI.h"
#include "tests/game/ai/GameAIWorldTest.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace
{
class GameAISearchZone : public FGameAIWorldTest
{
protected:
    void SetUp() override
    {
        FGameAIWorldTest::SetUp();
        Helper = Spawn<AAIHelper>();
    }
    AAIHelper* Helper = nullptr;
};

TEST_F(GameAISearchZone, TheNextSeekPositionIsTheNearestPointAndStaysInTheZone)
{
    Helper->searchZones.Add(
        FName("Alpha"), {FVector(300, 0, 0), FVector(0, 100, 0), FVector(-100, 0, 0), FVector(0, 0, 500)});
    // Height counts here as well: measured in the plane alone, the fourth point would be at
    // distance 0 and would win.
    EXPECT_EQ(Helper->ChooseNextSeekPos(FName("Alpha"), FVector::ZeroVector), FVector(0, 100, 0))
        << "of two equally near points, the one stored first";
    EXPECT_EQ(Helper->ChooseNextSeekPos(FName("Alpha"), FVector(0, 0, 400)), FVector(0, 0, 500))
        << "the distance is measured in three dimensions";
    // Asking for a position does not use it up; all four points remain.
    EXPECT_EQ(Helper->searchZones.Find(FName("Alpha"))->Num(), 4);

    FVector Found;
    // The same query made by function name, as script calls it.
    ASSERT_TRUE(CallFunctionByNameWithResult(Helper, FName("ChooseNextSeekPos"), Found, FName("Alpha"),
                                             FVector(250, 0, 0)));
    EXPECT_EQ(Found, FVector(300, 0, 0));
}

// One stored zone with a position, and the answers expected from the three queries. A point counts
// as within reach when it is less than 50 away.
struct FZoneQueryCase
{
    const char* Name;
    // Null: the squad has no zone.
    std::optional<TArray<FVector>> Zone;
    FVector Pos;
    FVector NextSeekPos;
    bool bHasPoint;
    bool bFinished;
};

// GoogleTest finds this overload through the type's namespace and prints the case's name; without
// it a failure would show raw bytes.
void PrintTo(const FZoneQueryCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class GameAISearchZoneQueries : public GameAISearchZone, public ::testing::WithParamInterface<FZoneQueryCase>
{
};

TEST_P(GameAISearchZoneQueries, AnswerForTheSquadsRemainingPoints)
{
    const FZoneQueryCase& Case = GetParam();
    // Without a zone the map gets no entry at all, which differs from an entry holding an empty
    // list. Both must give the queried position back, report no point and count as finished.
    if (Case.Zone)
    {
        Helper->searchZones.Add(FName("Alpha"), *Case.Zone);
    }
    EXPECT_EQ(Helper->ChooseNextSeekPos(FName("Alpha"), Case.Pos), Case.NextSeekPos);
    EXPECT_EQ(Helper->SearchZoneHasPoint(FName("Alpha"), Case.Pos), Case.bHasPoint);
    EXPECT_EQ(Helper->IsSearchZoneFinished(FName("Alpha")), Case.bFinished);
}

// The boundary cases use 49.9, which is within reach, and (0, 30, 40), whose length is exactly 50
// and is not. The case names become part of the test names, so they must be unique and purely
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Zones, GameAISearchZoneQueries,
    ::testing::Values(FZoneQueryCase{"NoZone", std::nullopt, FVector(7, 8, 9), FVector(7, 8, 9), false, true},
                      FZoneQueryCase{"EmptyZone", TArray<FVector>{}, FVector(7, 8, 9), FVector(7, 8, 9),
                                     false, true},
                      FZoneQueryCase{"PointJustWithinFifty", TArray<FVector>{FVector(49.9f, 0, 0)},
                                     FVector::ZeroVector, FVector(49.9f, 0, 0), true, false},
                      FZoneQueryCase{"PointExactlyFiftyAway", TArray<FVector>{FVector(0, 30, 40)},
                                     FVector::ZeroVector, FVector(0, 30, 40), false, false},
                      FZoneQueryCase{"FarPoints", TArray<FVector>{FVector(500, 0, 0), FVector(0, 90, 0)},
                                     FVector::ZeroVector, FVector(0, 90, 0), false, false}),
    [](const ::testing::TestParamInfo<FZoneQueryCase>& Info) { return std::string(Info.param.Name); });

// A robot at the origin facing +X, with the capsule that stops camera traces, and the points of a zone
// around it at its height.
class GameAISearchPointCull : public GameAISearchZone
{
protected:
    void SetUp() override
    {
        GameAISearchZone::SetUp();
        Robot = Spawn<ABQ_AI>();
        Robot->squad = FName("Alpha");
        Helper->AddEntity(Robot);
    }
    TArray<FVector> CullAround(const TArray<FVector>& Points)
    {
        // Add replaces an earlier zone under the same key, so one test can cull several times from
        // a fresh list.
        Helper->searchZones.Add(FName("Alpha"), Points);
        Helper->CullSeenSearchPoints(FName("Alpha"), 500.0f, 60.0f, 200.0f);
        return *Helper->searchZones.Find(FName("Alpha"));
    }

    ABQ_AI* Robot = nullptr;
};

TEST_F(GameAISearchPointCull, RemovesWhatIsNearOrNotBehindWithinTheSightDistance)
{
    // NearBehind goes because it is closer than 200, whatever the facing; at exactly 200 the
    // facing decides. Being beside the robot counts as not behind, and so does half a unit back at
    // 300 to the side, while a full unit back is behind. At exactly 500 a point is out of sight
    // and stays.
    const FVector NearBehind(-150, 0, 0), AtNearDistanceBehind(-200, 0, 0), Ahead(300, 0, 0),
        Beside(0, -300, 0), SlightlyBehind(-0.5f, 300, 0), ClearlyBehind(-1, 300, 0), JustInSight(499, 0, 0),
        AtSightDistance(500, 0, 0), Far(0, 800, 0);
    EXPECT_THAT(CullAround({NearBehind, AtNearDistanceBehind, Ahead, Beside, SlightlyBehind, ClearlyBehind,
                            JustInSight, AtSightDistance, Far}),
                ElementsAre(AtNearDistanceBehind, ClearlyBehind, AtSightDistance, Far));
}

TEST_F(GameAISearchPointCull, APointWhoseTraceMeetsNothingStaysHoweverNear)
{
    // The trace from a point inside the robot's capsule finds no surface on its way out.
    EXPECT_THAT(CullAround({FVector(0, 0, 10), FVector(100, 0, 0)}), ElementsAre(FVector(0, 0, 10)));
    // The trace runs on the camera channel and needs the capsule to answer it. With that response
    // off no trace meets the robot, so even near points stay.
    Robot->GetCapsuleComponent()->SetCollisionResponseToChannel(ECC_Camera, ECR_Ignore);
    EXPECT_THAT(CullAround({FVector(100, 0, 0), FVector(0, 150, 0)}),
                ElementsAre(FVector(100, 0, 0), FVector(0, 150, 0)));
}

TEST_F(GameAISearchPointCull, EveryRobotOfTheSquadCullsFacingItsOwnWay)
{
    // Turned by 180 degrees, this robot looks along -X: 1700 lies 300 in front of it and 2300 lies
    // 300 behind. Both are beyond the first robot's sight distance.
    ABQ_AI* Second = Spawn<ABQ_AI>(FVector(2000, 0, 0), FRotator(0, 180, 0));
    Second->squad = FName("Alpha");
    Helper->AddEntity(Second);
    // Behind the first robot, in front of the second: only the second removes it.
    EXPECT_THAT(CullAround({FVector(-300, 0, 0), FVector(1700, 0, 0), FVector(2300, 0, 0)}),
                ElementsAre(FVector(-300, 0, 0), FVector(2300, 0, 0)));
}

TEST_F(GameAISearchPointCull, OnlySquadsWithMembersAndAZoneAreCulled)
{
    Helper->searchZones.Add(FName("Nobody"), {FVector(100, 0, 0)});
    Helper->CullSeenSearchPoints(FName("Nobody"), 500.0f, 60.0f, 200.0f);
    EXPECT_EQ(Helper->searchZones.Find(FName("Nobody"))->Num(), 1);
    // Culling a squad without a zone must not create an empty entry for it.
    Helper->CullSeenSearchPoints(FName("Unknown"), 500.0f, 60.0f, 200.0f);
    EXPECT_FALSE(Helper->searchZones.Contains(FName("Unknown")));
}

TEST_F(GameAISearchPointCull, TheTickCullsEverySquadsZoneAroundItsRobots)
{
    Helper->searchZones.Add(FName("Alpha"), {FVector(100, 0, 0), FVector(-400, 0, 0)});
    // The tick reaches the culling by itself, with its own distances, so the test calls nothing
    // else.
    Tick(0.1f);
    EXPECT_THAT(*Helper->searchZones.Find(FName("Alpha")), ElementsAre(FVector(-400, 0, 0)));
}

TEST_F(GameAISearchPointCull, ADestroyedRobotCullsNothing)
{
    ABQ_AI* Second = Spawn<ABQ_AI>(FVector(2000, 0, 0));
    Second->squad = FName("Alpha");
    Helper->AddEntity(Second);
    // The member list still has an entry for the destroyed robot. Culling skips it and goes on to
    // Second: the point at 100, near the old place, stays, while 2100, just in front of Second, is
    // removed.
    DestroyAndCollect(Robot);
    EXPECT_THAT(CullAround({FVector(100, 0, 0), FVector(2100, 0, 0)}), ElementsAre(FVector(100, 0, 0)));
}
} // namespace
