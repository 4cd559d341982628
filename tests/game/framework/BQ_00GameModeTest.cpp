/*
 * Checks two jobs of the game mode: handing the player a character already placed in the world,
 * and finding its default classes and the HUD's crosshair when the engine starts. The takeover
 * tests fill a world first and then begin play, after which the controller, the pawn and the live
 * characters show who was possessed and who was destroyed. The finder tests start engines on
 * chosen content, in a child process where recorded errors matter, or one after another in the
 * same process to see that nothing carries over.
 */
#include "game/framework/BQ_00GameMode.h"

#include "engine/assets/Texture2D.h"
#include "engine/framework/PlayerController.h"
#include "engine/framework/PlayerStart.h"
#include "engine/log/EventLog.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/world/Engine.h"
#include "game/framework/BQ_00HUD.h"
#include "tests/support/engine/TemporaryContent.h"
#include "tests/support/game/PlayerTestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

namespace
{
const FTransform StartTransform(FRotator(0.0f, 90.0f, 0.0f), FVector(400.0f, -300.0f, 120.0f));

// A world played with the test game mode (the test player as default pawn), with a player start and the
// characters placed in it beforehand.
class GameGameModeTakeover : public FPlayerWorldTest
{
protected:
    void SetUp() override
    {
        FPlayerWorldTest::SetUp();
        // The base fixture's world gives way to an empty one. The log is cleared after the old
        // world is destroyed, so that a test looking for Destroy events sees only those of its own
        // world.
        World->DestroyWorld();
        FEventLog::Get().Clear();
        World = UWorld::CreateWorld(FName("TakeoverTestWorld"));
    }

    // The order matters: the start, the characters and the game mode class must be in place before
    // BeginPlay, since the takeover happens there. The controller is read only afterwards.
    void Play(int32 PlacedCharacters)
    {
        World->SpawnActor<APlayerStart>(APlayerStart::StaticClass(), StartTransform);
        for (int32 Index = 0; Index < PlacedCharacters; ++Index)
        {
            // Placements differ from the start in position, rotation and scale, so a takeover
            // shows in each of them. Index 0 stands at x -1000 with yaw 0, index 1 at x -1200 with
            // yaw 10.
            const FTransform Placement(FRotator(0.0f, 10.0f * Index, 0.0f),
                                       FVector(-1000.0f - 200.0f * Index, 0.0f, 100.0f), FVector(1.5f));
            Placed.Add(World->SpawnActor<ABQ_00Character>(GetTestPlayerClass(), Placement));
        }
        World->SetGameModeClass(
            LoadClass("/Game/GameModes/BP_TestQuarryGameMode", ABQ_00GameMode::StaticClass()));
        World->BeginPlay();
        Player = World->GetFirstPlayerController();
        ASSERT_NE(Player, nullptr);
    }

    int32 CountLiveCharacters() const
    {
        int32 Count = 0;
        for (const AActor* Actor : World->GetActors())
        {
            // A destroyed actor can still be in the world's list while it waits for removal, so
            // those pending kill are not counted.
            Count += Actor->IsA<ABQ_00Character>() && !Actor->IsPendingKillPending() ? 1 : 0;
        }
        return Count;
    }

    // In spawn order, so Placed[0] is the one the takeover is expected to pick.
    TArray<ABQ_00Character*> Placed;
    APlayerController* Player = nullptr;
};

TEST_F(GameGameModeTakeover, WithoutAPlacedCharacterThePlayerKeepsTheSpawnedPawn)
{
    Play(0);

    APawn* Pawn = Player->GetPawn();
    ASSERT_NE(Pawn, nullptr);
    EXPECT_TRUE(Pawn->GetActorLocation().Equals(StartTransform.GetLocation(), 1e-3f));
    EXPECT_EQ(CountLiveCharacters(), 1);
    // With nobody to take over, the spawned pawn must not be destroyed and replaced by another; a
    // live count of 1 alone would not show that.
    EXPECT_TRUE(FEventLog::Get().GetEventsOfKind(FName("Destroy")).IsEmpty());
}

TEST_F(GameGameModeTakeover, ThePlacedCharacterReplacesTheSpawnedPawnWhereItStood)
{
    Play(1);

    // Possession is checked from both ends, as controller and pawn each hold a link to the other.
    EXPECT_EQ(Player->GetPawn(), Placed[0]);
    EXPECT_EQ(Placed[0]->GetController(), Player);
    EXPECT_TRUE(Placed[0]->GetActorLocation().Equals(StartTransform.GetLocation(), 1e-3f));
    EXPECT_TRUE(Placed[0]->GetActorRotation().Equals(StartTransform.Rotator(), 1e-3f));
    // The character was placed at scale 1.5, so 1.0 shows that it takes the scale of the spawned
    // pawn along with its location and rotation.
    EXPECT_TRUE(Placed[0]->GetActorScale3D().Equals(FVector(1.0f), 1e-3f));
    EXPECT_EQ(CountLiveCharacters(), 1) << "the spawned pawn is destroyed";
}

TEST_F(GameGameModeTakeover, OfTwoPlacedCharactersOnlyTheFirstIsTakenOver)
{
    Play(2);

    EXPECT_EQ(Player->GetPawn(), Placed[0]);
    EXPECT_EQ(Placed[1]->GetController(), nullptr);
    // The second character stays where it was placed: -1000 - 200 * 1 = -1200.
    EXPECT_TRUE(Placed[1]->GetActorLocation().Equals(FVector(-1200.0f, 0.0f, 100.0f), 1e-3f));
    // Three characters existed for a moment; the spawned pawn is gone and the two placed ones
    // remain.
    EXPECT_EQ(CountLiveCharacters(), 2);
}

TEST_F(GameGameModeTakeover, ChangePlayerPossessTargetDestroysAnyActorButThePlayersPawn)
{
    Play(2);
    auto* GameMode = static_cast<ABQ_00GameMode*>(World->GetAuthGameMode());
    AActor* Door = World->SpawnActor<AActor>(AActor::StaticClass(), FTransform::Identity);

    // Neither null nor the player's own pawn leads to a destruction.
    GameMode->ChangePlayerPossessTarget(nullptr);
    GameMode->ChangePlayerPossessTarget(Placed[0]);
    EXPECT_FALSE(Placed[0]->IsPendingKillPending());

    // Any other actor goes, whether a character like Placed[1] or a plain actor like Door, and the
    // player keeps its pawn.
    GameMode->ChangePlayerPossessTarget(Placed[1]);
    GameMode->ChangePlayerPossessTarget(Door);
    EXPECT_TRUE(Placed[1]->IsPendingKillPending());
    EXPECT_TRUE(Door->IsPendingKillPending());
    EXPECT_EQ(Player->GetPawn(), Placed[0]);
}

// The finders run at the engine's start, and the errors they record are the first of the process, so each
// case starts an engine of its own in a child process and prints what it recorded.
class GameGameModeFinders : public ::testing::Test
{
protected:
    // In this style the child runs the test program anew instead of continuing from a fork, so its
    // finders have not run yet, whatever earlier tests did.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    // Runs in the child only. It writes to stderr because that is the stream EXPECT_EXIT matches,
    // and it ends the process itself with code 0.
    [[noreturn]] static void StartEngineAndPrintErrors(const FString& ContentRoot)
    {
        UEngine::Init(std::make_unique<FContentRegistry>(ContentRoot));
        for (const FLogEvent& Event : FEventLog::Get().GetEventsOfKind(FName("Error")))
        {
            // The brackets mark where each error begins and ends, so a test can match a whole
            // text, or look for a lone "[" to see whether there was any error.
            std::fprintf(stderr, "[%s]", *Event.Text);
        }
        const auto* GameMode = ABQ_00GameMode::StaticClass()->GetDefaultObject<ABQ_00GameMode>();
        const auto* HUD = ABQ_00HUD::StaticClass()->GetDefaultObject<ABQ_00HUD>();
        std::fprintf(
            stderr, "pawn:%d controller:%d hud:%d crosshair:%d", GameMode->DefaultPawnClass.Get() != nullptr,
            GameMode->PlayerControllerClass.Get() != nullptr,
            GameMode->HUDClass.Get() == ABQ_00HUD::StaticClass(), HUD->GetCrosshairTexture() != nullptr);
        std::exit(0);
    }
};

TEST_F(GameGameModeFinders, MissingAssetsAreReportedWithTheCompletedClassPathAndTheObjectPathAsGiven)
{
    // A class path given without an object name is completed with the asset's name and "_C", while
    // the texture's path is reported unchanged. The line break before each "]" belongs to the
    // recorded text. The HUD is still set, as its class is native and needs no content.
    EXPECT_EXIT(
        StartEngineAndPrintErrors(BQ_TEST_FIXTURES_DIR "/content"), testing::ExitedWithCode(0),
        testing::AllOf(testing::HasSubstr("[CDO Constructor (BQ_00GameMode): Failed to find "
                                          "/Game/BrindleQuarry/Player/Blueprints/PlayerCharacterBlueprint."
                                          "PlayerCharacterBlueprint_C\n]"),
                       testing::HasSubstr("[CDO Constructor (BQ_00GameMode): Failed to find "
                                          "/Game/BrindleQuarry/Player/Controller/BQ_00Controller_BP."
                                          "BQ_00Controller_BP_C\n]"),
                       testing::HasSubstr("[CDO Constructor (BQ_00HUD): Failed to find "
                                          "/Game/FirstPerson/Textures/FirstPersonCrosshair\n]"),
                       testing::HasSubstr("pawn:0 controller:0 hud:1 crosshair:0")));
}
TEST_F(GameGameModeFinders, ThePlayersBlueprintsAndTheCrosshairAreFoundByTheirAssetPaths)
{
    // The child repeats the test body up to the EXPECT_EXIT, so it writes content of its own
    // before its engine starts. Paths below the root correspond to asset paths after "/Game/".
    const FTemporaryContent Content;
    Content.Write("BrindleQuarry/Player/Blueprints/PlayerCharacterBlueprint.json",
                  R"({"Kind": "Blueprint", "ParentClass": "/Script/BQ_00.BQ_00Character"})");
    Content.Write("BrindleQuarry/Player/Controller/BQ_00Controller_BP.json",
                  R"({"Kind": "Blueprint", "ParentClass": "/Script/BQ_00.BQ_00PlayerController"})");
    Content.Write("FirstPerson/Textures/FirstPersonCrosshair.json",
                  R"({"Kind": "Texture", "SizeX": 8, "SizeY": 8})");

    EXPECT_EXIT(StartEngineAndPrintErrors(Content.GetRoot()), testing::ExitedWithCode(0),
                testing::AllOf(testing::Not(testing::HasSubstr("[")),
                               testing::HasSubstr("pawn:1 controller:1 hud:1 crosshair:1")));
}
// The player's Blueprints and the crosshair, as one engine start's content has them: the crosshair's width
// tells the starts apart.
void WritePlayerAssets(const FTemporaryContent& Content, const FString& Folder, int32 CrosshairWidth)
{
    Content.Write(Folder + "/BrindleQuarry/Player/Blueprints/PlayerCharacterBlueprint.json",
                  R"({"Kind": "Blueprint", "ParentClass": "/Script/BQ_00.BQ_00Character"})");
    Content.Write(Folder + "/BrindleQuarry/Player/Controller/BQ_00Controller_BP.json",
                  R"({"Kind": "Blueprint", "ParentClass": "/Script/BQ_00.BQ_00PlayerController"})");
    Content.Write(Folder + "/FirstPerson/Textures/FirstPersonCrosshair.json",
                  FString::Printf(R"({"Kind": "Texture", "SizeX": %d, "SizeY": 8})", CrosshairWidth));
}

// The finders are function-local statics that outlive an engine: a second start in the same process must
// give the game mode and the HUD what that start loaded, never what the first start freed at its shutdown.
TEST(GameGameModeFindersAcrossStarts, EachEngineStartFindsThePlayersClassesAndTheCrosshairInItsOwnContent)
{
    const FTemporaryContent Content;
    WritePlayerAssets(Content, "First", 16);
    WritePlayerAssets(Content, "Second", 32);

    // The widths of 16 and 32 expose a crosshair left over from the first start, as the second
    // round would then not read 32.
    for (const auto& [Folder, Width] : {std::pair{"First", 16}, std::pair{"Second", 32}})
    {
        UEngine::Init(std::make_unique<FContentRegistry>(Content.GetRoot() + "/" + Folder));
        // The registry belongs to the engine just started, so this reference is good only until
        // the Shutdown at the end of the round.
        FContentRegistry& Registry = *GEngine->GetContent();
        FString Error;
        const auto* GameMode = ABQ_00GameMode::StaticClass()->GetDefaultObject<ABQ_00GameMode>();
        // The comparison is by pointer: a class of the same name from the earlier start would not
        // pass.
        EXPECT_EQ(GameMode->DefaultPawnClass.Get(),
                  Registry.LoadClass("/Game/BrindleQuarry/Player/Blueprints/PlayerCharacterBlueprint",
                                     nullptr, Error))
            << Folder;
        EXPECT_EQ(
            GameMode->PlayerControllerClass.Get(),
            Registry.LoadClass("/Game/BrindleQuarry/Player/Controller/BQ_00Controller_BP", nullptr, Error))
            << Folder;
        const UTexture2D* Crosshair =
            ABQ_00HUD::StaticClass()->GetDefaultObject<ABQ_00HUD>()->GetCrosshairTexture();
        ASSERT_NE(Crosshair, nullptr) << Folder;
        EXPECT_EQ(Crosshair->GetSizeX(), Width);
        // A pawn of the class plays: its defaults refer to this start's objects.
        UWorld* World = UWorld::CreateWorld(FName("FinderStartWorld"));
        EXPECT_NE(World->SpawnActor(GameMode->DefaultPawnClass.Get(), nullptr), nullptr);
        // The world goes before the engine, because its pawn is of a class from this engine's
        // content, and the engine is shut down before the next round starts another.
        World->DestroyWorld();
        UEngine::Shutdown();
    }
}
} // namespace
