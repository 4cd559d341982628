/*
 * Checks how the coordinator picks a robot's next patrol way point, at random or along a path, and
 * how it finds the record at a position. Way points are spawned before the coordinator, which
 * reads them into its zones when it starts; one added later needs switchLevelAI. A way point's X
 * encodes its number, so a chosen record can be turned back into that number. Where draws matter,
 * an FSeededStream is built just before the calls: it rewinds the engine's random stream, and the
 * choices and the draw count are then compared with its recorded values.
 */
#include "engine/core/MathUtility.h"
#include "engine/log/EventLog.h"
#include "game/ai/AIHelper.h"
#include "game/ai/BQ_AI.h"
#include "tests/game/ai/GameAIWorldTest.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace
{
struct FWayPointSpec
{
    const char* Area;
    int32 Step;
};

// The random stream from a fixed seed: its values, and how many of them have been drawn.
class FSeededStream
{
public:
    static constexpr int32 Seed = 1234;
    static constexpr int32 Length = 64;

    // Starts the engine's stream from the seed.
    FSeededStream()
    {
        FMath::SRand(Seed);
        for (int32 Index = 0; Index < Length; ++Index)
        {
            // The state is stored before the draw, so States[n] is the state after exactly n
            // draws. NumDrawn relies on this: once three values are consumed, the current state is
            // found at index 3. Counts from 0 to 63 can be recognised.
            States.Add(FMath::GetRandSeed());
            Values.Add(FMath::Rand());
        }
        // Recording has used up the stream; rewinding it makes the code under test receive
        // Values[0] first.
        FMath::SRand(Seed);
    }

    int32 Value(int32 Index) const { return Values[Index]; }
    int32 NumDrawn() const { return States.Find(FMath::GetRandSeed()); }

private:
    TArray<int32> States;
    TArray<int32> Values;
};

class GameAIPatrolRoutes : public FGameAIWorldTest
{
protected:
    // Way point number i (from 1) stands at (100 * i, 0, 0); then the coordinator scans them.
    void SpawnRoute(std::initializer_list<FWayPointSpec> WayPoints)
    {
        float X = 0.0f;
        for (const FWayPointSpec& Spec : WayPoints)
        {
            // X grows before it is used, so the first way point stands at 100 and number 0 stays
            // free for the zero record.
            AAIWayPoint* WayPoint = Spawn<AAIWayPoint>(FVector(X += 100.0f, 0, 0));
            WayPoint->area = Spec.Area;
            WayPoint->orderInPath = Spec.Step;
        }
        Helper = Spawn<AAIHelper>();
    }
    ABQ_AI* SpawnRobot(TArray<FString> Areas, bool bUsePathOrder)
    {
        ABQ_AI* Robot = Spawn<ABQ_AI>(FVector(0, 1000, 0));
        Robot->areas = std::move(Areas);
        Robot->usePathOrder = bUsePathOrder;
        return Robot;
    }
    // The numbers of the way points chosen by successive calls (0 for the zero record), and the robot's
    // pathIndex after each.
    TArray<int32> Choose(ABQ_AI* Robot, int32 Calls)
    {
        TArray<int32> Chosen;
        PathIndices.Empty();
        for (int32 Call = 0; Call < Calls; ++Call)
        {
            Chosen.Add(WayPointNumber(Helper->ChooseNextPatrolPos(Robot)));
            PathIndices.Add(Robot->pathIndex);
        }
        return Chosen;
    }
    static int32 WayPointNumber(const FAIWayPointData& Record) { return int32(Record.pos.X / 100.0f); }

    AAIHelper* Helper = nullptr;
    TArray<int32> PathIndices;
};

TEST_F(GameAIPatrolRoutes, ARobotWithoutAreasGetsTheZeroRecordWithoutADraw)
{
    SpawnRoute({{"Hangar", 1}});
    ABQ_AI* Robot = SpawnRobot({}, true);
    Robot->pathIndex = 4;
    // Built after the spawns, so that NumDrawn counts from this point on.
    const FSeededStream Stream;

    const FAIWayPointData Record = Helper->ChooseNextPatrolPos(Robot);
    EXPECT_EQ(Record.pos, FVector::ZeroVector);
    EXPECT_TRUE(Record.area.IsEmpty());
    EXPECT_EQ(Record.timer, 0.0f);
    EXPECT_EQ(Robot->pathIndex, 4);
    EXPECT_EQ(Stream.NumDrawn(), 0);
    EXPECT_THAT(DebugMessages(), ElementsAre("Entity has no patrol zone !"));
}

TEST_F(GameAIPatrolRoutes, RandomModeDrawsTheAreaThenTheRecord)
{
    // Steps 0, 5 and -1 are all eligible, because random mode ignores orderInPath; it also leaves
    // pathIndex alone.
    SpawnRoute({{"Hangar", 0}, {"Hangar", 5}, {"Hangar", -1}});
    ABQ_AI* Robot = SpawnRobot({"Hangar"}, false);
    const FSeededStream Stream;

    const TArray<int32> Chosen = Choose(Robot, 4);
    EXPECT_EQ(Stream.NumDrawn(), 8);
    for (int32 Call = 0; Call < 4; ++Call)
    {
        // Each call uses two draws, the area's at 2 * Call and the record's right after it, even
        // though there is only one area. A record draw of 7 would give 7 % 3 + 1 = way point 2.
        EXPECT_EQ(Chosen[Call], Stream.Value(2 * Call + 1) % 3 + 1) << "call " << Call;
    }
    EXPECT_THAT(PathIndices, ElementsAre(0, 0, 0, 0));
}

TEST_F(GameAIPatrolRoutes, RandomModeWithADrawnAreaThatHasNoZoneFailsAfterOneDraw)
{
    SpawnRoute({{"Dock", 0}, {"Dock", 0}});
    ABQ_AI* Robot = SpawnRobot({"Missing", "Dock"}, false);
    const FSeededStream Stream;

    int32 Drawn = 0;
    for (int32 Call = 0; Call < 8; ++Call)
    {
        // A message left by an earlier round would break the exact match below.
        FEventLog::Get().Clear();
        const int32 Chosen = WayPointNumber(Helper->ChooseNextPatrolPos(Robot));
        // An even value picks area 0, Missing, and ends the call; an odd one picks Dock and costs
        // a second draw for the record. Drawn therefore advances by one or two per call.
        if (Stream.Value(Drawn++) % 2 == 0)
        {
            EXPECT_EQ(Chosen, 0);
            EXPECT_THAT(DebugMessages(), ElementsAre("Patrol zone not found !"));
        }
        else
        {
            EXPECT_EQ(Chosen, Stream.Value(Drawn++) % 2 + 1);
            EXPECT_TRUE(DebugMessages().IsEmpty());
        }
        EXPECT_EQ(Stream.NumDrawn(), Drawn);
    }
}

TEST_F(GameAIPatrolRoutes, AnEmptyZoneLeftByOtherCodeCountsAsNoZone)
{
    SpawnRoute({});
    // The key exists but its list is empty; the outcome is the same as for an absent key.
    Helper->patrolZones.Add("Hangar", {});
    ABQ_AI* Robot = SpawnRobot({"Hangar"}, false);
    EXPECT_EQ(WayPointNumber(Helper->ChooseNextPatrolPos(Robot)), 0);
    EXPECT_THAT(DebugMessages(), ElementsAre("Patrol zone not found !"));
}

TEST_F(GameAIPatrolRoutes, PathModeFollowsTheStepsThenRestartsAtStepZero)
{
    SpawnRoute({{"Hangar", 2}, {"Hangar", 0}, {"Hangar", 1}});
    ABQ_AI* Robot = SpawnRobot({"Hangar"}, true);
    const FSeededStream Stream;

    // From pathIndex 0 the call looks for step 1 (way point 3), then step 2 (way point 1). Step 3
    // does not exist, so it falls back to step 0 (way point 2) and pathIndex returns to 0. Each
    // call draws once, even with a single candidate.
    EXPECT_THAT(Choose(Robot, 5), ElementsAre(3, 1, 2, 3, 1));
    EXPECT_THAT(PathIndices, ElementsAre(1, 2, 0, 1, 2));
    EXPECT_EQ(Stream.NumDrawn(), 5);
}

TEST_F(GameAIPatrolRoutes, PathModeChoosesAmongTheWayPointsOfAStepInListOrder)
{
    SpawnRoute({{"Hangar", 1}, {"Hangar", 0}, {"Hangar", 1}});
    ABQ_AI* Robot = SpawnRobot({"Hangar"}, true);
    const FSeededStream Stream;

    // Each round: one of the two step-1 way points, then the only step-0 one; one draw each.
    const TArray<int32> Chosen = Choose(Robot, 12);
    for (int32 Round = 0; Round < 6; ++Round)
    {
        EXPECT_EQ(Chosen[2 * Round], Stream.Value(2 * Round) % 2 == 0 ? 1 : 3) << "round " << Round;
        EXPECT_EQ(Chosen[2 * Round + 1], 2) << "round " << Round;
    }
    // Makes sure the seed reaches both candidates of step 1.
    EXPECT_TRUE(Chosen.Contains(1) && Chosen.Contains(3));
}

TEST_F(GameAIPatrolRoutes, AGapInTheStepsRestartsThePath)
{
    SpawnRoute({{"Hangar", 0}, {"Hangar", 1}, {"Hangar", 3}});
    ABQ_AI* Robot = SpawnRobot({"Hangar"}, true);
    // After step 1 the call looks for step 2, finds none and goes back to step 0, so way point 3
    // at step 3 is never reached.
    EXPECT_THAT(Choose(Robot, 4), ElementsAre(2, 1, 2, 1));
    EXPECT_THAT(PathIndices, ElementsAre(1, 0, 1, 0));
}

TEST_F(GameAIPatrolRoutes, APathWithoutStepZeroEndsWithoutADraw)
{
    SpawnRoute({{"Hangar", 2}, {"Hangar", 1}});
    ABQ_AI* Robot = SpawnRobot({"Hangar"}, true);
    const FSeededStream Stream;

    // The third call finds neither step 3 nor step 0. It returns the zero record, keeps pathIndex
    // at 2 and makes no draw.
    EXPECT_THAT(Choose(Robot, 3), ElementsAre(2, 1, 0));
    EXPECT_THAT(PathIndices, ElementsAre(1, 2, 2));
    EXPECT_EQ(Stream.NumDrawn(), 2);
    EXPECT_THAT(DebugMessages(), ElementsAre("There is no next waypoint !"));
}

TEST_F(GameAIPatrolRoutes, PathModeUsesTheFirstAreaOnly)
{
    SpawnRoute({{"Hangar", 0}, {"Hangar", 1}, {"Dock", 2}});
    ABQ_AI* Robot = SpawnRobot({"Hangar", "Dock"}, true);
    // If Dock were searched too, its step 2 would make the third choice way point 3's turn;
    // instead the path restarts within Hangar.
    EXPECT_THAT(Choose(Robot, 3), ElementsAre(2, 1, 2));

    ABQ_AI* Lost = SpawnRobot({"Missing", "Hangar"}, true);
    // There is no fallback to the second area, although Hangar has a zone.
    EXPECT_THAT(Choose(Lost, 1), ElementsAre(0));
    EXPECT_THAT(DebugMessages(), ElementsAre("Patrol zone not found !"));
}

TEST_F(GameAIPatrolRoutes, AnUneditedWayPointIsChosenOnlyAtARestart)
{
    Spawn<AAIWayPoint>(FVector(100, 0, 0));
    Helper = Spawn<AAIHelper>();
    ABQ_AI* Robot = SpawnRobot({"DEFAULT"}, true);
    Robot->pathIndex = 6;
    // Step 7 is missing, so the restart at step 0 finds the way point and sets pathIndex to 0. The
    // second call misses step 1 and restarts again.
    EXPECT_THAT(Choose(Robot, 2), ElementsAre(1, 1));
    EXPECT_THAT(PathIndices, ElementsAre(0, 0));
}

TEST_F(GameAIPatrolRoutes, TheRecordAtAPositionIsTheFirstCloserThanOneUnit)
{
    SpawnRoute({{"Hangar", 0}, {"Dock", 4}});
    AAIWayPoint* Near = Spawn<AAIWayPoint>(FVector(200.5f, 0, 0));
    Near->area = "Hangar";
    // The way point was added after the coordinator's first scan, so a rescan is needed to put it
    // in the Hangar zone.
    Helper->switchLevelAI();

    EXPECT_EQ(Helper->GetCurrentPatrolPosData(FVector(100.5f, 0, 0)).pos, FVector(100, 0, 0));
    // The distance is exactly 1 here, which is already too far. The miss gives the zero record and
    // logs no debug message, as the last check confirms.
    EXPECT_EQ(Helper->GetCurrentPatrolPosData(FVector(101, 0, 0)).pos, FVector::ZeroVector);
    // Both the Hangar's second way point and the Dock's are within reach; the zone met first wins.
    const FAIWayPointData Found = Helper->GetCurrentPatrolPosData(FVector(200.25f, 0, 0));
    EXPECT_EQ(Found.pos, FVector(200.5f, 0, 0));
    EXPECT_TRUE(Found.area.Equals("Hangar"));
    EXPECT_TRUE(DebugMessages().IsEmpty());
}
} // namespace
