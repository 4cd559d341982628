/*
 * Checks the coordinator's life as a singleton, its lists of squad members and seers, and its scan
 * of the level's way points and cameras. The scan runs when a coordinator starts and again on
 * switchLevelAI, so each test arranges the world before one of these. Squad data reaches the
 * coordinator through AddEntity, EntitySeesPlayer and UpdatePlayerPos, and a rescan does not touch
 * it. The lists hold weak pointers, so a destroyed robot can leave a dead entry behind; the
 * helpers turn the lists into plain arrays for comparison.
 */
#include "game/ai/AIHelper.h"
#include "engine/log/EventLog.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/ScriptCall.h"
#include "game/ai/BQ_AI.h"
#include "game/ai/CameraDetection.h"
#include "tests/game/ai/GameAIWorldTest.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace
{
class GameAICoordinator : public FGameAIWorldTest
{
protected:
    // The area is set after the spawn, so a coordinator that already exists does not know this way
    // point until it scans again.
    AAIWayPoint* SpawnWayPoint(const char* Area, const FVector& Location)
    {
        AAIWayPoint* WayPoint = Spawn<AAIWayPoint>(Location);
        WayPoint->area = Area;
        return WayPoint;
    }
    // Only names the squad; the robot is in no list until a test registers it.
    ABQ_AI* SpawnRobot(const char* Squad)
    {
        ABQ_AI* Robot = Spawn<ABQ_AI>();
        Robot->squad = FName(Squad);
        return Robot;
    }
    // The robots of a list that still exist, in order.
    static TArray<ABQ_AI*> Live(const TArray<TWeakObjectPtr<ABQ_AI>>* List)
    {
        TArray<ABQ_AI*> Robots;
        // A null list, as Find returns for an unknown squad, counts as empty. The conditional
        // yields a temporary copy of the list, which the range-based loop keeps alive until it
        // ends.
        for (const TWeakObjectPtr<ABQ_AI>& Robot : List ? *List : TArray<TWeakObjectPtr<ABQ_AI>>())
        {
            if (Robot.IsValid())
            {
                Robots.Add(Robot.Get());
            }
        }
        return Robots;
    }
    static TArray<ACameraDetection*> Cameras(const AAIHelper& Helper)
    {
        TArray<ACameraDetection*> Cameras;
        for (const TWeakObjectPtr<ACameraDetection>& Camera : Helper.cameras)
        {
            // Dead entries are kept as null, unlike in Live, so a camera that should have been
            // dropped makes the comparison fail.
            Cameras.Add(Camera.Get());
        }
        return Cameras;
    }
    static TArray<FVector> Positions(const TArray<FAIWayPointData>* Zone)
    {
        TArray<FVector> Positions;
        for (const FAIWayPointData& Record : Zone ? *Zone : TArray<FAIWayPointData>())
        {
            Positions.Add(Record.pos);
        }
        return Positions;
    }
};

TEST_F(GameAICoordinator, TheFirstToBeginPlayIsTheSingletonUntilAnyCoordinatorIsDestroyed)
{
    EXPECT_EQ(AAIHelper::GetSingleton(), nullptr);
    SpawnWayPoint("Hangar", FVector(100, 0, 0));
    ACameraDetection* Camera = Spawn<ACameraDetection>(FVector(0, 500, 0));

    AAIHelper* First = Spawn<AAIHelper>();
    EXPECT_EQ(AAIHelper::GetSingleton(), First);
    EXPECT_TRUE(DebugMessages().IsEmpty());

    AAIHelper* Second = Spawn<AAIHelper>();
    EXPECT_EQ(AAIHelper::GetSingleton(), First);
    EXPECT_THAT(DebugMessages(), ElementsAre("Multiple instance AIHelper founded !"));
    // The second one scans into its own containers all the same.
    EXPECT_THAT(Positions(Second->patrolZones.Find("Hangar")), ElementsAre(FVector(100, 0, 0)));
    EXPECT_THAT(Cameras(*Second), ElementsAre(Camera));

    // Second is not the singleton, yet its destruction clears the static pointer. First is still
    // valid but can no longer be reached through GetSingleton.
    DestroyAndCollect(Second);
    EXPECT_TRUE(IsValid(First));
    EXPECT_EQ(AAIHelper::GetSingleton(), nullptr);

    // The pointer is empty again, so the next coordinator to begin play takes it, although First
    // still exists.
    AAIHelper* Third = Spawn<AAIHelper>();
    EXPECT_EQ(AAIHelper::GetSingleton(), Third);
    // Destroy only ends play; the pointer is cleared when the garbage collector destroys the
    // object.
    Third->Destroy();
    EXPECT_EQ(AAIHelper::GetSingleton(), Third) << "a coordinator that ended play is not yet destroyed";
    CollectGarbage();
    EXPECT_EQ(AAIHelper::GetSingleton(), nullptr);
}

TEST_F(GameAICoordinator, StartsEmptyWithItsTickEnabled)
{
    // The world holds no way points or cameras here, so the scan at the start leaves both
    // containers empty.
    const AAIHelper* Helper = Spawn<AAIHelper>();
    EXPECT_TRUE(Helper->IsActorTickEnabled());
    EXPECT_TRUE(Helper->PrimaryActorTick.bCanEverTick);
    EXPECT_EQ(Helper->lastPlayerPos, FVector::ZeroVector);
    EXPECT_TRUE(Helper->squadMembers.IsEmpty());
    EXPECT_TRUE(Helper->squadSeers.IsEmpty());
    EXPECT_TRUE(Helper->searchZones.IsEmpty());
    EXPECT_TRUE(Helper->patrolZones.IsEmpty());
    EXPECT_TRUE(Helper->cameras.IsEmpty());
}

TEST_F(GameAICoordinator, AddEntityListsARobotOnceAndResetsTheZoneOnlyForTheSquadsFirstRobot)
{
    AAIHelper* Helper = Spawn<AAIHelper>();
    ABQ_AI* First = SpawnRobot("Alpha");
    // FName ignores letter case, so this robot joins the same squad as the first.
    ABQ_AI* Second = SpawnRobot("alpha");
    const TArray<FVector> StoredZone = {FVector(1, 2, 3)};

    Helper->searchZones.Add(FName("Alpha"), StoredZone);
    Helper->AddEntity(First);
    EXPECT_TRUE(Helper->searchZones.Find(FName("Alpha"))->IsEmpty());

    // The zone is stored again, so that a reset by either of the next two calls would show.
    Helper->searchZones.Add(FName("Alpha"), StoredZone);
    Helper->AddEntity(First);
    Helper->AddEntity(Second);
    EXPECT_EQ(*Helper->searchZones.Find(FName("Alpha")), StoredZone);
    EXPECT_THAT(Live(Helper->squadMembers.Find(FName("Alpha"))), ElementsAre(First, Second));
    EXPECT_EQ(Helper->squadMembers.Num(), 1);
}

TEST_F(GameAICoordinator, ADestroyedRobotIsDroppedWhenItsListGrows)
{
    AAIHelper* Helper = Spawn<AAIHelper>();
    ABQ_AI* Gone = SpawnRobot("Alpha");
    ABQ_AI* Kept = SpawnRobot("Alpha");
    Helper->AddEntity(Gone);
    Helper->EntitySeesPlayer(Gone);
    // The robot's entries stay in both lists for now, since nothing is removed at the moment of
    // destruction.
    DestroyAndCollect(Gone);
    // A new object may take the freed slot: it is never mistaken for the robot that was there.
    ABQ_AI* Newcomer = SpawnRobot("Alpha");

    Helper->AddEntity(Kept);
    Helper->EntitySeesPlayer(Newcomer);
    // The count looks at the raw list: the dead entry was dropped when the new robot was added, or
    // there would be two.
    EXPECT_EQ(Helper->squadMembers.Find(FName("Alpha"))->Num(), 1);
    EXPECT_THAT(Live(Helper->squadMembers.Find(FName("Alpha"))), ElementsAre(Kept));
    EXPECT_EQ(Helper->squadSeers.Find(FName("Alpha"))->Num(), 1);
    EXPECT_THAT(Live(Helper->squadSeers.Find(FName("Alpha"))), ElementsAre(Newcomer));
}

TEST_F(GameAICoordinator, EntitySeesPlayerNeedsNoRegistrationAndListsARobotOnce)
{
    AAIHelper* Helper = Spawn<AAIHelper>();
    ABQ_AI* Robot = SpawnRobot("Bravo");
    Helper->EntitySeesPlayer(Robot);
    Helper->EntitySeesPlayer(Robot);
    EXPECT_THAT(Live(Helper->squadSeers.Find(FName("Bravo"))), ElementsAre(Robot));
    // Seeing the player fills only the seer list. No member entry or zone appears, and the
    // player's position changes only through UpdatePlayerPos.
    EXPECT_FALSE(Helper->squadMembers.Contains(FName("Bravo")));
    EXPECT_FALSE(Helper->searchZones.Contains(FName("Bravo")));
    EXPECT_EQ(Helper->lastPlayerPos, FVector::ZeroVector);

    Helper->UpdatePlayerPos(FVector(10, 20, 30));
    EXPECT_EQ(Helper->lastPlayerPos, FVector(10, 20, 30));
}

TEST_F(GameAICoordinator, NoRobotChangesNothingAndIsReported)
{
    AAIHelper* Helper = Spawn<AAIHelper>();
    Helper->AddEntity(nullptr);
    Helper->EntitySeesPlayer(nullptr);
    EXPECT_TRUE(Helper->squadMembers.IsEmpty());
    EXPECT_TRUE(Helper->squadSeers.IsEmpty());
    // One error for each call, and no entry under an empty squad name.
    EXPECT_EQ(FEventLog::Get().GetEventsOfKind(FName("Error")).Num(), 2);
}

TEST_F(GameAICoordinator, AreasDifferingInLetterCaseShareTheZoneOfTheFirstSpelling)
{
    SpawnWayPoint("Hangar", FVector(1, 0, 0));
    SpawnWayPoint("Dock", FVector(2, 0, 0));
    SpawnWayPoint("HANGAR", FVector(3, 0, 0));
    SpawnWayPoint("hangar", FVector(4, 0, 0));
    const AAIHelper* Helper = Spawn<AAIHelper>();

    ASSERT_EQ(Helper->patrolZones.Num(), 2);
    // Reached by iteration and not by Find, because the test needs the spelling of the stored key.
    // The zone added first comes first.
    const auto& HangarZone = *Helper->patrolZones.begin();
    EXPECT_TRUE(HangarZone.Key.Equals("Hangar"));
    EXPECT_THAT(Positions(&HangarZone.Value),
                ElementsAre(FVector(1, 0, 0), FVector(3, 0, 0), FVector(4, 0, 0)));
    // The key keeps the first spelling, while each record keeps the one of its own way point.
    EXPECT_TRUE(HangarZone.Value[1].area.Equals("HANGAR"));
    EXPECT_TRUE(HangarZone.Value[2].area.Equals("hangar"));
    EXPECT_EQ(Helper->GetPatrolZonePoints("hANGAR").Num(), 3);
    EXPECT_TRUE(Helper->GetPatrolZonePoints("Nowhere").IsEmpty());
}

TEST_F(GameAICoordinator, SwitchLevelAIRebuildsZonesAndCamerasFromTheWorldAsItNowIs)
{
    AAIWayPoint* Unloaded = SpawnWayPoint("Hangar", FVector(1, 0, 0));
    SpawnWayPoint("Hangar", FVector(2, 0, 0));
    ACameraDetection* OldCamera = Spawn<ACameraDetection>(FVector(0, 100, 0));
    AAIHelper* Helper = Spawn<AAIHelper>();
    ABQ_AI* Robot = SpawnRobot("Alpha");
    Helper->AddEntity(Robot);
    Helper->EntitySeesPlayer(Robot);
    Helper->UpdatePlayerPos(FVector(7, 7, 7));
    Helper->searchZones.Add(FName("Alpha"), {FVector(9, 9, 9)});

    // Collected before the rescan, so that the way point and the camera are really gone from the
    // world.
    DestroyAndCollect(Unloaded);
    DestroyAndCollect(OldCamera);
    SpawnWayPoint("Dock", FVector(3, 0, 0));
    SpawnWayPoint("Hangar", FVector(4, 0, 0));
    ACameraDetection* NewCamera = Spawn<ACameraDetection>(FVector(0, 200, 0));
    Helper->switchLevelAI();

    ASSERT_EQ(Helper->patrolZones.Num(), 2);
    // The zone is built anew: had the scan appended to the old one, the way point at 2 would
    // appear twice and the destroyed one would remain.
    EXPECT_THAT(Positions(Helper->patrolZones.Find("Hangar")),
                ElementsAre(FVector(2, 0, 0), FVector(4, 0, 0)));
    EXPECT_THAT(Positions(Helper->patrolZones.Find("Dock")), ElementsAre(FVector(3, 0, 0)));
    EXPECT_THAT(Cameras(*Helper), ElementsAre(NewCamera));
    // From here on, the checks cover what the rescan must leave alone: members, seers, the search
    // zone and the player's last position.
    EXPECT_THAT(Live(Helper->squadMembers.Find(FName("Alpha"))), ElementsAre(Robot));
    EXPECT_THAT(Live(Helper->squadSeers.Find(FName("Alpha"))), ElementsAre(Robot));
    EXPECT_EQ(*Helper->searchZones.Find(FName("Alpha")), (TArray<FVector>{FVector(9, 9, 9)}));
    EXPECT_EQ(Helper->lastPlayerPos, FVector(7, 7, 7));
}
} // namespace

TEST_F(GameAICoordinator, ContentReachesTheSingletonThroughItsStaticGetter)
{
    // A static function needs no live instance, so script can call it on the class's default
    // object.
    UObject* Defaults = AAIHelper::StaticClass()->GetDefaultObject();
    // A value that is not null and is never dereferenced: only a call that really writes its
    // result can turn it into null.
    AAIHelper* Found = reinterpret_cast<AAIHelper*>(1);
    ASSERT_TRUE(CallFunctionByNameWithResult(Defaults, FName("GetSingleton"), Found));
    EXPECT_EQ(Found, nullptr) << "before any coordinator exists";

    AAIHelper* Coordinator = Spawn<AAIHelper>();
    ASSERT_TRUE(CallFunctionByNameWithResult(Defaults, FName("GetSingleton"), Found));
    EXPECT_EQ(Found, Coordinator);
    const UFunction* Getter = AAIHelper::StaticClass()->FindFunctionByName(FName("GetSingleton"));
    // The flags matter to content: static allows the call without a coordinator at hand, and pure
    // makes it a Blueprint node without execution pins.
    EXPECT_TRUE(EnumHasAllFlags(Getter->GetFunctionFlags(), FUNC_Static | FUNC_BlueprintPure));
}
