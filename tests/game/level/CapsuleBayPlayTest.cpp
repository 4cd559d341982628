/*
 * Plays the capsule bay's escape in a loaded map and judges it mainly by what the event log and
 * the audio device recorded. SetUp loads the map and keeps raw pointers to the player's capsule
 * and pawn; a test moves the pawn to set off the next step, ticks 0.05 s at a time and compares
 * the states and events logged so far. The log is cleared before the map loads, so errors raised
 * while loading count too. One test travels, which ends that world, so it ticks the engine and
 * fetches the new world afterwards.
 */
#include "engine/assets/MaterialInterface.h"
#include "engine/audio/AudioComponent.h"
#include "engine/content/ContentRegistry.h"
#include "engine/content/MapLoader.h"
#include "engine/framework/Pawn.h"
#include "engine/framework/PlayerController.h"
#include "engine/log/EventLog.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/world/Engine.h"
#include "engine/world/SkeletalMeshComponent.h"
#include "engine/world/World.h"
#include "game/level/Beacon.h"
#include "game/level/EjectionCapsule.h"
#include "game/level/LevelsManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::IsSupersetOf;

namespace
{
// The project's capsule bay content in a small fixture map: the player's capsule at the origin, one that
// has gone and one after the crash beside it, the bay's level script, and the player far from them.
class GameCapsuleBay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UEngine::Init();
        FEventLog::Get().Clear();
        // Has to be set before LoadMap, which resolves the map's content through this registry.
        Registry.SetFallbackRoot(BQ_CONTENT_DIR, "content");
        FString Error;
        World = LoadMap(Registry, "/Game/Maps/CapsuleBay", Error);
        ASSERT_NE(World, nullptr) << Error;
        Capsule = FindCapsule("PlayerCapsule");
        ASSERT_NE(Capsule, nullptr);
        Player = World->GetFirstPlayerController()->GetPawn();
        ASSERT_NE(Player, nullptr);
    }
    void TearDown() override
    {
        // TearDown also runs after a failed assertion in SetUp, when there may be no world to
        // destroy.
        if (IsValid(World))
        {
            World->DestroyWorld();
        }
        CollectGarbage();
    }

    // Returns null both when no actor has the name and when the actor that has it is no capsule.
    AEjectionCapsule* FindCapsule(const char* Name) const
    {
        for (AActor* Actor : World->GetActors())
        {
            if (Actor->GetName() == Name)
            {
                return Cast<AEjectionCapsule>(Actor);
            }
        }
        return nullptr;
    }
    void PlayFor(float Seconds)
    {
        // The margin of a thousandth absorbs the rounding of the repeated sum, so no extra tick
        // slips in: 1.0 s gives 20 ticks, 20.0 s gives 400.
        for (float Played = 0.0f; Played < Seconds - 1e-3f; Played += 0.05f)
        {
            World->Tick(0.05f);
        }
    }
    // "Kind Text" of every event so far, in order.
    static std::vector<std::string> Events()
    {
        std::vector<std::string> Texts;
        for (const FLogEvent& Event : FEventLog::Get().GetEvents())
        {
            Texts.push_back(std::string(*Event.Kind.ToString()) + " " + std::string(*Event.Text));
        }
        return Texts;
    }
    std::vector<int32> PlayerCapsuleStates() const
    {
        std::vector<int32> States;
        for (const FLogEvent& Event : FEventLog::Get().GetEventsOfKind(FName("CapsuleState")))
        {
            // The bay holds three capsules that share one log, so the events are sorted out by
            // actor name. The field is read unchecked: a "CapsuleState" event has to carry
            // "Actor".
            if (*Event.FindField("Actor") == Capsule->GetName())
            {
                States.push_back(std::stoi(Event.Text.ToStd()));
            }
        }
        return States;
    }

    // A member, so it outlives the world that TearDown destroys.
    FContentRegistry Registry{BQ_TEST_FIXTURES_DIR "/capsule", "tests/fixtures/capsule"};
    // Must name the living world when a test ends, because TearDown destroys whatever it points
    // to.
    UWorld* World = nullptr;
    AEjectionCapsule* Capsule = nullptr;
    APawn* Player = nullptr;
};

TEST_F(GameCapsuleBay, TheBayIsSetUpAndWaitsForThePlayer)
{
    PlayFor(2.0f);
    EXPECT_TRUE(PlayerCapsuleStates().empty());
    EXPECT_EQ(FindCapsule("EjectedCapsule")->Capsule, nullptr);
    const AEjectionCapsule* Crashed = FindCapsule("CrashedCapsule");
    // Asserted, since the material is read through it next; the capsule that has gone has none.
    ASSERT_NE(Crashed->Capsule, nullptr);
    float Emissive = 0.0f;
    ASSERT_TRUE(Crashed->Capsule->GetMaterial(3)->GetScalarParameterValue(FName("Emissive"), Emissive));
    EXPECT_FLOAT_EQ(Emissive, 0.5f) << "the look after the crash";
    int32 Beacons = 0;
    for (const AActor* Actor : World->GetActors())
    {
        Beacons += Actor->IsA<ABeacon>() ? 1 : 0;
    }
    EXPECT_EQ(Beacons, 3);
    EXPECT_TRUE(FEventLog::Get().GetEventsOfKind(FName("Error")).IsEmpty());
}

TEST_F(GameCapsuleBay, ThePlayerEscapesInTheCapsule)
{
    PlayFor(1.0f);
    // Close enough to start the capsule up, but not yet inside it.
    Player->SetActorLocation(FVector(-400, 0, 100));
    PlayFor(10.0f);
    EXPECT_EQ(PlayerCapsuleStates(), (std::vector<int32>{8, 0, 5, 6, 0})) << "started up and opened";
    ASSERT_NE(Capsule->Capsule, nullptr) << "it waits for the player to step in";

    Player->SetActorLocation(Capsule->Capsule->GetComponentLocation());
    PlayFor(20.0f);
    // The log is not cleared in between, so the first five states appear again; stepping in adds
    // 1, 2, 3, 4, 0, 9, 0.
    EXPECT_EQ(PlayerCapsuleStates(), (std::vector<int32>{8, 0, 5, 6, 0, 1, 2, 3, 4, 0, 9, 0}));
    EXPECT_EQ(Capsule->Capsule, nullptr);
    EXPECT_FALSE(Player->InputEnabled()) << "the player was shut in";
    // Checks only that each of these occurred; neither their order nor further events matter.
    EXPECT_THAT(Events(),
                IsSupersetOf({"Sound S_CapsuleShield", "Sound S_CapsuleFan", "Montage AM_CapsuleOpen",
                              "Sound S_CapsuleInit", "Montage AM_CapsuleClose", "Sound S_CapsuleEjection",
                              "CameraShake CS_ShipCapsuleEjection_C", "Emitter PS_CapsuleSmoke"}));
    // A sound may have lost its component by now, so validity is tested before IsPlaying. What
    // must not remain is a component still playing after the escape.
    for (const FPlayedSound& Played : World->GetAudioDevice().GetPlayedSounds())
    {
        EXPECT_FALSE(Played.Component.IsValid() && Played.Component->IsPlaying())
            << *Played.SoundName.ToString();
    }
    EXPECT_TRUE(FEventLog::Get().GetEventsOfKind(FName("Error")).IsEmpty());
}
TEST_F(GameCapsuleBay, WithALevelsManagerTheEscapeEndsInTheNextPersistentLevel)
{
    auto* Manager =
        World->SpawnActorDeferred<ALevelsManager>(ALevelsManager::StaticClass(), FTransform::Identity);
    // Set between the deferred spawn and FinishSpawning, so the manager begins play with the level
    // name in place.
    Manager->NextStreamLevel = FName("CapsuleBay");
    Manager->FinishSpawning(FTransform::Identity);
    // Ticks the engine instead of World, because the travel replaces the world partway through and
    // the old pointer would dangle.
    const auto PlayEngineFor = [](float Seconds)
    {
        for (float Played = 0.0f; Played < Seconds - 1e-3f; Played += 0.05f)
        {
            GEngine->Tick(0.05f);
        }
    };
    Player->SetActorLocation(FVector(-400, 0, 100));
    PlayEngineFor(10.0f);
    Player->SetActorLocation(Capsule->Capsule->GetComponentLocation());
    // A weak pointer can tell that the old world is gone without touching it.
    const TWeakObjectPtr<UWorld> Bay(World);
    PlayEngineFor(20.0f);

    // From here TearDown destroys the world that was travelled to. Capsule and Player still point
    // into the old one and must not be used.
    World = GEngine->GetWorld();
    EXPECT_FALSE(Bay.IsValid()) << "the bay's world has ended";
    const std::vector<std::string> Played = Events();
    // The second search starts at state 9, so a travel logged earlier does not count. Without a
    // state 9 it starts at the end and fails as well.
    const auto Faded = std::find(Played.begin(), Played.end(), "CapsuleState 9");
    EXPECT_NE(std::find(Faded, Played.end(), "Travel /Game/Maps/CapsuleBay"), Played.end())
        << "the next persistent level opens once the sounds have faded";
    EXPECT_TRUE(FEventLog::Get().GetEventsOfKind(FName("Error")).IsEmpty());
}

TEST_F(GameCapsuleBay, TheEscapeEndsQuietlyWhenTheCapsuleGoes)
{
    Player->SetActorLocation(FVector(-400, 0, 100));
    PlayFor(1.0f);
    // Makes sure the capsule is destroyed in the middle of its start-up, not before or after it.
    ASSERT_EQ(PlayerCapsuleStates(), (std::vector<int32>{8}));
    Capsule->Destroy();
    PlayFor(10.0f);
    EXPECT_TRUE(FEventLog::Get().GetEventsOfKind(FName("Error")).IsEmpty());
}

TEST_F(GameCapsuleBay, AScriptWithoutAPlayerCapsuleSaysSo)
{
    Capsule->Destroy();
    FString Error;
    UClass* Script =
        Registry.LoadClass("/Game/BrindleQuarry/CapsuleBay/Blueprints/BP_CapsuleBayScript", nullptr, Error);
    ASSERT_NE(Script, nullptr) << Error;
    // The map's own script began while the capsule still existed. This second one looks for it
    // after it is gone, so the single error expected below bears its name.
    const AActor* Spawned = World->SpawnActor(Script);
    const TArray<FLogEvent> Errors = FEventLog::Get().GetEventsOfKind(FName("Error"));
    ASSERT_EQ(Errors.Num(), 1);
    EXPECT_EQ(Errors[0].Text,
              "CapsuleBayEscape: " + Spawned->GetName() + " finds no player capsule to escape in");
}
} // namespace
