// The robots of the project's content in a small yard (tests/fixtures/robot/Maps/RobotYard): a squad of two
// robots patrolling a way-point path each, south of a wall that hides the player's side of the yard. The yard
// is also played as a level that a persistent map streams in (StreamedYard), as the default map's hall is.

#include "engine/assets/MaterialInstanceDynamic.h"
#include "engine/content/ContentRegistry.h"
#include "engine/content/MapLoader.h"
#include "engine/core/MathUtility.h"
#include "engine/framework/CharacterMovementComponent.h"
#include "engine/log/EventLog.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/world/ActorRange.h"
#include "engine/world/Engine.h"
#include "engine/world/SkeletalMeshComponent.h"
#include "engine/world/World.h"
#include "game/ai/AIHelper.h"
#include "game/ai/BQ_AI.h"
#include "game/ai/BQ_AIController.h"
#include "game/framework/BQ_00Character.h"
#include "game/framework/BQ_00Projectile.h"
#include "tests/support/engine/TemporaryContent.h"
#include "tests/support/game/RobotRecords.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <string>

using ::testing::Contains;
using ::testing::IsSupersetOf;

namespace
{
// 20 frames to the second, so Play(1.0f) is about 20 ticks.
constexpr float FrameSeconds = 0.05f;

// Loads the yard afresh for each test and offers ways to advance it and to read what happened. The
// tests steer the robots by moving the player or giving an order, tick the world, then look at the
// event log and the actors' state. The log and AAIHelper's singleton are shared outside the
// fixture, so events count from the last Clear.
class ContentRobotYard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UEngine::Init();
        FEventLog::Get().Clear();
        // A fixed seed makes the random choices drawn from FMath repeat from run to run.
        FMath::SRand(1);
        // The project's content, with the fixture map beside it.
        for (const char* Directory : {"BrindleQuarry", "Config", "FirstPerson"})
        {
            Content.Link(Directory, FString(BQ_CONTENT_DIR "/") + Directory);
        }
        Content.Link("Maps", BQ_TEST_FIXTURES_DIR "/robot/Maps");
        Registry = std::make_unique<FContentRegistry>(Content.GetRoot());
        FString Error;
        World = LoadMap(*Registry, GetMapPath(), Error);
        ASSERT_NE(World, nullptr) << Error;
        // A yard streamed in arrives in the first frame.
        if (!World->GetStreamingLevels().IsEmpty())
        {
            World->Tick(FrameSeconds);
        }
        // The lookups come after the streaming tick, because in the streamed yard the robots are
        // not in the world before it.
        West = Find<ABQ_AI>("Robot_West");
        East = Find<ABQ_AI>("Robot_East");
        Player = Find<ABQ_00Character>("Player");
        ASSERT_TRUE(West && East && Player);
    }
    // Also runs when SetUp stopped early, hence the check for a world. The world is destroyed
    // before the collection so that its objects can go with it.
    void TearDown() override
    {
        if (World)
        {
            World->DestroyWorld();
        }
        CollectGarbage();
    }

    // A derived fixture overrides this to run the same setup on another map; SetUp is called once
    // the object is fully built, so the override takes effect.
    virtual const char* GetMapPath() const { return "/Game/Maps/RobotYard"; }
    // The name decides first and the cast second: an actor with the right name but another class
    // gives null, as does a name that is not found.
    template <class T> T* Find(const char* Name) const
    {
        for (AActor* Actor : TActorRange<AActor>(World))
        {
            if (Actor->GetName() == Name)
            {
                return Cast<T>(Actor);
            }
        }
        return nullptr;
    }
    // A part frame is played whole: 0.07 seconds gives two ticks, and exactly FrameSeconds gives
    // one.
    void Play(float Seconds)
    {
        for (float Played = 0.0f; Played < Seconds; Played += FrameSeconds)
        {
            World->Tick(FrameSeconds);
        }
    }
    // Plays until the event log shows that event, at most that long; false when it never came.
    bool PlayUntil(const std::string& Event, float MaxSeconds)
    {
        // The log is checked before the first tick, so an event already there returns true without
        // playing. To wait for a new occurrence, clear the log first.
        for (float Played = 0.0f; Played < MaxSeconds && Count(Event) == 0; Played += FrameSeconds)
        {
            World->Tick(FrameSeconds);
        }
        return Count(Event) > 0;
    }
    // "Kind Text" of every event so far.
    static std::vector<std::string> Events()
    {
        std::vector<std::string> Texts;
        for (const FLogEvent& Event : FEventLog::Get().GetEvents())
        {
            Texts.push_back(Event.Kind.ToString().ToStd() + " " + Event.Text.ToStd());
        }
        return Texts;
    }
    // Matches the whole "Kind Text" string, not a part of it.
    static int32 Count(const std::string& Event)
    {
        const std::vector<std::string> All = Events();
        return int32(std::count(All.begin(), All.end(), Event));
    }
    // Refers to the live zone, which shrinks as the robots search, so a caller that wants to
    // compare later must copy it. Find's result is dereferenced unchecked: the zone Alpha has to
    // exist by now.
    const TArray<FVector>& Zone() const
    {
        return *AAIHelper::GetSingleton()->searchZones.Find(FName("Alpha"));
    }
    // The player steps into the robot's sight, 500 units in front of it.
    void ShowPlayerTo(const ABQ_AI& Robot)
    {
        // The offset follows the robot's facing at this moment. Its height is replaced by a fixed
        // 100, which keeps the player level whatever the robot's own height.
        const FVector Front = Robot.GetActorLocation() + Robot.GetActorForwardVector() * 500.0f;
        Player->SetActorLocation(FVector(Front.X, Front.Y, 100.0f));
    }
    // Behind the wall, then out of the yard, far from every robot.
    void HidePlayer()
    {
        Player->SetActorLocation(FVector(-1000, 1200, 100));
        // One frame is played behind the wall; without it the first position would be overwritten
        // before any robot could look. The second position takes effect with the caller's next
        // tick.
        Play(FrameSeconds);
        Player->SetActorLocation(FVector(0, 6000, 100));
    }

    // Declared before the registry and so destroyed after it, which keeps the files in place for
    // as long as the registry lives.
    FTemporaryContent Content;
    std::unique_ptr<FContentRegistry> Registry;
    UWorld* World = nullptr;
    ABQ_AI* West = nullptr;
    ABQ_AI* East = nullptr;
    ABQ_00Character* Player = nullptr;
};

TEST_F(ContentRobotYard, TheRobotBlueprintCarriesWhatTheRobotNeeds)
{
    const USkeletalMeshComponent* Mesh = West->GetMesh();
    EXPECT_TRUE(Mesh->DoesSocketExist(FName("PerceptionSocket")));
    EXPECT_TRUE(Mesh->DoesSocketExist(FName("Weapon_Socket")));
    const UMaterialInstanceDynamic* Body = West->GetBodyMaterial();
    ASSERT_NE(Body, nullptr);
    // The values read here are not compared; the calls returning true is what shows that the
    // material has these parameters.
    float Scalar = 0.0f;
    FLinearColor Color;
    EXPECT_TRUE(Body->GetScalarParameterValue(FName("EmissiveIntensity"), Scalar));
    EXPECT_TRUE(Body->GetScalarParameterValue(FName("FadeInElectric"), Scalar));
    EXPECT_TRUE(Body->GetVectorParameterValue(FName("EmissiveColor"), Color));
    EXPECT_TRUE(West->ProjectileClass && West->FireSound && West->FireAM && West->deathAnim);
    EXPECT_NE(West->colorStateDefault, West->colorStateSuspicious);
    EXPECT_NE(West->colorStateSuspicious, West->colorStateAttack);
    // The weapon fires from outside the robot's own capsule.
    EXPECT_GT(FVector::Dist2D(Mesh->GetSocketLocation(FName("Weapon_Socket")), West->GetActorLocation()),
              40.0f);
    FVector Eye;
    FRotator Facing;
    West->GetActorEyesViewPoint(Eye, Facing);
    EXPECT_TRUE(Eye.Equals(Mesh->GetSocketLocation(FName("PerceptionSocket")), 1e-3f))
        << "it looks from the socket";
}

TEST_F(ContentRobotYard, RobotsPatrolTheirWayPointsInPathOrder)
{
    const FVector WestStart = West->GetActorLocation();
    // Time enough to walk to a way-point, look around and move on, about 240 ticks.
    Play(12.0f);
    EXPECT_GT(FVector::Dist2D(West->GetActorLocation(), WestStart), 100.0f);
    EXPECT_THAT(Events(),
                IsSupersetOf({"AI Robot_West: state Patrol_Default", "AI Robot_West: state Idle_LookAround",
                              "AI Robot_East: state Patrol_Default"}));
    // The sum is above 0 as soon as either robot has moved on along its path, so the test does not
    // depend on which one arrives first.
    EXPECT_GT(West->pathIndex + East->pathIndex, 0) << "the path goes on step by step";
    EXPECT_EQ(West->GetBodyMaterial()->K2_GetVectorParameterValue(FName("EmissiveColor")),
              West->colorStateDefault);
    EXPECT_TRUE(AAIHelper::GetSingleton()->squadSeers.IsEmpty()) << "nobody has seen the player";
}

// Plays one whole hunt in order: West sees the player and the order to track reaches East, the
// player vanishes and both get an order to seek, they empty the shared zone, and West returns to
// its patrol. Each stage builds on the one before, so the sightings and searches are asserted
// before going on.
TEST_F(ContentRobotYard, TheSquadTracksThePlayerOneRobotSeesThenSearchesAZoneThatShrinks)
{
    Play(1.0f);
    ShowPlayerTo(*West);
    ASSERT_TRUE(PlayUntil("AI Robot_West: sees the player", 1.0f));
    // Measured at the sighting, before East has had time to react, as the base for the check that
    // it comes more than 300 units closer.
    const float EastToPlayer = FVector::Dist2D(East->GetActorLocation(), Player->GetActorLocation());
    Play(3.0f);
    EXPECT_EQ(West->currentState, RobotAI_State::Attack);
    EXPECT_THAT(Events(), Contains("AI Robot_East: order TRACK"));
    EXPECT_EQ(East->currentState, RobotAI_State::Attack);
    EXPECT_LT(FVector::Dist2D(East->GetActorLocation(), Player->GetActorLocation()), EastToPlayer - 300.0f)
        << "the other robot of the squad closes in";
    EXPECT_GT(Count("DebugMessage feu"), 0) << "the robot that sees the player fires at it";

    HidePlayer();
    ASSERT_TRUE(PlayUntil("AI Robot_West: lost the player", 1.0f));
    // Half a second lets the loss of sight turn into orders and a filled search zone.
    Play(0.5f);
    // A copy, not a reference: it has to keep the first count while the zone itself shrinks.
    const TArray<FVector> Fresh = Zone();
    ASSERT_GT(Fresh.Num(), 0);
    EXPECT_THAT(Events(), IsSupersetOf({"AI Robot_West: order SEEK", "AI Robot_East: order SEEK",
                                        "AI Robot_West: state Patrol_Suspicious"}));
    Play(5.0f);
    EXPECT_LT(Zone().Num(), Fresh.Num()) << "the robots search it";
    ASSERT_TRUE(PlayUntil("AI Robot_West: search finished", 40.0f)) << Zone().Num() << " points left";
    ASSERT_TRUE(PlayUntil("AI Robot_East: search finished", 5.0f));
    EXPECT_TRUE(Zone().IsEmpty());
    const std::vector<int32> Left = ReadSearchPointsLeft(Events(), "Robot_West");
    ASSERT_GE(Left.size(), 2u);
    // Sorted from back to front means never rising from front to back: 5, 4, 4, 2 passes and 5, 2,
    // 4 fails. Equal neighbours are allowed, so the next check asks for a real drop overall.
    EXPECT_TRUE(std::is_sorted(Left.rbegin(), Left.rend())) << "as each next point is chosen, fewer are left";
    EXPECT_LT(Left.back(), Left.front());
    Play(1.0f);
    EXPECT_EQ(West->currentState, RobotAI_State::Patrol_Default) << "back on patrol";
}

TEST_F(ContentRobotYard, ARobotShotDownDiesAndFades)
{
    Play(1.0f);
    // Waits for the robot to be walking, since standing still after death proves nothing about one
    // that was idle. The world-time limit ends the loop if it never sets off, and the assertion
    // after it then reports that.
    while (West->GetCharacterMovement()->Velocity.Size() < 100.0f && World->GetTimeSeconds() < 10.0f)
    {
        Play(FrameSeconds);
    }
    ASSERT_GT(West->GetCharacterMovement()->Velocity.Size(), 100.0f) << "shot on its way";
    // Lowered so that the one bullet fired below is enough to kill.
    West->HP = 25;
    FString Error;
    UClass* Bullet = Registry->LoadClass("/Game/BrindleQuarry/Player/Weapon/BP_Bullet",
                                         ABQ_00Projectile::StaticClass(), Error);
    ASSERT_NE(Bullet, nullptr) << Error;
    const FVector Target = West->GetActorLocation();
    // Starts 150 units from the robot on the -X side. Zero rotation faces +X, so the bullet flies
    // straight at it.
    World->SpawnActor<ABQ_00Projectile>(Bullet,
                                        FTransform(FRotator::ZeroRotator, Target - FVector(150, 0, 0)));
    ASSERT_TRUE(PlayUntil("DebugMessage AI Agent has died", 0.5f));
    // Taken after the death event, so that the distance walked before it does not count.
    const FVector Fallen = West->GetActorLocation();
    // Long enough for the fade to have run to 0 and for ticking to be off by the checks below.
    Play(3.5f);
    EXPECT_LT(FVector::Dist2D(West->GetActorLocation(), Fallen), 0.01f)
        << "its logic and its moves stop where it falls";
    EXPECT_EQ(West->GetBodyMaterial()->K2_GetScalarParameterValue(FName("FadeInElectric")), 0.0f);
    EXPECT_FALSE(West->IsActorTickEnabled());
}
// Gives a robot an order to track a place it cannot walk to and checks that it settles there and
// then: one change to the attack state, repeated shots, and no stream of failed moves.
TEST_F(ContentRobotYard, ATrackOrderToAPlaceOffTheNavigationIsFiredAtFromWhereTheRobotStands)
{
    Play(1.0f);
    FAIOrder Track;
    Track.type = TRACK;
    // The same spot HidePlayer uses, far outside the yard.
    Track.trackPos = FVector(0, 6000, 100);
    // Cleared before the order, so that the counts below leave out everything from the first
    // second of patrol.
    FEventLog::Get().Clear();
    West->GetController<ABQ_AIController>()->GiveOrder(Track, true, true, true);
    // The tree takes the order at its tick, after the robot has walked that frame.
    Play(FrameSeconds);
    // Read after the order has been taken, otherwise that last step of patrol would count as
    // movement.
    const FVector Standing = West->GetActorLocation();

    Play(3.0f);

    EXPECT_EQ(Count("AI Robot_West: state Attack"), 1)
        << "it keeps to the order, without trying another branch";
    // Two shots or more show that firing repeats after the cool-down and does not stop at the
    // first.
    EXPECT_GE(Count("DebugMessage feu"), 2) << "at the cool-down";
    EXPECT_LT(FVector::Dist2D(West->GetActorLocation(), Standing), 1.0f);
    int32 WestMoves = 0;
    for (const FLogEvent& Event : FEventLog::Get().GetEventsOfKind(FName("MoveCompleted")))
    {
        // Reads the Pawn field without a check, so a MoveCompleted event has to carry one. Moves
        // of the other robot, which goes on patrolling, are left out.
        WestMoves += *Event.FindField("Pawn") == "Robot_West" ? 1 : 0;
    }
    EXPECT_LE(WestMoves, 1) << "its patrol's move ends, and no move starts and ends frame after frame";
}

// The yard as a level that a persistent map streams in at the start, as the default map's robot hall.
class ContentStreamedRobotYard : public ContentRobotYard
{
protected:
    // This map has streaming levels, so SetUp plays its extra tick before it looks for the robots.
    const char* GetMapPath() const override { return "/Game/Maps/StreamedYard"; }
};

// Checks that arriving late costs a robot nothing: it is in its squad, has a controller and path
// points, and walks its patrol like one placed in the map itself.
TEST_F(ContentStreamedRobotYard, RobotsOfALevelStreamedInJoinTheirSquadAndPatrol)
{
    const TArray<TWeakObjectPtr<ABQ_AI>>* Squad =
        AAIHelper::GetSingleton()->squadMembers.Find(FName("Alpha"));
    ASSERT_NE(Squad, nullptr);
    // Exactly two, so a robot registered twice would fail here as well as one left out.
    EXPECT_EQ(Squad->Num(), 2);
    // The squad holds weak pointers, so the robot behind each is fetched with Get() before it is
    // compared.
    EXPECT_TRUE(Squad->ContainsByPredicate([this](const TWeakObjectPtr<ABQ_AI>& Robot)
                                           { return Robot.Get() == West; }));
    EXPECT_NE(West->GetController<ABQ_AIController>(), nullptr);
    EXPECT_FALSE(West->GetPathPoints().IsEmpty()) << "the coordinator began play before it";
    const FVector WestStart = West->GetActorLocation();
    Play(12.0f);
    EXPECT_GT(FVector::Dist2D(West->GetActorLocation(), WestStart), 100.0f);
}
} // namespace
