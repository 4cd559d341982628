/*
 * Checks how a search zone is laid out on the navigation mesh and how a squad receives one when
 * its last seer loses the player. A zone is a list of points in squares of 10 by 10, the centre
 * square first, and points without mesh near them are left out. The tests build the floor first,
 * then ask for a zone and recover the square centres from the points. Neighbour squares are drawn
 * at random, so tests that compare them seed the stream again before the second run. The
 * lost-player fixture adds robots with queued orders on the same floor.
 */
#include "engine/core/MathUtility.h"
#include "engine/log/EventLog.h"
#include "engine/navigation/NavigationSystemV1.h"
#include "game/ai/AIHelper.h"
#include "game/ai/BQ_AI.h"
#include "game/ai/BQ_AIController.h"
#include "game/ai/SearchZoneLayout.h"
#include "tests/game/ai/GameAIWorldTest.h"
#include "tests/support/engine/NavigationTestScene.h"

#include <gmock/gmock.h>

#include <cmath>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace
{
// The square centres a zone around Centre covers, from the first point of each block of 100 points.
TArray<FVector> SquareCentresOf(const TArray<FVector>& Points, float CentreZ)
{
    // Offsets in a square run from -450 to 450 in steps of 100, so a full square's first point is
    // its corner of lowest X and Y, and adding 450 to both gives the centre. This holds only while
    // no point is missing, since one gap shifts every later block; callers assert the total count
    // first.
    TArray<FVector> Centres;
    for (int32 Index = 0; Index < Points.Num(); Index += 100)
    {
        Centres.Add(FVector(Points[Index].X + 450.0f, Points[Index].Y + 450.0f, CentreZ));
    }
    return Centres;
}

bool IsNear(const FVector& A, const FVector& B)
{
    // Neighbour centres come from cosines and sines in float, so an exact comparison would fail on
    // rounding.
    return A.Equals(B, 1e-2f);
}

// A floor of 6000 a side whose top is at FloorTopZ, with navigation bounds over it; the robot stands on it.
class GameAISearchZoneBuild : public FGameAIWorldTest
{
protected:
    void SetUp() override
    {
        FGameAIWorldTest::SetUp();
        Helper = Spawn<AAIHelper>();
        Robot = Spawn<ABQ_AI>(FVector(0, 0, 100));
        Robot->squad = FName("Alpha");
    }
    void BuildFloor(float FloorTopZ = 0.0f)
    {
        // The box is given by its centre and half sizes: 50 below the top with a half height of 50
        // puts the top face at FloorTopZ.
        SpawnNavigationTestBox(*World, FVector(0, 0, FloorTopZ - 50.0f), FVector(3000, 3000, 50));
        SpawnNavigationTestBounds(*World, FVector(0, 0, FloorTopZ), FVector(3100, 3100, 400));
        // The mesh is built from what stands in the world now, so obstacles must be spawned before
        // BuildFloor is called.
        World->NavigationSystem->Build();
    }
    // Returns the zone's points after checking the order fields that are the same for every zone,
    // even an empty one. The centre's default height of 100 puts the points at Z 0, on the default
    // floor.
    TArray<FVector> Build(int32 NeighbourCount, const FVector& Centre = FVector(0, 0, 100))
    {
        const FAIOrder Order = Helper->BuildSearchZone(Centre, 500.0f, NeighbourCount, Robot, 100.0f);
        EXPECT_EQ(Order.type, SEEK);
        EXPECT_TRUE(Order.deletedWhenPlayerIsSpotted);
        EXPECT_TRUE(Order.suspicious);
        EXPECT_EQ(Order.trackPos, FVector::ZeroVector);
        EXPECT_EQ(Order.stopTime, 0.0f);
        return Order.seekPos;
    }

    AAIHelper* Helper = nullptr;
    ABQ_AI* Robot = nullptr;
};

TEST_F(GameAISearchZoneBuild, TheCentreSquareAloneIsAGridOfRowsOfRisingYThenX)
{
    BuildFloor();
    const TArray<FVector> Points = Build(0);
    ASSERT_EQ(Points.Num(), 100);
    EXPECT_EQ(Points[0], FVector(-450, -450, 0));
    // X rises fastest: index 1 is one step along X, while index 10 starts the next row of Y.
    EXPECT_EQ(Points[1], FVector(-350, -450, 0));
    EXPECT_EQ(Points[9], FVector(450, -450, 0));
    EXPECT_EQ(Points[10], FVector(-450, -350, 0));
    EXPECT_EQ(Points[99], FVector(450, 450, 0));
}

TEST_F(GameAISearchZoneBuild, EightOrMoreNeighboursAreEverySquareFromPlusXTowardsPlusY)
{
    BuildFloor();
    // Neighbours lie 1000 from the centre at multiples of 45 degrees (0.7853982 radians), so a
    // diagonal one is about 707 away on each axis. Its square overlaps its neighbours, yet the
    // points are not merged: nine squares give 900.
    const float Diagonal = std::cos(0.7853982f) * 1000.0f;
    const TArray<FVector> Expected = {FVector(0, 0, 100),
                                      FVector(1000, 0, 100),
                                      FVector(Diagonal, Diagonal, 100),
                                      FVector(0, 1000, 100),
                                      FVector(-Diagonal, Diagonal, 100),
                                      FVector(-1000, 0, 100),
                                      FVector(-Diagonal, -Diagonal, 100),
                                      FVector(0, -1000, 100),
                                      FVector(Diagonal, -Diagonal, 100)};
    // A count of 20 gives the same result as 8, since there are only eight directions.
    for (int32 NeighbourCount : {8, 20})
    {
        const TArray<FVector> Points = Build(NeighbourCount);
        ASSERT_EQ(Points.Num(), 900);
        const TArray<FVector> Centres = SquareCentresOf(Points, 100.0f);
        for (int32 Square = 0; Square < Expected.Num(); ++Square)
        {
            EXPECT_TRUE(IsNear(Centres[Square], Expected[Square]))
                << Square << ": " << *Centres[Square].ToString();
        }
    }
}

TEST_F(GameAISearchZoneBuild, FewerNeighboursAreDifferentOnesInTheOrderTheyAreDrawn)
{
    BuildFloor();
    // A seed whose first draws repeat a direction, which is drawn again.
    const int32 Seed = 3;
    FMath::SRand(Seed);
    TArray<int32> Directions;
    bool bRepeated = false;
    while (Directions.Num() < 4)
    {
        const int32 Direction = GetNeighbourDirectionOfDraw(FMath::Rand());
        // Must run before AddUnique; afterwards the direction would be in the list every time and
        // the flag would prove nothing.
        bRepeated |= Directions.Contains(Direction);
        Directions.AddUnique(Direction);
    }
    ASSERT_TRUE(bRepeated) << "choose a seed whose draws repeat";

    // Rewinds to the same seed, so that BuildSearchZone meets the same draws, the repeated one
    // included, as the loop above.
    FMath::SRand(Seed);
    const TArray<FVector> Points = Build(4);
    ASSERT_EQ(Points.Num(), 500);
    const TArray<FVector> Centres = SquareCentresOf(Points, 100.0f);
    EXPECT_TRUE(IsNear(Centres[0], FVector(0, 0, 100)));
    for (int32 Square = 0; Square < 4; ++Square)
    {
        // Centres[0] is the centre square, so the neighbour drawn as number Square is found at
        // Square + 1.
        const float Angle = float(Directions[Square]) * 0.7853982f;
        EXPECT_TRUE(
            IsNear(Centres[Square + 1], FVector(std::cos(Angle) * 1000.0f, std::sin(Angle) * 1000.0f, 100)))
            << "direction " << Directions[Square];
    }
}

struct FDrawCase
{
    int32 Draw;
    int32 Direction;
};

TEST(GameAISearchZoneDraws, EachDirectionTakesAnEighthOfTheDraws)
{
    // Each direction covers 4096 consecutive draws: 4095 / 4096 is 0 and 4096 / 4096 is 1. The
    // pairs sit on both sides of a boundary, and the highest draw, 32767, still gives 7.
    const FDrawCase Cases[] = {{0, 0},     {4095, 0},  {4096, 1},  {8191, 1},
                               {16384, 4}, {28671, 6}, {28672, 7}, {32767, 7}};
    for (const FDrawCase& Case : Cases)
    {
        EXPECT_EQ(GetNeighbourDirectionOfDraw(Case.Draw), Case.Direction) << Case.Draw;
    }
}

TEST_F(GameAISearchZoneBuild, PointsLie100BelowTheCentreWhereverTheMeshIsWithinTheExtent)
{
    BuildFloor(60.0f);
    const TArray<FVector> Points = Build(0);
    ASSERT_EQ(Points.Num(), 100);
    for (const FVector& Point : Points)
    {
        // The mesh lies about 60 higher, yet the points keep the height of 100 below the centre:
        // the mesh decides whether a point is kept, not its Z.
        EXPECT_EQ(Point.Z, 0.0f);
    }
    EXPECT_TRUE(Build(0, FVector(0, 0, 400)).IsEmpty()) << "the floor lies 240 below the points";
}

TEST_F(GameAISearchZoneBuild, WhereNoAgentCanStandThereIsNoPoint)
{
    // A block of 400 a side and 300 high in the middle of the centre square.
    SpawnNavigationTestBox(*World, FVector(0, 0, 150), FVector(200, 200, 150));
    BuildFloor();
    const TArray<FVector> Points = Build(0);
    // Sixteen grid points, at -150, -50, 50 and 150 on both axes, lie inside the block. The check
    // asks only that at least ten points are gone, which leaves room for how the mesh ends around
    // the block.
    EXPECT_LT(Points.Num(), 100 - 9);
    EXPECT_FALSE(Points.Contains(FVector(50, 50, 0)));
    EXPECT_TRUE(Points.Contains(FVector(-450, -450, 0)));
}

TEST_F(GameAISearchZoneBuild, AWorldWithoutNavigationDataGivesAnEmptyZoneWithOneWarning)
{
    // With neither floor nor bounds in the world, the build produces no navigation data.
    World->NavigationSystem->Build();
    ASSERT_EQ(World->NavigationSystem->GetMainNavData(), nullptr);
    EXPECT_TRUE(Build(4).IsEmpty());
    const TArray<FLogEvent> Warnings = FEventLog::Get().GetEventsOfKind(FName("Warning"));
    // One warning for the whole zone, not one for each of the points it would have tried.
    ASSERT_EQ(Warnings.Num(), 1);
    EXPECT_TRUE(Warnings[0].Text.Contains("no navigation data")) << *Warnings[0].Text;
    EXPECT_TRUE(FEventLog::Get().GetEventsOfKind(FName("Error")).IsEmpty());
}

// EntityLostPlayer on that floor, with robots whose controllers hold a TRACK and a SEEK order.
class GameAILostPlayer : public GameAISearchZoneBuild
{
protected:
    void SetUp() override
    {
        GameAISearchZoneBuild::SetUp();
        BuildFloor();
        // This position becomes the centre of the zone. The furthest points of a neighbour square
        // reach 2450, within the floor's half size of 3000, so the zone keeps all its 500 points.
        Helper->UpdatePlayerPos(FVector(1000, 1000, 100));
    }
    ABQ_AI* SpawnMember(bool bWithController = true)
    {
        ABQ_AI* Member = Spawn<ABQ_AI>(FVector(0, 0, 100));
        Member->squad = FName("Alpha");
        // The squad has to be set first, because AddEntity files the robot under it.
        Helper->AddEntity(Member);
        if (bWithController)
        {
            ABQ_AIController* Controller = Spawn<ABQ_AIController>();
            Controller->Possess(Member);
            FAIOrder Track, OldSeek;
            Track.type = TRACK;
            // Serves as a marker: a zone's order has a stop time of 0, so a 7 found later would
            // mean that the old order was only partly overwritten.
            OldSeek.stopTime = 7.0f;
            Controller->GiveOrder(Track, false, false, true);
            Controller->GiveOrder(OldSeek, false, false, true);
        }
        return Member;
    }
    // Empties the robot's queue and returns its orders, front first. The member must have a
    // controller, and a second call would find nothing.
    static TArray<FAIOrder> TakeQueue(const ABQ_AI& Member)
    {
        ABQ_AIController* Controller = Member.GetController<ABQ_AIController>();
        TArray<FAIOrder> Orders;
        while (Controller->HasOrder())
        {
            Orders.Add(Controller->GetCurrentOrder());
            Controller->RemoveCurrentOrder();
        }
        return Orders;
    }
};

TEST_F(GameAILostPlayer, OnlyTheLastSeerToLoseThePlayerGivesTheSquadAZone)
{
    ABQ_AI* First = SpawnMember();
    ABQ_AI* Second = SpawnMember();
    ABQ_AI* Uncontrolled = SpawnMember(false);
    Helper->EntitySeesPlayer(First);
    Helper->EntitySeesPlayer(Second);

    // One seer remains, so the squad gets no zone yet and the queues stay as they were.
    Helper->EntityLostPlayer(First);
    EXPECT_EQ(Helper->squadSeers.Find(FName("Alpha"))->Num(), 1);
    EXPECT_TRUE(Helper->IsSearchZoneFinished(FName("Alpha")));
    EXPECT_EQ(First->GetController<ABQ_AIController>()->GetCurrentOrder().type, TRACK) << "no order yet";

    FMath::SRand(5);
    Helper->EntityLostPlayer(Second);
    EXPECT_TRUE(Helper->squadSeers.Find(FName("Alpha"))->IsEmpty());
    // The same seed as before the loss makes this direct build draw the same four neighbours, so
    // the two zones can be compared point by point.
    FMath::SRand(5);
    const TArray<FVector> Expected =
        Helper->BuildSearchZone(FVector(1000, 1000, 100), 500.0f, 4, Second, 100.0f).seekPos;
    ASSERT_EQ(Expected.Num(), 500);
    EXPECT_EQ(*Helper->searchZones.Find(FName("Alpha")), Expected);
    EXPECT_TRUE(IsNear(Expected[0], FVector(550, 550, 0))) << "around the player's last known position";

    // Each controlled robot's SEEK order took the zone in place; its TRACK orders are gone.
    for (const ABQ_AI* Member : {First, Second})
    {
        const TArray<FAIOrder> Orders = TakeQueue(*Member);
        ASSERT_EQ(Orders.Num(), 1);
        EXPECT_EQ(Orders[0].type, SEEK);
        EXPECT_EQ(Orders[0].seekPos, Expected);
        EXPECT_TRUE(Orders[0].suspicious);
        EXPECT_EQ(Orders[0].stopTime, 0.0f) << "overwritten whole";
    }
    // A squad member without a controller has no queue to receive the order and is passed over.
    EXPECT_EQ(Uncontrolled->GetController(), nullptr);
}

TEST_F(GameAILostPlayer, ARobotThatDoesNotSeeThePlayerOrNoRobotChangesNothing)
{
    ABQ_AI* Member = SpawnMember();
    Helper->EntityLostPlayer(Member);
    Helper->EntityLostPlayer(nullptr);
    // The call does not even create an empty seer list for the squad. Passing no robot logs no
    // error here, unlike in AddEntity and EntitySeesPlayer.
    EXPECT_FALSE(Helper->squadSeers.Contains(FName("Alpha")));
    EXPECT_TRUE(Helper->IsSearchZoneFinished(FName("Alpha")));
    EXPECT_EQ(TakeQueue(*Member).Num(), 2);
    EXPECT_TRUE(FEventLog::Get().GetEventsOfKind(FName("Error")).IsEmpty());
}

TEST_F(GameAILostPlayer, ALaterLossReplacesWhatIsLeftOfTheZone)
{
    ABQ_AI* Member = SpawnMember();
    Helper->EntitySeesPlayer(Member);
    Helper->EntityLostPlayer(Member);
    Helper->searchZones.Find(FName("Alpha"))->RemoveAt(0, 450);
    // The robot must be a seer again, since losing the player has an effect only for a robot on
    // the seer list.
    Helper->EntitySeesPlayer(Member);
    Helper->UpdatePlayerPos(FVector(-1000, 0, 100));
    Helper->EntityLostPlayer(Member);
    const TArray<FVector>& Zone = *Helper->searchZones.Find(FName("Alpha"));
    // 50 points were left of the first zone; a total of 500 rather than 550 shows that they were
    // replaced, not added to.
    EXPECT_EQ(Zone.Num(), 500);
    EXPECT_TRUE(IsNear(Zone[0], FVector(-1450, -450, 0)));
}
} // namespace
