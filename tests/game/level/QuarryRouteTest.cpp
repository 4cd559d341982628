/*
 * Loads the quarry maps into a fresh world and plays them in fixed steps, checking which streamed
 * levels are loaded or shown, and how doors and the corridor trigger answer, as the player is put
 * in different places. The fixture holds one world and its player at a time. A test sets the
 * player's location and then ticks, so that movement, overlaps, scripts and streaming get frames
 * in which to react. Errors are read from the process-wide event log, which has to be cleared
 * before the map loads.
 */
#include "engine/content/ContentRegistry.h"
#include "engine/content/MapLoader.h"
#include "engine/framework/CharacterMovementComponent.h"
#include "engine/framework/PlayerController.h"
#include "engine/log/EventLog.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/world/ActorRange.h"
#include "engine/world/BoxComponent.h"
#include "engine/world/Engine.h"
#include "engine/world/LevelStreaming.h"
#include "engine/world/World.h"
#include "game/framework/BQ_00Character.h"
#include "game/level/DoorBehavior.h"
#include "game/level/EjectionCapsule.h"
#include "game/level/TiggerConduit.h"

#include <gtest/gtest.h>

namespace
{
constexpr float Frame = 1.0f / 60.0f;

// The project's default map, a persistent level whose route streams in: the start area, the robot hall and
// the corridor at the start, the capsule bay past the corridor's trigger. Played with a game mode that names
// the project's player classes itself, as the native one finds them once per process.
class GameQuarryRoute : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UEngine::Init();
        // The log outlives a test, so errors left by an earlier one would otherwise be counted
        // here. Clearing before Play keeps the errors of the loading itself.
        FEventLog::Get().Clear();
        Project.SetFallbackRoot(BQ_CONTENT_DIR, "content");
        Play("/Game/Maps/Quarry");
    }
    void TearDown() override
    {
        // World is still null when the first load failed, so there may be nothing to destroy.
        if (IsValid(World))
        {
            World->DestroyWorld();
        }
        CollectGarbage();
    }

    // Replaces the world being played, so pointers that Find gave out earlier belong to the old
    // one. A failed ASSERT leaves only this method; called from SetUp, it also keeps the test body
    // from running.
    void Play(const char* MapPath)
    {
        if (IsValid(World))
        {
            World->DestroyWorld();
        }
        FString Error;
        World = LoadMap(Project, MapPath, Error);
        ASSERT_NE(World, nullptr) << Error;
        Player = Cast<ABQ_00Character>(World->GetFirstPlayerController()->GetPawn());
        ASSERT_NE(Player, nullptr);
    }
    void Tick(int32 Frames = 1)
    {
        for (int32 Index = 0; Index < Frames; ++Index)
        {
            World->Tick(Frame);
        }
    }
    // Stops at the first actor of that name. The result is null both when no actor has the name
    // and when the one found is not a T, so callers check it before use.
    template <class T> T* Find(const char* Name) const
    {
        for (AActor* Actor : TActorRange<AActor>(World))
        {
            if (Actor->GetFName() == FName(Name))
            {
                return Cast<T>(Actor);
            }
        }
        return nullptr;
    }
    ULevelStreaming* Level(const char* Name) const { return World->FindStreamingLevel(FName(Name)); }
    // Long enough for a level asked for to load, be placed and be shown by the corridor's script.
    void TickUntilStreamed() { Tick(15); }
    // Moves the player through the trigger at the corridor's end, from one side of it to the other.
    void CrossTheConduit(float FromX, float ToX)
    {
        const ATiggerConduit* Conduit = Find<ATiggerConduit>("CorridorEndConduit");
        ASSERT_NE(Conduit, nullptr);
        const FVector At = Conduit->GetActorLocation();
        // The stop at the trigger's own X gives the overlap a frame to begin, and the last move
        // ends it. A straight jump from FromX to ToX would never put the player inside the box.
        // Both ends have to lie outside it, and ToX decides which side is reported.
        for (const float X : {FromX, At.X, ToX})
        {
            Player->SetActorLocation(FVector(X, 0.0f, 92.15f));
            Tick();
        }
    }
    // Gives the texts as standard strings, so that a failed comparison prints them. They cover
    // everything since SetUp, including a second Play in the same test.
    std::vector<std::string> Errors() const
    {
        std::vector<std::string> Texts;
        for (const FLogEvent& Event : FEventLog::Get().GetEventsOfKind(FName("Error")))
        {
            Texts.push_back(Event.Text.ToStd());
        }
        return Texts;
    }

    // Each test gets a fixture object of its own and with it a new registry, which lives until
    // after TearDown.
    FContentRegistry Project{BQ_TEST_FIXTURES_DIR "/route", "tests/fixtures/route"};
    UWorld* World = nullptr;
    ABQ_00Character* Player = nullptr;
};

TEST_F(GameQuarryRoute, ThePlayerStandsOnTheStartPadUntilTheStartAreaHasStreamedIn)
{
    EXPECT_EQ(Player->GetFName(), FName("Player")) << "the placed character is taken over";
    Tick();
    ASSERT_TRUE(Player->GetCharacterMovement()->IsMovingOnGround()) << "the first frame finds a floor";
    // The height is taken after the first frame has found the floor, so the loop would notice even
    // a brief drop while the levels stream in.
    const float StandingZ = Player->GetActorLocation().Z;
    for (int32 Index = 0; Index < 30; ++Index)
    {
        Tick();
        // The Tick above was frame 1, so Index 0 is frame 2 and the last one checked is frame 31.
        ASSERT_TRUE(Player->GetCharacterMovement()->IsMovingOnGround()) << "frame " << Index + 2;
        ASSERT_FLOAT_EQ(Player->GetActorLocation().Z, StandingZ) << "frame " << Index + 2;
    }
    for (const char* Name : {"Quarry_Start", "Quarry_RobotHall", "Quarry_Corridor"})
    {
        EXPECT_TRUE(Level(Name)->IsLevelVisible()) << Name;
    }
    // Nothing has crossed the corridor's trigger yet, so the bay must not even be loaded.
    // CrashSite below is in another state: loaded but hidden.
    EXPECT_FALSE(Level("Quarry_CapsuleBay")->IsLevelLoaded());
    EXPECT_TRUE(Level("CrashSite")->IsLevelLoaded()) << "the next persistent level waits";
    EXPECT_FALSE(Level("CrashSite")->IsLevelVisible());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(GameQuarryRoute, TheLockedDoorStaysLockedUntilThePlayerComesUpToIt)
{
    Tick();
    ADoorBehavior* Door = Find<ADoorBehavior>("LockedDoor");
    ASSERT_NE(Door, nullptr);
    EXPECT_TRUE(Door->currentlyLocked);
    EXPECT_EQ(Door->DoorBoxCollider->GetCollisionEnabled(), ECollisionEnabled::NoCollision);
    // 360 frames are six seconds of play with the player left at the start, which shows that time
    // alone does not open the lock.
    Tick(6 * 60);
    EXPECT_EQ(Door->doorState, ADoorBehavior::Idle) << "locked";
    EXPECT_TRUE(Door->currentlyLocked);

    Player->SetActorLocation(Door->GetActorLocation() + FVector(-500.0f, 0.0f, 92.15f));
    // Ten frames, about 0.17 seconds, are enough for the door to notice the player and few enough
    // to find it still in Unlocking.
    Tick(10);
    EXPECT_FALSE(Door->currentlyLocked);
    EXPECT_EQ(Door->doorState, ADoorBehavior::Unlocking);
    EXPECT_TRUE(Find<ADoorBehavior>("SealedDoor")->doorLocked);
}

TEST_F(GameQuarryRoute, PassingTheTriggerStreamsTheBayInAtItsPlaceAndSteppingBackUnloadsIt)
{
    Tick();
    // Ending at the higher X asks for the bay, and ending at the lower X, further down, gives it
    // up.
    CrossTheConduit(10700.0f, 10900.0f);
    TickUntilStreamed();
    ASSERT_TRUE(Level("Quarry_CapsuleBay")->IsLevelVisible());
    const AEjectionCapsule* Capsule = Find<AEjectionCapsule>("PlayerCapsule");
    ASSERT_NE(Capsule, nullptr);
    EXPECT_EQ(Capsule->GetActorLocation(), FVector(12050.0f, 0.0f, 0.0f)) << "past the corridor's end";

    CrossTheConduit(10900.0f, 10700.0f);
    TickUntilStreamed();
    // Asks for loaded rather than visible: a bay that was merely hidden would fail here.
    EXPECT_FALSE(Level("Quarry_CapsuleBay")->IsLevelLoaded());

    CrossTheConduit(10700.0f, 10900.0f);
    TickUntilStreamed();
    ASSERT_TRUE(Level("Quarry_CapsuleBay")->IsLevelVisible()) << "and in again";
    // The capsule is looked up again because the earlier pointer belonged to the level that was
    // unloaded. The same location as before shows that the level's offset is not added up over
    // repeated loads.
    EXPECT_EQ(Find<AEjectionCapsule>("PlayerCapsule")->GetActorLocation(), FVector(12050.0f, 0.0f, 0.0f));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(GameQuarryRoute, ACorridorPlayedWithoutALevelsManagerSaysSoAtTheTrigger)
{
    // The corridor is now the persistent level itself, in place of the map that SetUp loaded.
    Play("/Game/Maps/Quarry_Corridor");
    Tick();
    CrossTheConduit(10700.0f, 10900.0f);
    // Comparing the whole list demands exactly one error, so a second report, or an error from the
    // quarry map loaded first, fails too.
    EXPECT_EQ(Errors(),
              std::vector<std::string>{
                  "CorridorScript: CorridorScript finds no levels manager to stream the capsule bay"});
}
} // namespace
