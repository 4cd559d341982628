/*
 * Exercises level streaming: sub-maps that are loaded, shown, hidden and unloaded by flags on
 * ULevelStreaming objects, which the world acts on as it ticks. A typical test sets a flag, runs
 * one frame and then looks at the outcome from several sides: the level's state, its actors,
 * collision, iteration over actors and the recorded journal. The setters only record a wish, so a
 * check placed before the next tick sees the old state. Loading and showing are separate steps,
 * and a loaded level stays out of play until it is shown.
 */
#include "engine/framework/AIController.h"
#include "engine/framework/GameModeBase.h"
#include "engine/framework/Pawn.h"
#include "engine/log/EventLog.h"
#include "engine/world/ActorRange.h"
#include "engine/world/GameplayStatics.h"
#include "engine/world/Level.h"
#include "tests/engine/streaming/StreamingWorldTest.h"
#include "tests/support/engine/CollisionTestScene.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <iterator>

namespace
{
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using StreamingLevels = FStreamingWorldTest;

// Whether a trace along X through the hall's wall (at X 500) hits it.
bool TraceHitsHallWall(const UWorld& World)
{
    FHitResult Hit;
    return World.LineTraceSingleByChannel(Hit, FVector(0, 0, 0), FVector(1000, 0, 0), ECC_Visibility) &&
           Hit.GetActor() && Hit.GetActor()->GetFName() == FName("HallWall");
}

TArray<AActor*> WorldTestActorsInPlay(const UWorld* World)
{
    TArray<AActor*> Actors;
    // Finds actors of levels in play only, which lets the tests use it as a probe for hidden
    // levels.
    UGameplayStatics::GetAllActorsOfClass(World, AWorldTestActor::StaticClass(), Actors);
    return Actors;
}

TEST_F(StreamingLevels, TheMapListsItsStreamingLevelsWithTheirTransformsAndFlags)
{
    const TArray<ULevelStreaming*>& Levels = World->GetStreamingLevels();
    ASSERT_EQ(Levels.Num(), 5);
    EXPECT_EQ(Levels[0]->GetWorldAssetPackageFName(), FName("/Game/Maps/Streaming/Hall"));
    // This entry has no map file behind it, yet it is listed: a missing sub-map comes to light at
    // its load, not when the map is read.
    EXPECT_EQ(Levels[4]->GetWorldAssetPackageFName(), FName("/Game/Maps/Streaming/NoSuchRoom"));
    EXPECT_FALSE(Levels[0]->ShouldBeLoaded());
    EXPECT_FALSE(Levels[0]->ShouldBeVisible());
    EXPECT_TRUE(Levels[2]->ShouldBeLoaded());
    EXPECT_TRUE(Levels[2]->ShouldBeVisible());
    EXPECT_TRUE(Levels[4]->ShouldBeVisible());
    EXPECT_TRUE(Levels[1]->LevelTransform.Equals(FTransform(FRotator(0, 90, 0), FVector(1000, 0, 0)), 1e-4f));
    for (const ULevelStreaming* Level : Levels)
    {
        EXPECT_EQ(Level->GetOuter(), World) << "the world owns its streaming levels";
        EXPECT_FALSE(Level->IsLevelLoaded()) << "nothing loads while the map starts";
    }
}

// A null Name stands for NAME_None, and a null Expected means that no level may be found.
struct FNameCase
{
    const char* Name;
    const char* Expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by it; without the null
// check, streaming a null char pointer would be undefined behaviour.
void PrintTo(const FNameCase& Case, std::ostream* Out)
{
    *Out << (Case.Name ? Case.Name : "None");
}

class StreamingLevelNames : public FStreamingWorldTest, public ::testing::WithParamInterface<FNameCase>
{
};

TEST_P(StreamingLevelNames, AreTheMapsShortNamesWithoutCaseOrTheirPaths)
{
    const ULevelStreaming* Found =
        World->FindStreamingLevel(GetParam().Name ? FName(GetParam().Name) : NAME_None);
    if (!GetParam().Expected)
    {
        EXPECT_EQ(Found, nullptr);
        return;
    }
    ASSERT_NE(Found, nullptr);
    EXPECT_EQ(Found->GetWorldAssetPackageFName(), FName(GetParam().Expected));
}

// A name matches as a short name or as the full path, in any letter case. Part of a path, a
// numbered variant such as Hall_2 and the None name match nothing.
INSTANTIATE_TEST_SUITE_P(
    Names, StreamingLevelNames,
    ::testing::Values(FNameCase{"Hall", "/Game/Maps/Streaming/Hall"},
                      FNameCase{"hALL", "/Game/Maps/Streaming/Hall"},
                      FNameCase{"/Game/Maps/Streaming/Cellar", "/Game/Maps/Streaming/Cellar"},
                      FNameCase{"/game/maps/streaming/cellar", "/Game/Maps/Streaming/Cellar"},
                      FNameCase{"Streaming/Cellar", nullptr}, FNameCase{"Hall_2", nullptr},
                      FNameCase{"Attic", nullptr}, FNameCase{nullptr, nullptr}));

TEST_F(StreamingLevels, ALoadCompletesInTheFrameAfterTheRequestNeverInsideTheCall)
{
    ULevelStreaming* Hall = Streaming("Hall");
    ULevelStreaming* Cellar = Streaming("Cellar");
    Hall->SetShouldBeLoaded(true);
    EXPECT_FALSE(Hall->IsLevelLoaded());

    AWorldTestActor* Asker = SpawnTestActor(World, "Asker");
    // Asks from within a frame, while actors tick, to set this apart from the request made before
    // the frame.
    Asker->OnTick = [Cellar](AWorldTestActor&) { Cellar->SetShouldBeLoaded(true); };
    Tick();
    EXPECT_TRUE(Hall->IsLevelLoaded()) << "asked before the frame";
    EXPECT_FALSE(Cellar->IsLevelLoaded()) << "asked during the frame";
    Asker->OnTick = nullptr;
    Tick();
    EXPECT_TRUE(Cellar->IsLevelLoaded());
    // Lobby is in the list without being asked for because the map itself marks it as loaded and
    // visible.
    EXPECT_THAT(StreamingStates(),
                ElementsAre("Hall Loaded", "Lobby Loaded", "Lobby Shown", "Cellar Loaded"));
}

TEST_F(StreamingLevels, ALevelLoadedAndVisibleFromTheStartIsInPlayAfterTheFirstFrame)
{
    Tick();
    AWorldTestActor* Lobby = Keeper("Lobby", "LobbyKeeper");
    ASSERT_NE(Lobby, nullptr);
    EXPECT_TRUE(Streaming("Lobby")->IsLevelVisible());
    // Within each phase the component goes first: it is initialized before
    // PostInitializeComponents and begins play before its actor does.
    EXPECT_THAT(JournalOf("LobbyKeeper."),
                ElementsAre("PreInitializeComponents", "Ticker.InitializeComponent",
                            "PostInitializeComponents", "Ticker.BeginPlay", "BeginPlay"));
    EXPECT_EQ(Lobby->GetLevel(), Streaming("Lobby")->GetLoadedLevel());
    EXPECT_EQ(Lobby->GetWorld(), World);
    Tick();
    // Two frames have run: play began in the first, and the tick of the second is the one counted.
    EXPECT_EQ(Lobby->TickCount, 1) << "it ticks from the frame after it began play";
}

TEST_F(StreamingLevels, ALoadedHiddenLevelHoldsItsActorsOutOfPlay)
{
    AWorldTestActor* HallKeeper = LoadKeeper("Hall", "HallKeeper");
    ASSERT_NE(HallKeeper, nullptr);
    Tick();
    EXPECT_EQ(HallKeeper->Target, StreamedActor("Hall", "HallWall"))
        << "references between its actors are set";
    EXPECT_TRUE(HallKeeper->GetActorLocation().Equals(FVector(100, 0, 0)));
    EXPECT_FALSE(HallKeeper->IsActorInitialized());
    EXPECT_FALSE(HallKeeper->HasActorBegunPlay());
    EXPECT_FALSE(HallKeeper->Ticker->IsRegistered());
    EXPECT_EQ(HallKeeper->TickCount, 0);
    EXPECT_FALSE(TraceHitsHallWall(*World));
    EXPECT_FALSE(WorldTestActorsInPlay(World).Contains(HallKeeper));
    // GetLevels lists the levels in play, unlike GetStreamingLevels, which also holds those not
    // loaded.
    EXPECT_FALSE(World->GetLevels().Contains(Streaming("Hall")->GetLoadedLevel()));
}

TEST_F(StreamingLevels, VisibilityAloneLoadsNothing)
{
    Streaming("Hall")->SetShouldBeVisible(true);
    Tick(3);
    EXPECT_FALSE(Streaming("Hall")->IsLevelLoaded());
}

TEST_F(StreamingLevels, ShowingPutsTheActorsIntoPlayAndHidingTakesThemOut)
{
    ULevelStreaming* Hall = Streaming("Hall");
    AWorldTestActor* HallKeeper = LoadKeeper("Hall", "HallKeeper");
    ASSERT_NE(HallKeeper, nullptr);
    // Placed where the wall will appear and never moved, so the overlap must begin and end through
    // showing and hiding alone.
    ACollisionTestSphere* Probe = SpawnCollisionTestSphere(*World, FVector(500, 0, 0), 20.0f);

    Hall->SetShouldBeVisible(true);
    EXPECT_FALSE(Hall->IsLevelVisible()) << "nothing is shown inside the call";
    Tick();
    EXPECT_TRUE(Hall->IsLevelVisible());
    EXPECT_TRUE(TraceHitsHallWall(*World));
    EXPECT_TRUE(Probe->Sphere->IsOverlappingActor(StreamedActor("Hall", "HallWall")));
    EXPECT_TRUE(WorldTestActorsInPlay(World).Contains(HallKeeper));
    EXPECT_EQ(World->GetLevels().Last(), Hall->GetLoadedLevel());
    Tick(2);
    // Two frames have run after the one that showed the level, so that frame itself gave no tick.
    EXPECT_EQ(HallKeeper->TickCount, 2);

    Hall->SetShouldBeVisible(false);
    Tick();
    // Taken after the hiding frame, so the test does not depend on whether that frame still ticked
    // the actor.
    const int32 TicksWhenHidden = HallKeeper->TickCount;
    EXPECT_FALSE(Hall->IsLevelVisible());
    EXPECT_TRUE(Hall->IsLevelLoaded());
    EXPECT_FALSE(TraceHitsHallWall(*World));
    EXPECT_FALSE(Probe->Sphere->IsOverlappingActor(StreamedActor("Hall", "HallWall")));
    EXPECT_FALSE(WorldTestActorsInPlay(World).Contains(HallKeeper));
    Tick(2);
    EXPECT_EQ(HallKeeper->TickCount, TicksWhenHidden) << "a hidden actor does not tick";

    Hall->SetShouldBeVisible(true);
    // The first frame shows the level again and the second ticks the actor, which makes the count
    // go up by one.
    Tick(2);
    EXPECT_EQ(HallKeeper->TickCount, TicksWhenHidden + 1) << "shown again, it keeps its state and ticks on";
    std::vector<std::string> Steps = JournalOf("HallKeeper.");
    // Entries ending in Tick are dropped, as the number of ticks is checked above and only the
    // life-cycle order matters here.
    std::erase_if(Steps, [](const std::string& Step) { return Step.ends_with("Tick"); });
    // Initialization appears once while BeginPlay appears twice: hiding ends play but does not
    // undo the initialization.
    EXPECT_THAT(Steps, ElementsAre("PreInitializeComponents", "Ticker.InitializeComponent",
                                   "PostInitializeComponents", "Ticker.BeginPlay", "BeginPlay",
                                   "Ticker.EndPlay RemovedFromWorld", "EndPlay RemovedFromWorld",
                                   "Ticker.BeginPlay", "BeginPlay"));
}

TEST_F(StreamingLevels, TicksRunLevelByLevelInTheOrderTheLevelsWereShown)
{
    LoadKeeper("Hall", "HallKeeper");
    LoadKeeper("Cellar", "CellarKeeper");
    const auto KeeperTicksOfAFrame = [this]
    {
        WorldTestJournal().clear();
        World->Tick(0.1f);
        std::vector<std::string> Ticks;
        // The suffix picks the keepers' own ticks, not those of their components or of other
        // actors.
        std::ranges::copy_if(WorldTestJournal(), std::back_inserter(Ticks),
                             [](const std::string& Step) { return Step.ends_with("Keeper.Tick"); });
        return Ticks;
    };
    Streaming("Hall")->SetShouldBeVisible(true);
    Tick();
    Streaming("Cellar")->SetShouldBeVisible(true);
    Tick();
    EXPECT_THAT(KeeperTicksOfAFrame(),
                ElementsAre("LobbyKeeper.Tick", "HallKeeper.Tick", "CellarKeeper.Tick"));

    Streaming("Hall")->SetShouldBeVisible(false);
    Tick();
    EXPECT_THAT(KeeperTicksOfAFrame(), ElementsAre("LobbyKeeper.Tick", "CellarKeeper.Tick"));
    // Hiding removed Hall from the order, so showing it puts it behind Cellar, which stayed in.
    Streaming("Hall")->SetShouldBeVisible(true);
    Tick();
    EXPECT_THAT(KeeperTicksOfAFrame(),
                ElementsAre("LobbyKeeper.Tick", "CellarKeeper.Tick", "HallKeeper.Tick"))
        << "shown again, its level comes last";
}

TEST_F(StreamingLevels, APawnThatTheLevelPlacesTakesItsAIControllerAsTheLevelIsShownInPlay)
{
    // Play has begun before the level arrives, so the guard can get its controller only from the
    // showing of its level.
    World->BeginPlay();
    ULevelStreaming* Hall = Streaming("Hall");
    Hall->SetShouldBeLoaded(true);
    Tick();
    const APawn* Guard = Cast<APawn>(StreamedActor("Hall", "HallGuard"));
    ASSERT_NE(Guard, nullptr);
    EXPECT_EQ(Guard->GetController(), nullptr) << "not while the level is hidden";

    Hall->SetShouldBeVisible(true);
    Tick();
    const AAIController* Controller = Guard->GetController<AAIController>();
    ASSERT_NE(Controller, nullptr);
    EXPECT_EQ(Controller->GetPawn(), Guard);

    // Deferred, so that the controller class is set before spawning finishes; the missing
    // controller then cannot be due to a missing class.
    APawn* Spawned = World->SpawnActorDeferred<APawn>(APawn::StaticClass(), FTransform::Identity);
    Spawned->AIControllerClass = AAIController::StaticClass();
    UGameplayStatics::FinishSpawningActor(Spawned, FTransform::Identity);
    EXPECT_EQ(Spawned->GetController(), nullptr) << "what play spawns is not placed";
}

TEST_F(StreamingLevels, AnActorRangeCoversTheLevelsInPlayLevelByLevel)
{
    ACollisionTestBox* Persistent = SpawnCollisionTestBox(*World, FVector(0, 0, -500), FVector(10));
    LoadKeeper("Hall", "HallKeeper");
    // Walks the range anew on each call, so each check sees the levels and actors of that moment.
    const auto Boxes = [this]
    {
        std::vector<AActor*> Found;
        for (ACollisionTestBox* Box : TActorRange<ACollisionTestBox>(World))
        {
            Found.push_back(Box);
        }
        return Found;
    };
    EXPECT_THAT(Boxes(), ElementsAre(Persistent)) << "a hidden level is not in play";

    Streaming("Hall")->SetShouldBeVisible(true);
    Tick();
    EXPECT_THAT(Boxes(), ElementsAre(Persistent, StreamedActor("Hall", "HallWall")));
    // No frame runs after this, so the range must leave out a destroyed actor at once.
    Persistent->Destroy();
    EXPECT_THAT(Boxes(), ElementsAre(StreamedActor("Hall", "HallWall")));
}

TEST_F(StreamingLevels, UnloadingDestroysTheActorsAndALaterLoadBuildsThemAnew)
{
    ULevelStreaming* Hall = Streaming("Hall");
    Hall->SetShouldBeLoaded(true);
    Hall->SetShouldBeVisible(true);
    Tick();
    // Weak pointers, to see the actor and its level go without keeping them alive or reading freed
    // memory.
    const TWeakObjectPtr<AActor> HallKeeper = StreamedActor("Hall", "HallKeeper");
    const TWeakObjectPtr<ULevel> Level = Hall->GetLoadedLevel();
    ASSERT_TRUE(HallKeeper.IsValid());

    // Only the load is withdrawn. The wish for visibility stays set, and the later load relies on
    // it to be shown without asking again.
    Hall->SetShouldBeLoaded(false);
    Tick();
    EXPECT_FALSE(HallKeeper.IsValid());
    EXPECT_FALSE(Level.IsValid());
    EXPECT_FALSE(Hall->IsLevelLoaded());
    EXPECT_FALSE(TraceHitsHallWall(*World));
    EXPECT_THAT(JournalOf("HallKeeper."), ::testing::IsSupersetOf({"EndPlay RemovedFromWorld", "Destroyed"}));

    WorldTestJournal().clear();
    Hall->SetShouldBeLoaded(true);
    Tick();
    AActor* Rebuilt = StreamedActor("Hall", "HallKeeper");
    ASSERT_NE(Rebuilt, nullptr);
    EXPECT_NE(Rebuilt, HallKeeper.Get());
    EXPECT_TRUE(Hall->IsLevelVisible()) << "its visibility was still asked for";
    EXPECT_THAT(JournalOf("HallKeeper."), ::testing::Contains("BeginPlay"));
    // Unloading a shown level hides it first, so Hall Hidden comes before Hall Unloaded although
    // hiding was not asked for.
    EXPECT_THAT(StreamingStates(), ElementsAre("Hall Loaded", "Hall Shown", "Lobby Loaded", "Lobby Shown",
                                               "Hall Hidden", "Hall Unloaded", "Hall Loaded", "Hall Shown"));
}

TEST_F(StreamingLevels, TheLevelTransformPlacesTheContentWhenTheLevelIsFirstShown)
{
    ULevelStreaming* Cellar = Streaming("Cellar");
    AWorldTestActor* CellarKeeper = LoadKeeper("Cellar", "CellarKeeper");
    ASSERT_NE(CellarKeeper, nullptr);
    EXPECT_TRUE(CellarKeeper->GetActorLocation().Equals(FVector(100, 0, 0))) << "not yet shown";

    // Written while the level is loaded and not shown yet, as an offset load does.
    Cellar->LevelTransform = FTransform(FRotator(0, 90, 0), FVector(1000, 0, 50));
    Cellar->SetShouldBeVisible(true);
    Tick();
    // Yaw 90 turns (100, 0, 0) into (0, 100, 0), and adding (1000, 0, 50) gives (1000, 100, 50).
    EXPECT_TRUE(CellarKeeper->GetActorLocation().Equals(FVector(1000, 100, 50), 1e-3f))
        << CellarKeeper->GetActorLocation().ToString();
    EXPECT_NEAR(CellarKeeper->GetActorRotation().Yaw, 90.0f, 1e-3f);

    // Changed while the content is already placed: neither hiding nor showing may move the actors
    // by it.
    Cellar->LevelTransform = FTransform(FVector(0, 0, 5000));
    Cellar->SetShouldBeVisible(false);
    Tick();
    Cellar->SetShouldBeVisible(true);
    Tick();
    EXPECT_TRUE(CellarKeeper->GetActorLocation().Equals(FVector(1000, 100, 50), 1e-3f))
        << "applied once per load: " << CellarKeeper->GetActorLocation().ToString();

    Cellar->SetShouldBeLoaded(false);
    Tick();
    Cellar->SetShouldBeLoaded(true);
    Tick();
    // The actor is looked up again because the reload built a new one, which starts from (100, 0,
    // 0) and is raised by 5000.
    EXPECT_TRUE(Keeper("Cellar", "CellarKeeper")->GetActorLocation().Equals(FVector(100, 0, 5000), 1e-3f))
        << "the next load takes the transform written since";
}

TEST_F(StreamingLevels, ASubMapsGameModeAndStreamingLevelsCountOnlyWhereItIsPersistent)
{
    const AGameModeBase* GameMode = World->GetAuthGameMode();
    Streaming("Hall")->SetShouldBeLoaded(true);
    Streaming("Hall")->SetShouldBeVisible(true);
    Tick(2);
    EXPECT_EQ(World->GetAuthGameMode(), GameMode);
    EXPECT_EQ(World->GetStreamingLevels().Num(), 5);
    EXPECT_FALSE(Streaming("Cellar")->IsLevelLoaded());
}

TEST_F(StreamingLevels, ABrokenSubMapIsReportedWithItsFileAndFieldAndStaysUnloaded)
{
    ULevelStreaming* Broken = Streaming("BrokenRoom");
    ULevelStreaming* Missing = Streaming("NoSuchRoom");
    Broken->SetShouldBeLoaded(true);
    Missing->SetShouldBeLoaded(true);
    // Three frames, so that a failed load tried again in each frame would be reported more than
    // once.
    Tick(3);
    EXPECT_FALSE(Broken->IsLevelLoaded());
    EXPECT_TRUE(Broken->HasLoadFailed());
    EXPECT_FALSE(Missing->IsLevelLoaded());
    EXPECT_TRUE(Streaming("Lobby")->IsLevelVisible()) << "play goes on";

    TArray<FString> Reports;
    for (const FLogEvent& Event : FEventLog::Get().GetEventsOfKind(FName("Error")))
    {
        if (Event.Text.StartsWith("Streaming level"))
        {
            Reports.Add(Event.Text);
        }
    }
    ASSERT_EQ(Reports.Num(), 2) << "each failed load is reported once";
    EXPECT_THAT(Reports[0].ToStd(),
                HasSubstr("BrokenRoom stays unloaded: content/Maps/Streaming/BrokenRoom.json: "
                          "Actors[0].Properties.Target"));
    EXPECT_THAT(Reports[1].ToStd(),
                HasSubstr("NoSuchRoom stays unloaded: content/Maps/Streaming/NoSuchRoom.json: "
                          "no such file"));

    // Withdrawing and asking again within one frame is enough to clear the failure; the file is
    // still bad, so the next frame fails again.
    Broken->SetShouldBeLoaded(false);
    Broken->SetShouldBeLoaded(true);
    EXPECT_FALSE(Broken->HasLoadFailed()) << "asked anew, it is tried again";
    Tick();
    EXPECT_TRUE(Broken->HasLoadFailed());
}

TEST_F(StreamingLevels, TheWorldsEndEndsThePlayOfItsStreamedActorsAndFreesThem)
{
    Streaming("Hall")->SetShouldBeLoaded(true);
    Tick();
    const TWeakObjectPtr<AActor> HiddenKeeper = StreamedActor("Hall", "HallKeeper");
    const TWeakObjectPtr<ULevelStreaming> Lobby = Streaming("Lobby");
    World->DestroyWorld();
    // The world is gone, so the fixture's pointer must not be left dangling.
    World = nullptr;

    // The reason differs from the RemovedFromWorld that hiding or unloading gives.
    EXPECT_THAT(JournalOf("LobbyKeeper."), ::testing::Contains("EndPlay LevelTransition"));
    EXPECT_THAT(JournalOf("HallKeeper."), IsEmpty()) << "a hidden level's actors never began play";
    EXPECT_FALSE(HiddenKeeper.IsValid());
    EXPECT_FALSE(Lobby.IsValid());
}
} // namespace
