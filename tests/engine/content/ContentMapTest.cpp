/*
 * Loads maps from fixture or temporary content with LoadMap and checks either the world that comes
 * back or the full text of the refusal. The success tests look at placement, property values,
 * references between actors, start order and game mode; the failure tests expect a null world and
 * compare error lines exactly. SetUp clears two process-wide logs, so a test sees just the entries
 * it caused. A test that gets a world keeps it in the shared World pointer, because TearDown
 * destroys whatever that pointer holds and then collects garbage.
 */
#include "engine/content/ContentRegistry.h"
#include "engine/content/MapLoader.h"
#include "engine/log/EventLog.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/ReflectionRegistry.h"
#include "engine/world/Engine.h"
#include "engine/world/World.h"
#include "tests/support/engine/ContentTestClasses.h"
#include "tests/support/engine/TemporaryContent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using ::testing::ElementsAre;

class ContentMap : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Maps name their classes by path, so the registered classes are processed before a test
        // loads anything.
        ProcessRegisteredReflection();
        // The start log is static and outlives a test. Left uncleared, it would break the exact
        // list in the start order test and the emptiness check in the actor error test.
        AContentTestDoor::GetStartLog().Empty();
        FEventLog::Get().Clear();
    }

    void TearDown() override
    {
        // World is null after a test whose loads all failed and after the engine test, which
        // clears it.
        if (IsValid(World))
        {
            World->DestroyWorld();
        }
        CollectGarbage();
    }

    // Searches the current world by name, so World must be set. Null means either that no actor
    // has the name or that the actor found is not a door, since the cast then gives null.
    AContentTestDoor* FindDoor(const char* Name) const
    {
        for (AActor* Actor : World->GetActors())
        {
            if (Actor->GetFName() == FName(Name))
            {
                return Cast<AContentTestDoor>(Actor);
            }
        }
        return nullptr;
    }

    // GoogleTest builds a new fixture object for each test, so no test sees packages that another
    // one loaded.
    FContentRegistry Registry{BQ_TEST_FIXTURES_DIR "/content"};
    // Holds one world at a time. A test that loads a second map must deal with the first world
    // before overwriting this.
    UWorld* World = nullptr;
    FString Error;
};

TEST_F(ContentMap, PlacesItsActorsWithTheirTransformsAndValues)
{
    World = LoadMap(Registry, "/Game/Maps/TestMap", Error);
    ASSERT_NE(World, nullptr) << Error;
    EXPECT_EQ(World->GetFName(), FName("TestMap"));

    AContentTestDoor* First = FindDoor("Door_1");
    AContentTestDoor* Second = FindDoor("Door_2");
    ASSERT_NE(First, nullptr);
    ASSERT_NE(Second, nullptr);
    EXPECT_TRUE(First->GetActorLocation().Equals(FVector(100, 0, 0)));
    EXPECT_NEAR(First->GetActorRotation().Yaw, 90.0f, 1e-3f);
    EXPECT_EQ(First->HP, 5);
    // The frame sits 50 above the door: (100, 0, 50) against (100, 0, 0). The door's yaw of 90
    // turns about Z and leaves that offset as it is, so only rounding needs the tolerance.
    EXPECT_TRUE(First->Frame->GetComponentLocation().Equals(FVector(100, 0, 50), 1e-3f));
    EXPECT_TRUE(First->Frame->bVisible);

    // The Blueprint's defaults, then the map's values.
    EXPECT_TRUE(Second->GetClass()->GetName().Equals("TestDoorBlueprint_C"));
    EXPECT_EQ(Second->HP, 50);
    EXPECT_FLOAT_EQ(Second->OpenTime, 4.5f);
    EXPECT_FALSE(Second->Frame->bVisible);

    const TArray<AActor*>& Actors = World->GetActors();
    // The indexing below needs three entries. More are accepted, but the placed actors must come
    // first and in this order.
    ASSERT_GE(Actors.Num(), 3);
    EXPECT_EQ(Actors[0], First);
    EXPECT_EQ(Actors[1], Second);
    EXPECT_TRUE(Actors[2]->GetActorScale3D().Equals(FVector(2, 2, 2)));
}

TEST_F(ContentMap, ValuesMayNameOtherActorsOfTheMap)
{
    World = LoadMap(Registry, "/Game/Maps/TestMap", Error);
    ASSERT_NE(World, nullptr) << Error;
    AContentTestDoor* First = FindDoor("Door_1");
    AContentTestDoor* Second = FindDoor("Door_2");
    ASSERT_NE(First, nullptr);
    // The two doors target each other, so whichever is created first refers to one that does not
    // exist yet. Names can be resolved only once both actors have been made.
    EXPECT_EQ(First->Target, Second);
    EXPECT_EQ(Second->Target, First);
    // Order counts here, and an actor may list itself.
    EXPECT_THAT(First->Links, ElementsAre(Second, First));
}

TEST_F(ContentMap, ActorsAreValuedBeforeTheyInitializeAndBeginPlayAfterwards)
{
    World = LoadMap(Registry, "/Game/Maps/TestMap", Error);
    ASSERT_NE(World, nullptr) << Error;
    // The third actor's name is read back from the world, so the expected lines hold whatever it
    // is called.
    const FString Third = World->GetActors()[2]->GetName();
    // ElementsAre fixes both order and length. Door_1 already shows Target=Door_2 although Door_2
    // initializes after it, so values are set on all three actors before the first one
    // initializes. Likewise no BeginPlay line comes before the last PreInitializeComponents line.
    EXPECT_THAT(AContentTestDoor::GetStartLog(),
                ElementsAre("PreInitializeComponents Door_1 HP=5 Target=Door_2",
                            "PreInitializeComponents Door_2 HP=50 Target=Door_1",
                            "PreInitializeComponents " + Third + " HP=1 Target=None", "BeginPlay Door_1",
                            "BeginPlay Door_2", "BeginPlay " + Third));
    EXPECT_TRUE(World->HasBegunPlay());
}

TEST_F(ContentMap, GameModeFromTheMapOrTheProjectConfig)
{
    World = LoadMap(Registry, "/Game/Maps/TestMap", Error);
    ASSERT_NE(World, nullptr) << Error;
    ASSERT_NE(World->GetAuthGameMode(), nullptr);
    // The fixture config names GameModeBase, so getting the test class here shows that the map's
    // own choice wins.
    EXPECT_EQ(World->GetAuthGameMode()->GetClass(), AContentTestGameMode::StaticClass());
    // The pointer is about to be overwritten and TearDown destroys just the last world, so this
    // one is destroyed by hand.
    World->DestroyWorld();

    World = LoadMap(Registry, "/Game/Maps/DefaultGameModeMap", Error);
    ASSERT_NE(World, nullptr) << Error;
    ASSERT_NE(World->GetAuthGameMode(), nullptr);
    EXPECT_EQ(World->GetAuthGameMode()->GetClass(), AGameModeBase::StaticClass());
}

TEST_F(ContentMap, TheEngineHoldsTheContentAndPlaysTheLoadedMap)
{
    // The engine takes ownership of this registry. Content below is a borrowed pointer and must
    // not be used after Shutdown; the fixture's own Registry plays no part in this test.
    UEngine::Init(std::make_unique<FContentRegistry>(BQ_TEST_FIXTURES_DIR "/content"));
    FContentRegistry* Content = GEngine->GetContent();
    ASSERT_NE(Content, nullptr);
    World = LoadMap(*Content, "/Game/Maps/TestMap", Error);
    ASSERT_NE(World, nullptr) << Error;
    EXPECT_EQ(GEngine->GetWorld(), World);

    // A weak pointer watches the first world without keeping it alive. The test never destroys
    // that world itself, so its end at the second load is the work of loading a map while an
    // engine exists.
    const TWeakObjectPtr<UWorld> First(World);
    World = LoadMap(*Content, "/Game/Maps/DefaultGameModeMap", Error);
    ASSERT_NE(World, nullptr) << Error;
    EXPECT_EQ(GEngine->GetWorld(), World);
    EXPECT_FALSE(First.IsValid());
    UEngine::Shutdown();
    // Cleared so that TearDown skips a world that belonged to the engine just shut down.
    World = nullptr;
}

TEST_F(ContentMap, EveryActorErrorIsReportedAndNoWorldIsMade)
{
    EXPECT_EQ(LoadMap(Registry, "/Game/Maps/BrokenActors", Error), nullptr);
    const FString File = "content/Maps/BrokenActors.json: ";
    // Actors[6] and Actors[7] give two lines each, so one error does not end the check of its
    // entry, and a bad entry does not hide errors in the others.
    const TArray<FString> Expected = {
        File + "Lights: unknown field",
        File + "Actors[0].Class: no class '/Script/ContentTests.NoSuchDoor'",
        File + "Actors[4].Name: 'Door_1' is the name of Actors[1] already",
        File + "Actors[6].Colour: unknown field",
        File + "Actors[6].Class: class '/Script/ContentTests.ContentTestPawn' is not a Actor",
        File + "Actors[7].Name: '/' is not allowed in a name",
        File + "Actors[7].Class: class GameModeBase cannot be placed in a map",
        File + "Actors[8].Class: missing",
        File + "Actors[1].Properties.HP: expected an integer, got a string",
        File + "Actors[2].Properties.OpenTime: property OpenTime of ContentTestDoor is editable on class "
               "defaults "
               "only",
        File + "Actors[3].Properties.Target: the map has no actor named 'Nobody'",
        File + "Actors[5].Components.Hinge: ContentTestDoor has no component 'Hinge'",
    };
    TArray<FString> Lines;
    Error.ParseIntoArray(Lines, "\n");
    // The lines may come in any order, but each must appear exactly once and no further line is
    // accepted.
    EXPECT_THAT(Lines, ::testing::UnorderedElementsAreArray(Expected.begin(), Expected.end())) << Error;
    // The broken map also names doors of a valid class. An empty log shows that none of them got
    // as far as initializing.
    EXPECT_TRUE(AContentTestDoor::GetStartLog().IsEmpty());
}

TEST_F(ContentMap, GameModeAndKindErrors)
{
    EXPECT_EQ(LoadMap(Registry, "/Game/Maps/BadGameMode", Error), nullptr);
    EXPECT_TRUE(
        Error.Equals("content/Maps/BadGameMode.json: GameMode: class '/Script/ContentTests.ContentTestDoor' "
                     "is not a GameModeBase"))
        << Error;
    // Error still holds the previous message. The exact comparison below passes only if a failed
    // load replaces the text instead of adding to it.
    EXPECT_EQ(LoadMap(Registry, "/Game/Sounds/DoorOpening", Error), nullptr);
    EXPECT_TRUE(Error.Equals("'/Game/Sounds/DoorOpening' is a Sound, not a Map")) << Error;
    EXPECT_EQ(LoadMap(Registry, "/Game/Maps/Missing", Error), nullptr);
    EXPECT_TRUE(Error.Equals("content/Maps/Missing.json: no such file")) << Error;
}

TEST_F(ContentMap, NamesAndKeysThatContentCannotUseAreRefused)
{
    FTemporaryContent Content;
    // The accented letters are written into the file as characters, while the doubled backslash
    // leaves a JSON escape that puts a null character inside the third name. The messages show
    // both kinds of character as escapes.
    Content.Write("M.json",
                  "{\"Kind\": \"Map\", \"Actors\": [\n"
                  "  {\"Class\": \"/Script/ContentTests.ContentTestDoor\", \"Name\": \"None\"},\n"
                  "  {\"Class\": \"/Script/ContentTests.ContentTestDoor\", \"Name\": \"d\u00e9j\u00e0\"},\n"
                  "  {\"Class\": \"/Script/ContentTests.ContentTestDoor\", \"Name\": \"A\\u0000B\"}]}");
    // The second Actors array is empty. A reader that kept the last of two equal keys would load
    // an empty map without a word, so the repetition itself must be an error.
    Content.Write("Twice.json",
                  R"({"Kind": "Map", "Actors": [{"Class": "/Script/ContentTests.ContentTestDoor"}],
                                    "Actors": []})");
    FContentRegistry Temporary(Content.GetRoot());

    EXPECT_EQ(LoadMap(Temporary, "/Game/M", Error), nullptr);
    EXPECT_TRUE(Error.Equals("content/M.json: Actors[0].Name: 'None' is reserved\n"
                             "content/M.json: Actors[1].Name: '\\u00e9' is not allowed in a name\n"
                             "content/M.json: Actors[2].Name: '\\u0000' is not allowed in a name"))
        << Error;
    EXPECT_EQ(LoadMap(Temporary, "/Game/Twice", Error), nullptr);
    EXPECT_TRUE(Error.Equals("content/Twice.json: Actors: repeated key")) << Error;
}

TEST_F(ContentMap, DefaultGameModeErrorNamesTheConfigField)
{
    FTemporaryContent Content;
    Content.Write(
        "Config/DefaultEngine.json",
        R"({"GameMapsSettings": {"GameDefaultMap": "/Game/M", "GlobalDefaultGameMode": "/Script/Engine.Nope"}})");
    // The map names no game mode, which sends the load to the config. The error must therefore
    // point at the config file and its dotted field, not at M.json.
    Content.Write("M.json", R"({"Kind": "Map", "Actors": []})");
    FContentRegistry Temporary(Content.GetRoot());
    EXPECT_EQ(LoadMap(Temporary, "/Game/M", Error), nullptr);
    EXPECT_TRUE(
        Error.Equals("content/Config/DefaultEngine.json: GameMapsSettings.GlobalDefaultGameMode: no class "
                     "'/Script/Engine.Nope'"))
        << Error;
}
} // namespace
