/*
 * Walks a player through a loaded map and checks how its doors and its trigger react. The fixture
 * replaces the base class's world with the map's and finds the player and both doors in it; the
 * tests then advance time in fixed frames, giving walk input before each tick. Results are read
 * from the doors' fields and materials, the audio device's list of played sounds and the sides the
 * listener has recorded.
 */
#include "engine/assets/MaterialInstanceDynamic.h"
#include "engine/audio/AudioDevice.h"
#include "engine/content/MapLoader.h"
#include "engine/framework/PlayerController.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/ScriptCall.h"
#include "engine/world/BoxComponent.h"
#include "engine/world/StaticMeshComponent.h"
#include "game/level/DoorBehavior.h"
#include "game/level/TiggerConduit.h"
#include "tests/game/level/ConduitSideListener.h"
#include "tests/support/game/PlayerTestWorld.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using Sides = std::vector<std::string>;

// Tick counts read as time with this step: 60 frames are one second, 31 are just over half a
// second.
constexpr float Frame = 1.0f / 60.0f;

// The fixture map: the player starts at X -600 facing +X along a corridor through a door at the origin
// (its box reaches 150 along X to each side, its leaves open in half a second) to a trigger box at X 600; a
// door locked for good stands at Y 1500.
class GameDoorCorridor : public FPlayerWorldTest
{
protected:
    void SetUp() override
    {
        FPlayerWorldTest::SetUp();
        // The base set-up has already made a world, so that one is destroyed before World is
        // pointed at the map's.
        World->DestroyWorld();
        FString Error;
        World = LoadMap(Registry, "/Game/Maps/DoorCorridor", Error);
        ASSERT_NE(World, nullptr) << Error;
        Player = Cast<ABQ_00Character>(World->GetFirstPlayerController()->GetPawn());
        ASSERT_NE(Player, nullptr);
        Door = Find<ADoorBehavior>("Door");
        ShutDoor = Find<ADoorBehavior>("ShutDoor");
        ASSERT_NE(Door, nullptr);
        ASSERT_NE(ShutDoor, nullptr);
        ASSERT_NE(Find<ATiggerConduit>("Conduit"), nullptr);
        Listener = NewObject<UConduitSideListener>();
        Listener->Listen(*Player);
    }

    // Gives null both when no actor has the name and when the first one that has it is of another
    // class; SetUp asserts on the result for that reason.
    template <class T> T* Find(const char* Name) const
    {
        for (AActor* Actor : World->GetActors())
        {
            if (Actor->GetFName() == FName(Name))
            {
                return Cast<T>(Actor);
            }
        }
        return nullptr;
    }
    // Walks forward (Scale 1) or back (-1), as the input does, until Reached or the frames run out; whether
    // it was reached.
    bool Walk(float Scale, const std::function<bool()>& Reached, int32 Frames = 600)
    {
        // Reached is asked before each step, so a condition that already holds moves nobody. The
        // default of 600 frames allows ten seconds.
        for (int32 Index = 0; Index < Frames && !Reached(); ++Index)
        {
            Player->MoveForward(Scale);
            Tick(Frame);
        }
        return Reached();
    }
    float PlayerX() const { return Player->GetActorLocation().X; }
    // The sounds played at the door's place.
    std::vector<std::string> DoorSounds(const ADoorBehavior& Which) const
    {
        std::vector<std::string> Names;
        for (const FPlayedSound& Sound : World->GetAudioDevice().GetPlayedSounds())
        {
            // The doors stand 1500 apart, so place alone separates their sounds. The names stay in
            // the order of play.
            if (Sound.Location.Equals(Which.GetActorLocation()))
            {
                Names.push_back(*Sound.SoundName.ToString());
            }
        }
        return Names;
    }
    void Lock(bool bLocked) { ASSERT_TRUE(CallFunctionByName(Door, FName("LockDoor"), bLocked)); }

    ABQ_00Character* Player = nullptr;
    ADoorBehavior* Door = nullptr;
    ADoorBehavior* ShutDoor = nullptr;
    UConduitSideListener* Listener = nullptr;
};

TEST_F(GameDoorCorridor, ThePlayerWalksThroughTheOpeningDoorWhichClosesBehindAndTheTriggerTellsTheSide)
{
    ASSERT_TRUE(Walk(1.0f, [this] { return Door->charactersInside > 0; }));
    EXPECT_EQ(Door->doorState, ADoorBehavior::Opening);
    EXPECT_EQ(DoorSounds(*Door), Sides{"S_TestDoorOpening"});

    // X 900 lies beyond both the door's box and the trigger at 600, so the closing sound and the
    // first side are due by then.
    ASSERT_TRUE(Walk(1.0f, [this] { return PlayerX() > 900.0f; })) << "the leaves let the player through";
    EXPECT_EQ(Door->charactersInside, 0);
    EXPECT_EQ(DoorSounds(*Door), (Sides{"S_TestDoorOpening", "S_TestDoorClosing"}));
    EXPECT_EQ(Listener->Sides, Sides{"enter"});
    Tick(Frame, 60);
    EXPECT_EQ(Door->doorState, ADoorBehavior::Idle);
    EXPECT_TRUE(Door->Door_0->RelativeLocation.IsNearlyZero()) << "shut behind the player";
    EXPECT_EQ(Door->lightMaterial->K2_GetVectorParameterValue(FName("LightColor")), Door->initialLightColor);
    EXPECT_FALSE(Door->IsActorTickEnabled());

    // Turning back to X 300 crosses the trigger the other way yet stays clear of the door's box,
    // which ends at 150.
    ASSERT_TRUE(Walk(-1.0f, [this] { return PlayerX() < 300.0f; }));
    EXPECT_EQ(Listener->Sides, (Sides{"enter", "exit"}));
    EXPECT_TRUE(DoorSounds(*ShutDoor).empty());
}

TEST_F(GameDoorCorridor, ADoorLockedForGoodStaysShutInFrontOfThePlayer)
{
    Player->SetActorLocation(FVector(-600.0f, 1500.0f, 100.0f));
    // The condition never holds, so the player pushes against the door for all 180 frames, three
    // seconds.
    Walk(
        1.0f, [] { return false; }, 180);

    EXPECT_LT(PlayerX(), -30.0f) << "its leaves block the way";
    EXPECT_EQ(ShutDoor->doorState, ADoorBehavior::Idle);
    EXPECT_EQ(ShutDoor->DoorBoxCollider, nullptr);
    EXPECT_TRUE(DoorSounds(*ShutDoor).empty());
}

TEST_F(GameDoorCorridor, LockingWhileThePlayerStandsInTheDoorwayClosesItThenLocksAndUnlockingOpensItAgain)
{
    ASSERT_TRUE(Walk(1.0f, [this] { return PlayerX() > -120.0f; }));
    // One second outlasts the half-second opening. Idle means leaves at rest, whether open or
    // shut, so the count of characters is checked with it.
    Tick(Frame, 60);
    ASSERT_GT(Door->charactersInside, 0);
    ASSERT_EQ(Door->doorState, ADoorBehavior::Idle) << "fully open";

    Lock(true);
    // Locking empties the count at once, although the player has not left the doorway.
    EXPECT_EQ(Door->charactersInside, 0);
    EXPECT_EQ(Door->doorState, ADoorBehavior::Closing);
    // Closing takes 30 frames, half a second; the extra frame carries the door past the end into
    // the next state.
    Tick(Frame, 31);
    EXPECT_EQ(Door->doorState, ADoorBehavior::Locking);
    Tick(Frame, 241);
    EXPECT_EQ(Door->doorState, ADoorBehavior::Idle);
    EXPECT_FLOAT_EQ(Door->glassMaterial->K2_GetScalarParameterValue(FName("LerpValue_S")), 1.0f);

    Lock(false);
    // Just over two seconds after unlocking, the door has counted the player again without any new
    // step into the box.
    Tick(Frame, 121);
    EXPECT_GT(Door->charactersInside, 0) << "the box's return finds the player inside";
    EXPECT_EQ(Door->doorState, ADoorBehavior::Opening);
    EXPECT_EQ(DoorSounds(*Door).back(), "S_TestDoorOpening");
}
} // namespace
