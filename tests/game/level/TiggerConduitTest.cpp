/*
 * Checks what a conduit trigger tells the player who leaves its box: "enter" when the player ends
 * up at a greater world X than the trigger, "exit" otherwise. A listener attached to the player
 * collects the words, and the event log is read for the same report. Moving an actor updates its
 * overlaps at once, so these tests need no ticks. The parameterized cases vary the trigger's place
 * and yaw, and the last test covers what must stay silent.
 */
#include "game/level/TiggerConduit.h"

#include "engine/log/EventLog.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/world/BoxComponent.h"
#include "game/ai/BQ_AI.h"
#include "tests/game/level/ConduitSideListener.h"
#include "tests/support/engine/CollisionTestScene.h"
#include "tests/support/game/PlayerTestWorld.h"

#include <gtest/gtest.h>

namespace
{
using Sides = std::vector<std::string>;

// The fixture's trigger box reaches 20 along its own X, 200 along its Y and 100 up and down.
class GameTiggerConduit : public FPlayerWorldTest
{
protected:
    void SetUp() override
    {
        FPlayerWorldTest::SetUp();
        // Made before any player is spawned, as SpawnListenedPlayer attaches it.
        Listener = NewObject<UConduitSideListener>();
    }

    ATiggerConduit* SpawnTrigger(const FTransform& Transform)
    {
        return World->SpawnActor<ATiggerConduit>(
            LoadClass("/Game/Door/BP_TestConduit", ATiggerConduit::StaticClass()), Transform);
    }
    // Listens only once the spawn is over, so what the player is told during the spawn is not
    // recorded.
    ABQ_00Character* SpawnListenedPlayer(const FVector& Location)
    {
        ABQ_00Character* Player = SpawnPlayer(FTransform(Location));
        Listener->Listen(*Player);
        return Player;
    }

    UConduitSideListener* Listener = nullptr;
};

struct FLeaveCase
{
    const char* Name;
    // LeftTo below is added to this location, so a case reads the same wherever its trigger
    // stands.
    FVector TriggerLocation;
    float TriggerYaw;
    // Where the player goes from the trigger's centre, in world axes: out of the box.
    FVector LeftTo;
    const char* Side;
};

// GoogleTest finds this through the namespace of FLeaveCase, so it has to stay beside the type.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const FLeaveCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class GameTiggerConduitSide : public GameTiggerConduit, public ::testing::WithParamInterface<FLeaveCase>
{
};

TEST_P(GameTiggerConduitSide, TellsThePlayerTheSideAlongWorldXWhereItLeft)
{
    const FLeaveCase& Case = GetParam();
    ATiggerConduit* Trigger =
        SpawnTrigger(FTransform(FRotator(0.0f, Case.TriggerYaw, 0.0f), Case.TriggerLocation));
    ASSERT_NE(Trigger, nullptr);
    // Its constructor names no root: the box is taken.
    EXPECT_EQ(Trigger->GetRootComponent(), Trigger->BoxTrigger1);
    EXPECT_TRUE(Trigger->GetActorLocation().Equals(Case.TriggerLocation));
    // The player starts at the trigger's centre, already inside, so the single move that follows
    // is the leaving.
    ABQ_00Character* Player = SpawnListenedPlayer(Case.TriggerLocation);

    Player->SetActorLocation(Case.TriggerLocation + Case.LeftTo);

    // The list must hold exactly one word, so a leave told twice fails as well.
    EXPECT_EQ(Listener->Sides, Sides{Case.Side});
    const TArray<FLogEvent> Reports = FEventLog::Get().GetEventsOfKind(FName("ConduitSide"));
    ASSERT_EQ(Reports.Num(), 1);
    EXPECT_EQ(Reports[0].Text, FString(Case.Side)) << "the report goes into the log";
    EXPECT_EQ(*Reports[0].FindField("Actor"), Trigger->GetName());
    EXPECT_EQ(*Reports[0].FindField("Character"), Player->GetName());
}

const FVector Moved(1000.0f, -300.0f, 50.0f);
// Lifts the player 1000, well past the box's 100, so it can leave while its X stays within the
// box's 20. That makes offsets of 10, 0 and -10 along X testable.
const FVector Above(0.0f, 0.0f, 1000.0f);
// Only world X counts, and equality gives "exit". With the trigger at X 1000, an offset of 10 puts
// the player at 1010, which is "enter", and -10 puts it at 990, which is "exit". At a yaw of 90
// the trigger's forward is world Y, yet (0, 500, 0) leaves X equal and still gives "exit". The box
// then reaches 200 along world X, so those cases move 300 to get out.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameTiggerConduitSide,
    ::testing::Values(
        FLeaveCase{"TenBeyondItsX", FVector::ZeroVector, 0.0f, FVector(10, 0, 0) + Above, "enter"},
        FLeaveCase{"AtItsX", FVector::ZeroVector, 0.0f, Above, "exit"},
        FLeaveCase{"BehindItsX", FVector::ZeroVector, 0.0f, FVector(-10, 0, 0) + Above, "exit"},
        FLeaveCase{"OnThePositiveYSideAtItsX", FVector::ZeroVector, 0.0f, FVector(0, 500, 0), "exit"},
        FLeaveCase{"MovedTriggerTenBeyond", Moved, 0.0f, FVector(10, 0, 0) + Above, "enter"},
        FLeaveCase{"MovedTriggerTenBehind", Moved, 0.0f, FVector(-10, 0, 0) + Above, "exit"},
        FLeaveCase{"RotatedTriggerAlongItsOwnForward", FVector::ZeroVector, 90.0f, FVector(0, 500, 0),
                   "exit"},
        FLeaveCase{"RotatedTriggerBeyondWorldX", FVector::ZeroVector, 90.0f, FVector(300, 0, 0), "enter"},
        FLeaveCase{"MovedAndRotatedTriggerBehind", Moved, 90.0f, FVector(-300, 0, 0), "exit"}),
    [](const ::testing::TestParamInfo<FLeaveCase>& Info) { return Info.param.Name; });

TEST_F(GameTiggerConduit, OnlyThePlayerLeavingIsReported)
{
    ATiggerConduit* Trigger = SpawnTrigger(FTransform::Identity);
    ABQ_00Character* Player = SpawnListenedPlayer(FVector(-1000.0f, 0.0f, 0.0f));
    Player->SetActorLocation(FVector::ZeroVector);
    EXPECT_TRUE(Listener->Sides.empty()) << "entering tells nothing";

    // Robot and ball stand 50 to either side of the player, within the box's 200 along Y.
    ABQ_AI* Robot = World->SpawnActor<ABQ_AI>(ABQ_AI::StaticClass(), FTransform(FVector(0.0f, 50.0f, 0.0f)));
    ACollisionTestSphere* Ball = SpawnCollisionTestSphere(*World, FVector(0.0f, -50.0f, 0.0f), 10.0f);
    // Without a real overlap first, the silence after their moves would prove nothing.
    ASSERT_TRUE(Trigger->BoxTrigger1->IsOverlappingActor(Robot));
    ASSERT_TRUE(Trigger->BoxTrigger1->IsOverlappingActor(Ball));
    Robot->SetActorLocation(FVector(500.0f, 0.0f, 0.0f));
    Ball->SetActorLocation(FVector(500.0f, 0.0f, 0.0f));
    // The handler is called directly here, with one of the two actors missing each time; neither
    // call may report.
    Trigger->ActorEndOverlap(Trigger, nullptr);
    Trigger->ActorEndOverlap(nullptr, Player);
    EXPECT_TRUE(Listener->Sides.empty());
    EXPECT_TRUE(FEventLog::Get().GetEventsOfKind(FName("ConduitSide")).IsEmpty());

    // The player has been inside all along. Its own leave is heard, which shows that the listener
    // was working while the others left.
    Player->SetActorLocation(FVector(500.0f, 0.0f, 0.0f));
    EXPECT_EQ(Listener->Sides, Sides{"enter"});
}
} // namespace
