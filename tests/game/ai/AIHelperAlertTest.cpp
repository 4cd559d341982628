/*
 * Tests how AAIHelper turns sightings of the player into orders for the robots of a squad.
 * SpawnMember gives each robot a known queue of SEEK and CHECK and adds it to the helper. A test
 * then reports who sees or loses the player, runs a frame and compares the queues. Reading a queue
 * empties and refills it, so the robots carry on with the same orders into the next frame.
 */
#include "game/ai/AIHelper.h"
#include "game/ai/BQ_AI.h"
#include "game/ai/BQ_AIController.h"
#include "game/ai/CameraDetection.h"
#include "tests/game/ai/GameAIWorldTest.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// A robot's queue, front first, as "TRACK@x" (with the order's trackPos.X) or the order's type name.
std::vector<std::string> DescribeQueue(ABQ_AIController& Controller)
{
    std::vector<std::string> Orders;
    TArray<FAIOrder> Taken;
    // Only the front order can be read, so the queue is taken apart from the front and each order
    // copied before it is removed.
    while (Controller.HasOrder())
    {
        Taken.Add(Controller.GetCurrentOrder());
        Controller.RemoveCurrentOrder();
    }
    for (const FAIOrder& Order : Taken)
    {
        // Indexed by the value of the order type, so the names must stand in the order of that
        // enum.
        const char* Names[] = {"SEEK", "TRACK", "GOTO", "CHECK"};
        Orders.push_back(Order.type == TRACK ? "TRACK@" + std::to_string(int(Order.trackPos.X))
                                             : Names[Order.type.GetIntValue()]);
        // Puts the order back at the end, with the same flags SpawnMember uses, so the queue ends
        // up in its old order. This waits until the queue is empty; refilling inside the first
        // loop would keep it from ending.
        Controller.GiveOrder(Order, false, false, true);
    }
    return Orders;
}

class GameAISquadAlert : public FGameAIWorldTest
{
protected:
    void SetUp() override
    {
        FGameAIWorldTest::SetUp();
        Helper = Spawn<AAIHelper>();
    }
    // A robot of the squad with its controller, holding a SEEK and a CHECK order.
    ABQ_AI* SpawnMember(const char* Squad, bool bTrackPlayer = true, bool bActivateSearchZone = true)
    {
        ABQ_AI* Robot = Spawn<ABQ_AI>();
        Robot->squad = FName(Squad);
        Robot->trackPlayer = bTrackPlayer;
        Robot->activateSearchZone = bActivateSearchZone;
        ABQ_AIController* Controller = Spawn<ABQ_AIController>();
        Controller->Possess(Robot);
        // A new order is a SEEK by default, so only the second one needs its type set.
        FAIOrder Seek, Check;
        Check.type = CHECK;
        Controller->GiveOrder(Seek, false, false, true);
        Controller->GiveOrder(Check, false, false, true);
        // Added last, when the robot already has its squad, flags, controller and orders.
        Helper->AddEntity(Robot);
        return Robot;
    }
    // Needs a robot possessed by an ABQ_AIController, as the controller is dereferenced unchecked.
    static std::vector<std::string> Queue(const ABQ_AI* Robot)
    {
        return DescribeQueue(*Robot->GetController<ABQ_AIController>());
    }

    AAIHelper* Helper = nullptr;
};

TEST_F(GameAISquadAlert, TheOthersOfASquadWhereARobotSeesThePlayerTrackItAndStopSearching)
{
    ABQ_AI* Seer = SpawnMember("Alpha");
    ABQ_AI* Tracker = SpawnMember("Alpha");
    ABQ_AI* Searcher = SpawnMember("Alpha", false, true);
    ABQ_AI* Loner = SpawnMember("Alpha", true, false);
    ABQ_AI* Bystander = SpawnMember("Bravo");
    Helper->EntitySeesPlayer(Seer);
    Helper->UpdatePlayerPos(FVector(100, 0, 0));

    Tick(0.1f);

    // The two flags act separately. With both set, Tracker loses SEEK and CHECK and gets TRACK.
    // Searcher, without trackPlayer, loses its orders and gets nothing. Loner, without
    // activateSearchZone, keeps its orders behind the new TRACK. Seer and the robot of the other
    // squad are left alone.
    EXPECT_THAT(Queue(Seer), ElementsAre("SEEK", "CHECK")) << "a robot that sees the player itself";
    EXPECT_THAT(Queue(Tracker), ElementsAre("TRACK@100"));
    EXPECT_THAT(Queue(Searcher), ElementsAre());
    EXPECT_THAT(Queue(Loner), ElementsAre("TRACK@100", "SEEK", "CHECK"));
    EXPECT_THAT(Queue(Bystander), ElementsAre("SEEK", "CHECK"));

    // Every frame the first TRACK order follows the player's last known position.
    Helper->UpdatePlayerPos(FVector(250, 0, 0));
    Tick(0.1f);
    // The existing TRACK moved from 100 to 250; no second one was added.
    EXPECT_THAT(Queue(Loner), ElementsAre("TRACK@250", "SEEK", "CHECK"));
    const FAIOrder Track = Tracker->GetController<ABQ_AIController>()->GetCurrentOrder();
    EXPECT_TRUE(Track.deletedWhenPlayerIsSpotted);
    EXPECT_FALSE(Track.suspicious);
    EXPECT_TRUE(Track.seekPos.IsEmpty());
}

// Both squads have a camera but only Alpha has ever had a seer, so that past sighting is what
// makes the difference between them.
TEST_F(GameAISquadAlert, ACameraAlertsASquadThatHasSeenThePlayerOnceWhateverItPerceives)
{
    ABQ_AI* Former = SpawnMember("Alpha");
    ABQ_AI* Other = SpawnMember("Alpha");
    ABQ_AI* Unseen = SpawnMember("Bravo");
    Spawn<ACameraDetection>()->Squad = FName("Alpha");
    Spawn<ACameraDetection>()->Squad = FName("Bravo");
    Helper->switchLevelAI();
    Tick(0.1f);
    EXPECT_THAT(Queue(Other), ElementsAre("SEEK", "CHECK"))
        << "no robot of the squad has seen the player yet";

    Helper->EntitySeesPlayer(Former);
    Helper->EntityLostPlayer(Former);
    // The squad's entry outlives its last seer as an empty list, which tells a squad that once saw
    // the player from one that has not.
    ASSERT_TRUE(Helper->squadSeers.Find(FName("Alpha"))->IsEmpty());
    Tick(0.1f);

    // No test step gave a player position, so the TRACK order points at x = 0.
    EXPECT_THAT(Queue(Other), ElementsAre("TRACK@0"));
    EXPECT_THAT(Queue(Former), ElementsAre("TRACK@0")) << "it no longer sees the player";
    EXPECT_THAT(Queue(Unseen), ElementsAre("SEEK", "CHECK"));
}

// The same sighting and loss as in the camera test, but with no camera: no TRACK order is given.
TEST_F(GameAISquadAlert, ASquadWhoseSeersAllLostThePlayerIsNotAlerted)
{
    ABQ_AI* Former = SpawnMember("Alpha", true, false);
    ABQ_AI* Other = SpawnMember("Alpha", true, false);
    Helper->EntitySeesPlayer(Former);
    Helper->EntityLostPlayer(Former);
    Tick(0.1f);
    EXPECT_THAT(Queue(Other), ElementsAre("SEEK", "CHECK")) << "the zone's SEEK order in place of the first";
    // The queue's text cannot tell the zone's SEEK from the one SpawnMember gave, so the flag on
    // the order itself is checked.
    EXPECT_TRUE(Other->GetController<ABQ_AIController>()->GetCurrentOrder().suspicious);
}

TEST_F(GameAISquadAlert, RobotsWithoutTheRobotsControllerGetNoOrdersAndADestroyedSeerSeesNothing)
{
    ABQ_AI* Seer = SpawnMember("Alpha");
    ABQ_AI* Uncontrolled = Spawn<ABQ_AI>();
    Uncontrolled->squad = FName("Alpha");
    // In the squad and known to the helper but without a controller, so the frame has to pass over
    // it and still reach Other.
    Helper->AddEntity(Uncontrolled);
    ABQ_AI* Other = SpawnMember("Alpha");
    Helper->EntitySeesPlayer(Seer);
    Tick(0.1f);
    EXPECT_EQ(Uncontrolled->GetController(), nullptr);
    EXPECT_THAT(Queue(Other), ElementsAre("TRACK@0"));

    // Empties the queue so that any order found after the next frame must have been given in that
    // frame.
    Other->GetController<ABQ_AIController>()->ClearOrders();
    // The seer goes without EntityLostPlayer being called, so the helper itself has to stop
    // counting it. Seer must not be used after this.
    DestroyAndCollect(Seer);
    Tick(0.1f);
    EXPECT_THAT(Queue(Other), ElementsAre());
}
} // namespace
