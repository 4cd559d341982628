/*
 * Checks how a levels manager requests, places, shows and unloads streaming levels, and how it
 * travels to the next persistent level. Requests become latent actions held by the world, and the
 * tests look at those actions before any frame, then tick the world to let them finish. Three
 * pieces of the manager's state run through the tests: latentUUID, which numbers the requests,
 * streamedLevels, the names it holds, and pendingOffsets, the transforms waiting for a load to
 * complete. An offset load calls back to the manager by function name, while plain loads and
 * unloads call nothing. Later tests run the manager without a world, under the engine and from a
 * map.
 */
#include "game/level/LevelsManager.h"

#include "engine/content/ContentRegistry.h"
#include "engine/content/MapLoader.h"
#include "engine/log/EventLog.h"
#include "engine/object/CoreTypeProperties.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/ScriptCall.h"
#include "engine/world/Engine.h"
#include "engine/world/Level.h"
#include "engine/world/LevelStreaming.h"
#include "engine/world/StreamLevelAction.h"
#include "engine/world/World.h"
#include "game/ai/AIHelper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

namespace
{
using ::testing::ElementsAre;

// What a latent stream-level action was made with, told apart from the others by all of it.
struct FActionRecord
{
    bool bLoading = true;
    std::string LevelName;
    bool bMakeVisibleAfterLoad = false;
    int32 Linkage = -1;
    int32 UUID = -1;
    std::string ExecutionFunction;
    bool bCallsTheManager = false;

    // All fields take part, so a wrong linkage or callback fails a test just as a wrong level name
    // does.
    bool operator==(const FActionRecord& Other) const = default;
};

// Used by GoogleTest in failure messages, so a mismatch reads as a sentence and not as bytes.
void PrintTo(const FActionRecord& Record, std::ostream* Out)
{
    *Out << (Record.bLoading ? "load " : "unload ") << Record.LevelName
         << (Record.bMakeVisibleAfterLoad ? " shown" : " hidden") << ", link " << Record.Linkage << ", UUID "
         << Record.UUID << ", " << (Record.ExecutionFunction.empty() ? "None" : Record.ExecutionFunction)
         << (Record.bCallsTheManager ? " on the manager" : " on none");
}

// A plain load has link -1 and no function or target: nothing is called when it completes.
FActionRecord Load(const char* Level, int32 UUID, bool bShown)
{
    return {true, Level, bShown, -1, UUID, "", false};
}

// Takes no visibility argument because an offset load is always made hidden; its link 1, function
// and target make the completion call the manager.
FActionRecord OffsetLoad(const char* Level, int32 UUID)
{
    return {true, Level, false, 1, UUID, "TerminateLevelLatentLoading", true};
}

FActionRecord Unload(const char* Level, int32 UUID)
{
    return {false, Level, false, -1, UUID, "", false};
}

// A world made in code with the streaming levels Corridor, Vault, Annex and NextArea of the fixture content
// (each a sub-map whose first actor is a box, "<Level>Block", 100 units along X; NextArea, which is also
// played as a persistent map, has a squad coordinator as well), and a manager placed in it before play.
class GameLevelsManager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Reflection has to be registered before objects are created, and the log is cleared
        // because it is shared by all tests in the process.
        ProcessRegisteredReflection();
        FEventLog::Get().Clear();
        World = UWorld::CreateWorld(FName("LevelsTestWorld"));
        World->SetContent(&Registry);
        for (const char* Level : {"Corridor", "Vault", "Annex", "NextArea"})
        {
            ULevelStreaming* Streaming = NewObject<ULevelStreaming>(World);
            Streaming->SetWorldAssetByPackageName(FName(FString("/Game/Maps/Levels/") + Level));
            World->AddStreamingLevel(Streaming);
        }
    }
    void TearDown() override
    {
        // A test may have set World to null after the engine took over its destruction, so it is
        // checked before use.
        if (IsValid(World))
        {
            World->DestroyWorld();
        }
        DestroyAllObjects();
    }

    // Placed before play: its components initialise and it begins play with the world.
    ALevelsManager* PlaceManager(TArray<FName> LevelToLoadBeginPlay, FName NextStreamLevel = NAME_None)
    {
        // Spawning is deferred so that the level names are in place before the components are
        // initialised, which is when the start-up loads are made.
        ALevelsManager* Placed =
            World->SpawnActorDeferred<ALevelsManager>(ALevelsManager::StaticClass(), FTransform::Identity);
        Placed->LevelToLoadBeginPlay = std::move(LevelToLoadBeginPlay);
        Placed->NextStreamLevel = NextStreamLevel;
        Placed->FinishSpawning(FTransform::Identity);
        return Placed;
    }
    // A manager in play without start-up levels, and the next level preloading.
    void StartWithManager(FName NextStreamLevel = FName("NextArea"))
    {
        // Afterwards the counter is at 0 and the one action held is the preload with UUID -1, so
        // the first request a test makes gets UUID 0.
        Manager = PlaceManager({}, NextStreamLevel);
        World->BeginPlay();
    }
    // The tests count frames and not seconds: a load takes one frame to appear and its action
    // finishes in the next.
    void Tick(int32 Frames = 1)
    {
        for (int32 Frame = 0; Frame < Frames; ++Frame)
        {
            World->Tick(0.1f);
        }
    }

    ULevelStreaming* Streaming(const char* Level) const { return World->FindStreamingLevel(FName(Level)); }
    AActor* Block(const char* Level) const
    {
        const ULevel* Loaded = Streaming(Level)->GetLoadedLevel();
        // Null while the level is not loaded or has no actors, so callers assert on it before
        // reading a location, or rely on a load they have just checked.
        return Loaded && !Loaded->Actors.IsEmpty() ? Loaded->Actors[0] : nullptr;
    }

    // Actions are kept by target and UUID together: plain loads and unloads are found under a null
    // target, offset loads under the manager. An empty result compares unequal to any record, so a
    // missing action fails a comparison without a separate check.
    std::optional<FActionRecord> HeldAction(UObject* CallbackTarget, int32 UUID) const
    {
        const FStreamLevelAction* Action =
            World->GetLatentActionManager().FindExistingAction<FStreamLevelAction>(CallbackTarget, UUID);
        if (!Action)
        {
            return std::nullopt;
        }
        const FLatentActionInfo& Info = Action->LatentInfo;
        // The last field also asks for a manager that is not null, as a null callback target would
        // otherwise match a manager not yet placed.
        return FActionRecord{Action->bLoading,
                             Action->LevelName.ToString().ToStd(),
                             Action->bMakeVisibleAfterLoad,
                             Info.Linkage,
                             Info.UUID,
                             Info.ExecutionFunction.IsNone() ? "" : Info.ExecutionFunction.ToString().ToStd(),
                             Info.CallbackTarget == Manager && Manager};
    }
    int32 ActionsHeldForNone() const
    {
        return World->GetLatentActionManager().GetNumActionsForObject(nullptr);
    }
    std::vector<std::string> HeldNames() const
    {
        std::vector<std::string> Names;
        for (const auto& [Name, Level] : Manager->streamedLevels)
        {
            // A name can be held without a streaming level behind it, and the suffix makes that
            // visible in the expected lists.
            Names.push_back(Name.ToString().ToStd() + (Level.IsValid() ? "" : " (none)"));
        }
        return Names;
    }

    // The world is given this object's address, so it must outlast the world; TearDown destroys
    // the world while the fixture's members still exist.
    FContentRegistry Registry{BQ_TEST_FIXTURES_DIR "/content"};
    UWorld* World = nullptr;
    ALevelsManager* Manager = nullptr;
};

TEST_F(GameLevelsManager, StartUpLoadsTakeTheUUIDsFromZeroWhenItsComponentsAreInitialised)
{
    Manager = PlaceManager({FName("Corridor"), FName("Vault")}, FName("NextArea"));
    // Stops short of BeginPlay on purpose: the counter can be seen at 2 only here, because
    // beginning play sets it back to 0.
    World->InitializeActorsForPlay();

    EXPECT_EQ(HeldAction(nullptr, 0), Load("Corridor", 0, true));
    EXPECT_EQ(HeldAction(nullptr, 1), Load("Vault", 1, true));
    EXPECT_EQ(Manager->latentUUID, 2);
    EXPECT_THAT(HeldNames(), ElementsAre("Corridor", "Vault"));
    EXPECT_EQ(Manager->streamedLevels.FindRef(FName("Vault")).Get(), Streaming("Vault"));
    EXPECT_FALSE(Streaming("Corridor")->IsLevelLoaded()) << "nothing streams inside the request";

    World->BeginPlay();
    EXPECT_TRUE(Manager->LevelToLoadBeginPlay.IsEmpty());
    EXPECT_EQ(Manager->latentUUID, 0);
    EXPECT_FALSE(Manager->IsActorTickEnabled());
    // The preload's UUID of -1 lies outside the numbers counted up from 0, so it cannot clash with
    // a start-up load or a later request.
    EXPECT_EQ(HeldAction(nullptr, -1), Load("NextArea", -1, false)) << "the next level's preload";
    EXPECT_THAT(HeldNames(), ElementsAre("Corridor", "Vault")) << "the preloaded level is not held";

    Tick();
    EXPECT_TRUE(Streaming("Corridor")->IsLevelVisible());
    EXPECT_TRUE(Streaming("Vault")->IsLevelVisible());
    EXPECT_TRUE(Streaming("NextArea")->IsLevelLoaded());
    EXPECT_FALSE(Streaming("NextArea")->IsLevelVisible());
}

TEST_F(GameLevelsManager, WithoutANextLevelNothingIsPreloaded)
{
    StartWithManager(NAME_None);
    EXPECT_EQ(ActionsHeldForNone(), 0);
}

// The start-up loads hold UUIDs 0 and 1 when beginning play sets the counter back to 0, so the
// first two requests of play meet numbers in use. No frame is run in this test, as the start-up
// actions would then finish and free their numbers.
TEST_F(GameLevelsManager, ARequestOfPlayIsDroppedWhileAStartUpLoadOfItsUUIDIsHeldButTakesTheUUID)
{
    Manager = PlaceManager({FName("Corridor"), FName("Vault")});
    World->BeginPlay();

    Manager->LoadLevel(FName("Annex"), true);
    EXPECT_EQ(Manager->latentUUID, 1);
    EXPECT_EQ(HeldAction(nullptr, 0), Load("Corridor", 0, true)) << "the start-up action stays";
    // A dropped load does not add its name either, so Annex is missing until the third request,
    // with the free UUID 2, goes through.
    EXPECT_THAT(HeldNames(), ElementsAre("Corridor", "Vault"));

    // This unload takes UUID 1, which Vault's load still holds. No action is made, but the name is
    // removed from the held levels all the same.
    Manager->UnLoadLevel(FName("Corridor"));
    EXPECT_EQ(Manager->latentUUID, 2);
    EXPECT_EQ(HeldAction(nullptr, 1), Load("Vault", 1, true));
    EXPECT_TRUE(Streaming("Corridor")->ShouldBeLoaded()) << "no unload was made";
    EXPECT_THAT(HeldNames(), ElementsAre("Vault")) << "but the name is forgotten";

    Manager->LoadLevel(FName("Annex"), false);
    EXPECT_EQ(HeldAction(nullptr, 2), Load("Annex", 2, false));
    EXPECT_THAT(HeldNames(), ElementsAre("Vault", "Annex"));
}

TEST_F(GameLevelsManager, RequestsOfPlayNumberTheirUUIDsInTurn)
{
    StartWithManager();
    Manager->LoadLevel(FName("Corridor"), true);
    Manager->LoadLevelWithOffset(FName("Vault"), FVector(0, 500, 0), FRotator(0, 90, 0), true);
    Manager->UnLoadLevel(FName("Corridor"));

    // The three actions are still held because no frame has run. Loads and unloads share one
    // counter, and the offset load is filed under the manager.
    EXPECT_EQ(HeldAction(nullptr, 0), Load("Corridor", 0, true));
    EXPECT_EQ(HeldAction(Manager, 1), OffsetLoad("Vault", 1));
    EXPECT_EQ(HeldAction(nullptr, 2), Unload("Corridor", 2));
    EXPECT_EQ(Manager->latentUUID, 3);
    EXPECT_THAT(HeldNames(), ElementsAre("Vault"));
    EXPECT_FALSE(Streaming("Vault")->ShouldBeVisible()) << "an offset load always loads hidden";
}

TEST_F(GameLevelsManager, AnOffsetLoadPlacesTheLevelOnceLoadedAndContentThenShowsIt)
{
    StartWithManager();
    Manager->LoadLevelWithOffset(FName("Annex"), FVector(1000, 0, 0), FRotator(0, 90, 0), true);
    // The offset is compared as a whole transform, with a tolerance because the rotation goes
    // through floating-point conversion.
    const FTransform Offset(FRotator(0, 90, 0), FVector(1000, 0, 0));
    EXPECT_TRUE(Manager->pendingOffsets.FindRef(FName("Annex")).Equals(Offset, 1e-4f));

    // Loaded in frame 1; the finished action calls TerminateLevelLatentLoading in frame 2.
    Tick();
    // The level is loaded by now but its action finishes only in the next frame, so the offset is
    // still waiting.
    EXPECT_EQ(Manager->pendingOffsets.Num(), 1);
    Tick();
    EXPECT_TRUE(Manager->pendingOffsets.IsEmpty());
    EXPECT_TRUE(Streaming("Annex")->LevelTransform.Equals(Offset, 1e-4f));
    EXPECT_FALSE(Streaming("Annex")->IsLevelVisible());

    // The manager does not show the level after placing it, although true was passed to the load;
    // the caller has to ask for it.
    Manager->ChangeLevelVisibility(FName("Annex"), true);
    Tick();
    ASSERT_NE(Block("Annex"), nullptr);
    // The box sits at (100, 0, 0) in its own map. A yaw of 90 degrees turns that to (0, 100, 0),
    // and adding (1000, 0, 0) gives (1000, 100, 0).
    EXPECT_TRUE(Block("Annex")->GetActorLocation().Equals(FVector(1000, 100, 0), 1e-3f))
        << Block("Annex")->GetActorLocation().ToString();
}

TEST_F(GameLevelsManager, ASecondOffsetForALevelStillLoadingReplacesTheFirstAndIsAppliedOnce)
{
    StartWithManager();
    Manager->LoadLevelWithOffset(FName("Annex"), FVector(1, 0, 0), FRotator::ZeroRotator, false);
    Manager->LoadLevelWithOffset(FName("Annex"), FVector(2, 0, 0), FRotator::ZeroRotator, false);
    // Pending offsets are kept by level name, so the second replaces the first, while the two load
    // actions stay apart through their UUIDs.
    EXPECT_EQ(Manager->pendingOffsets.Num(), 1);
    EXPECT_TRUE(Manager->pendingOffsets.FindRef(FName("Annex")).GetLocation().Equals(FVector(2, 0, 0)));

    EXPECT_NE(HeldAction(Manager, 0), std::nullopt);
    EXPECT_NE(HeldAction(Manager, 1), std::nullopt);

    // The first completion applies the replacement offset and removes it, so the second has
    // nothing to apply and the offset is not added twice.
    Tick(2);
    EXPECT_TRUE(Manager->pendingOffsets.IsEmpty());
    EXPECT_TRUE(Streaming("Annex")->LevelTransform.GetLocation().Equals(FVector(2, 0, 0)));
    EXPECT_EQ(HeldAction(Manager, 1), std::nullopt) << "the second completion found nothing left";
}

TEST_F(GameLevelsManager, TheFirstOffsetLoadToCompleteAppliesThePendingOffsetsOfAllHeldLevels)
{
    StartWithManager();
    Manager->LoadLevelWithOffset(FName("Corridor"), FVector(0, 100, 0), FRotator::ZeroRotator, false);
    Tick();
    // Requested one frame after Corridor, so the next frame completes Corridor's action while
    // Vault is only being loaded. That completion works through every pending offset of a held
    // level, not just its own.
    Manager->LoadLevelWithOffset(FName("Vault"), FVector(0, 200, 0), FRotator::ZeroRotator, false);
    Tick();
    // Corridor's offset load has completed; Vault's is still loading.
    EXPECT_TRUE(Manager->pendingOffsets.IsEmpty());
    EXPECT_TRUE(Streaming("Corridor")->LevelTransform.GetLocation().Equals(FVector(0, 100, 0)));
    EXPECT_TRUE(Streaming("Vault")->LevelTransform.GetLocation().Equals(FVector(0, 200, 0)));
}

TEST_F(GameLevelsManager, TheCompletionReachesTerminateLevelLatentLoadingByNameAsContentMayToo)
{
    StartWithManager();
    const UFunction* Terminate = Manager->FindFunction(FName("TerminateLevelLatentLoading"));
    ASSERT_NE(Terminate, nullptr);
    // The function is called through reflection by name, which is why content can call it although
    // it is protected.
    EXPECT_TRUE(Terminate->HasAnyFunctionFlags(FUNC_Protected));
    EXPECT_TRUE(Terminate->HasAnyFunctionFlags(FUNC_BlueprintCallable));

    Manager->LoadLevel(FName("Vault"), false);
    // The offset is put in directly and no frame is run, so the call by name is the only thing
    // that can apply it. Being held is enough: Vault need not have finished loading.
    Manager->pendingOffsets.Add(FName("Vault"), FTransform(FVector(0, 0, 30)));
    ASSERT_TRUE(CallFunctionByName(Manager, FName("TerminateLevelLatentLoading")));
    EXPECT_TRUE(Manager->pendingOffsets.IsEmpty());
    EXPECT_TRUE(Streaming("Vault")->LevelTransform.GetLocation().Equals(FVector(0, 0, 30)));
}

TEST_F(GameLevelsManager, ANameWithoutAStreamingLevelIsHeldWithoutOneAndPassedOver)
{
    StartWithManager();
    Manager->LoadLevel(FName("Attic"), true);
    EXPECT_THAT(HeldNames(), ElementsAre("Attic (none)"));
    // With no streaming level behind the name there is nothing to show, and the call must simply
    // pass over it.
    Manager->ChangeLevelVisibility(FName("Attic"), true);
    Manager->LoadLevelWithOffset(FName("Attic"), FVector(5, 0, 0), FRotator::ZeroRotator, false);
    Tick(3);
    // The offset stays waiting because no streaming level exists to receive it.
    EXPECT_EQ(Manager->pendingOffsets.Num(), 1) << "its offset is never applied";

    Manager->UnLoadLevel(FName("Attic"));
    // The two loads took UUIDs 0 and 1, so the unload is the third request and gets 2.
    EXPECT_EQ(HeldAction(nullptr, 2), Unload("Attic", 2)) << "an unload is still made for the name";
    EXPECT_TRUE(Manager->streamedLevels.IsEmpty());
}

TEST_F(GameLevelsManager, APendingOffsetOfALevelUnloadedBeforeItsLoadCompletedStays)
{
    StartWithManager();
    Manager->LoadLevelWithOffset(FName("Annex"), FVector(5, 0, 0), FRotator::ZeroRotator, false);
    // Unloading at once removes Annex from the held levels, and offsets are applied only to those,
    // so the entry stays and the level's transform remains the identity.
    Manager->UnLoadLevel(FName("Annex"));
    Tick(3);
    EXPECT_EQ(Manager->pendingOffsets.Num(), 1);
    EXPECT_TRUE(Streaming("Annex")->LevelTransform.Equals(FTransform::Identity));
    EXPECT_FALSE(Streaming("Annex")->IsLevelLoaded());
}

TEST_F(GameLevelsManager, UnloadAndVisibilityActOnlyOnHeldLevels)
{
    StartWithManager();
    Manager->UnLoadLevel(FName("NextArea"));
    // A name that is not held is turned away before a number is taken, unlike a request dropped
    // because its UUID is in use.
    EXPECT_EQ(Manager->latentUUID, 0) << "the preloaded next level is not held";
    EXPECT_TRUE(Streaming("NextArea")->ShouldBeLoaded());

    Manager->LoadLevel(FName("Corridor"), false);
    // Two frames let the load appear and its action finish before the unload is asked for.
    Tick(2);
    Manager->UnLoadLevel(FName("Corridor"));
    Manager->ChangeLevelVisibility(FName("Corridor"), true);
    // The unload has already removed the name, so the request to show the level finds nothing to
    // act on.
    EXPECT_FALSE(Streaming("Corridor")->ShouldBeVisible());
    Tick(2);
    EXPECT_FALSE(Streaming("Corridor")->IsLevelLoaded());
}

TEST_F(GameLevelsManager, ChangeLevelVisibilityShowsAndHidesAHeldLevel)
{
    StartWithManager();
    Manager->LoadLevel(FName("Corridor"), false);
    Tick();
    Manager->ChangeLevelVisibility(FName("Corridor"), true);
    Tick();
    EXPECT_TRUE(Streaming("Corridor")->IsLevelVisible());
    // The lower-case name finds the same entry, because FName comparison ignores case.
    Manager->ChangeLevelVisibility(FName("corridor"), false);
    Tick();
    EXPECT_FALSE(Streaming("Corridor")->IsLevelVisible());
    EXPECT_TRUE(Streaming("Corridor")->IsLevelLoaded());
}

TEST_F(GameLevelsManager, WithoutAWorldRequestsEndBeforeAnythingIsMadeAndOffsetLoadsStillTakeTheirUUID)
{
    // Created as a bare object with no world around it, so its start-up step and each request must
    // cope with having nowhere to make an action.
    ALevelsManager* Outside = NewObject<ALevelsManager>();
    Outside->LevelToLoadBeginPlay = {FName("Corridor")};
    Outside->PostInitializeComponents();
    Outside->LoadLevel(FName("Corridor"), true);
    EXPECT_EQ(Outside->latentUUID, 0);
    Outside->LoadLevelWithOffset(FName("Corridor"), FVector(1, 0, 0), FRotator::ZeroRotator, false);
    // The plain load left the counter at 0, but the offset load takes its number before it ends,
    // so the counter moves although nothing is held.
    EXPECT_EQ(Outside->latentUUID, 1);
    EXPECT_TRUE(Outside->streamedLevels.IsEmpty());
    EXPECT_TRUE(Outside->pendingOffsets.IsEmpty());
    EXPECT_FALSE(FEventLog::Get().GetEventsOfKind(FName("Error")).IsEmpty()) << "the engine reports it";
    EXPECT_EQ(ActionsHeldForNone(), 0);
}

TEST_F(GameLevelsManager, OpenNextPersistentLevelWithoutANextLevelDoesNothing)
{
    Manager = PlaceManager({FName("Corridor")});
    World->BeginPlay();
    Tick();
    Manager->OpenNextPersistentLevel();
    Tick();
    // The held level is still visible a frame later: the check for a next level comes before any
    // held level is unloaded.
    EXPECT_TRUE(Streaming("Corridor")->IsLevelVisible());
    EXPECT_TRUE(FEventLog::Get().GetEventsOfKind(FName("Error")).IsEmpty());
}

TEST_F(GameLevelsManager, OpenNextPersistentLevelUnloadsTheHeldLevelsAndTravels)
{
    UEngine::Init();
    // Travel is carried out by the engine and not by the world alone, so this test hands its world
    // to the engine and ticks that instead.
    GEngine->SetWorld(World);
    World->SpawnActor<AAIHelper>();
    Manager = PlaceManager({FName("Corridor"), FName("Attic")}, FName("NextArea"));
    World->BeginPlay();
    GEngine->Tick(0.1f);
    // The manager is destroyed with the old world, and a weak pointer is the only handle that can
    // still be asked about it afterwards.
    const TWeakObjectPtr<ALevelsManager> WeakManager(Manager);

    Manager->OpenNextPersistentLevel();
    // The held levels are marked for unloading inside the call. The new world arrives only with
    // the engine's next tick.
    EXPECT_FALSE(Streaming("Corridor")->ShouldBeLoaded());
    EXPECT_FALSE(Streaming("Corridor")->ShouldBeVisible());
    EXPECT_TRUE(Streaming("NextArea")->ShouldBeLoaded()) << "only the held levels";
    // Unlike UnLoadLevel, the travel does not remove the names from the held levels.
    EXPECT_THAT(HeldNames(), ElementsAre("Corridor", "Attic (none)")) << "the entries stay";

    GEngine->Tick(0.1f);
    ASSERT_NE(GEngine->GetWorld(), nullptr);
    EXPECT_EQ(GEngine->GetWorld()->GetFName(), FName("NextArea"));
    EXPECT_FALSE(WeakManager.IsValid()) << "the manager ends with its world";
    // The old world's coordinator was gone before the next level's began play.
    ASSERT_NE(AAIHelper::Singleton, nullptr);
    EXPECT_EQ(AAIHelper::Singleton->GetWorld(), GEngine->GetWorld());
    // Passes when no debug message was logged; otherwise each one fails the test and shows its
    // text.
    for (const FLogEvent& Event : FEventLog::Get().GetEventsOfKind(FName("DebugMessage")))
    {
        ADD_FAILURE() << *Event.Text;
    }
    // The old world went with the travel, so both pointers are cleared before the shutdown and
    // TearDown finds no world left to destroy.
    World = nullptr;
    Manager = nullptr;
    UEngine::Shutdown();
}

TEST_F(GameLevelsManager, PlacedInAMapItStreamsItsLevelsForContent)
{
    FString Error;
    // The fixture's own world is replaced by the loaded map, and storing the new one in World lets
    // TearDown destroy it.
    World->DestroyWorld();
    World = LoadMap(Registry, "/Game/Maps/Levels/LevelsManagerMap", Error);
    ASSERT_NE(World, nullptr) << Error;
    Manager = Cast<ALevelsManager>(World->GetActors()[0]);
    ASSERT_NE(Manager, nullptr);
    Tick();
    EXPECT_TRUE(Streaming("Corridor")->IsLevelVisible());
    EXPECT_TRUE(Streaming("Vault")->IsLevelVisible());
    EXPECT_TRUE(Streaming("NextArea")->IsLevelLoaded());

    ASSERT_TRUE(CallFunctionByName(Manager, FName("LoadLevelWithOffset"), FName("Annex"), FVector(0, 2000, 0),
                                   FRotator(0, 180, 0), true));
    // One frame loads the level and the next completes the action that applies the offset; only
    // then is the level shown.
    Tick(2);
    ASSERT_TRUE(CallFunctionByName(Manager, FName("ChangeLevelVisibility"), FName("Annex"), true));
    ASSERT_TRUE(CallFunctionByName(Manager, FName("UnLoadLevel"), FName("Vault")));
    Tick();
    // A yaw of 180 degrees turns the box's (100, 0, 0) into (-100, 0, 0), and the offset adds 2000
    // along Y.
    EXPECT_TRUE(Block("Annex")->GetActorLocation().Equals(FVector(-100, 2000, 0), 1e-3f))
        << Block("Annex")->GetActorLocation().ToString();
    EXPECT_FALSE(Streaming("Vault")->IsLevelLoaded());
}

TEST(GameLevelsManagerReflection, ContentEditsTheLevelsOnPlacedManagersAndCallsTheFunctions)
{
    // No fixture is used here, so the test registers the reflection itself before it looks up the
    // class.
    ProcessRegisteredReflection();
    const UClass* Class = ALevelsManager::StaticClass();
    for (const char* Property : {"LevelToLoadBeginPlay", "NextStreamLevel"})
    {
        const FProperty* Found = Class->FindPropertyByName(FName(Property));
        ASSERT_NE(Found, nullptr) << Property;
        EXPECT_TRUE(Found->HasAnyPropertyFlags(CPF_Edit));
        // The properties can be edited on placed instances as well as on templates, but Blueprint
        // graphs can neither read nor write them.
        EXPECT_FALSE(Found->HasAnyPropertyFlags(CPF_BlueprintVisible | CPF_DisableEditOnInstance |
                                                CPF_DisableEditOnTemplate));
    }
    for (const char* Function : {"ChangeLevelVisibility", "LoadLevel", "LoadLevelWithOffset",
                                 "OpenNextPersistentLevel", "TerminateLevelLatentLoading", "UnLoadLevel"})
    {
        const UFunction* Found = Class->FindFunctionByName(FName(Function));
        ASSERT_NE(Found, nullptr) << Function;
        EXPECT_TRUE(Found->HasAnyFunctionFlags(FUNC_BlueprintCallable) &&
                    Found->HasAnyFunctionFlags(FUNC_Final))
            << Function;
    }
    const UFunction* Offset = Class->FindFunctionByName(FName("LoadLevelWithOffset"));
    ASSERT_EQ(Offset->GetParameters().Num(), 4);
    // Parameters are looked up by position, so the count of 4 is asserted first; index 3 is the
    // last of them.
    EXPECT_EQ(Offset->GetParameters()[3]->GetFName(), FName("shouldBeVisible"));
}
} // namespace
