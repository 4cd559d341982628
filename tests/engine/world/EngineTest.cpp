/*
 * Checks the engine's life cycle and its lookup of a world from a context object. The first test
 * goes through a whole run: start, a world with an actor in play, then shutdown, after which no
 * object may be left. The other two skip Init, so they process reflection at the start and destroy
 * all objects at the end themselves.
 */
#include "engine/world/Engine.h"
#include "engine/log/EventLog.h"
#include "engine/object/ObjectGlobals.h"
#include "tests/engine/world/WorldTestActors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::Contains;

TEST(WorldEngine, InitMakesTheDefaultObjectsAndShutdownEndsTheWorldAndEveryObject)
{
    UEngine* Engine = UEngine::Init();
    ASSERT_NE(Engine, nullptr);
    EXPECT_EQ(GEngine, Engine);
    // A second Init while the engine runs returns the running engine.
    EXPECT_EQ(UEngine::Init(), Engine);
    // Passing false asks for a default object without making one on demand, so a result here shows
    // that Init made it.
    EXPECT_NE(AWorldTestActor::StaticClass()->GetDefaultObject(false), nullptr);
    EXPECT_NE(AActor::StaticClass()->GetDefaultObject(false), nullptr);

    UWorld* World = UWorld::CreateWorld(FName("Played"));
    Engine->SetWorld(World);
    SpawnTestActor(World, "A");
    World->BeginPlay();
    // Shutdown frees the world, so its end is observed through a weak pointer; the raw one must
    // not be used afterwards.
    const TWeakObjectPtr<UWorld> WeakWorld(World);
    // Drops what spawning and BeginPlay wrote, leaving the journal to what Shutdown causes.
    WorldTestJournal().clear();

    UEngine::Shutdown();

    EXPECT_EQ(GEngine, nullptr);
    EXPECT_FALSE(WeakWorld.IsValid());
    EXPECT_THAT(WorldTestJournal(), Contains("A.EndPlay Quit"));
    EXPECT_EQ(GetUObjectArray().NumLive(), 0);
}

TEST(WorldEngine, TheWorldOfAContextObjectIsTheOneItIsIn)
{
    ProcessRegisteredReflection();
    FEventLog::Get().Clear();
    UWorld* World = UWorld::CreateWorld(FName("Context"));
    AWorldTestActor* Actor = SpawnTestActor(World, "A");

    for (const EGetWorldErrorMode Mode :
         {EGetWorldErrorMode::ReturnNull, EGetWorldErrorMode::LogAndReturnNull})
    {
        // The ticker is a part of the actor, not the world or an actor itself, so the lookup has
        // to work its way outwards.
        EXPECT_EQ(UEngine::GetWorldFromContextObject(Actor->Ticker, Mode), World);
    }
    // A null context is silent in this mode, which is why the log must still be empty below.
    EXPECT_EQ(UEngine::GetWorldFromContextObject(nullptr, EGetWorldErrorMode::ReturnNull), nullptr);
    EXPECT_TRUE(FEventLog::Get().GetEventsOfKind(FName("Error")).IsEmpty());

    DestroyAllObjects();
}

TEST(WorldEngine, WithoutAWorldTheLoggingModeNamesTheObjectAndReturnsNone)
{
    ProcessRegisteredReflection();
    FEventLog::Get().Clear();
    UObject* Outside = NewObject<UObject>(nullptr, UObject::StaticClass(), FName("Outside"));

    EXPECT_EQ(UEngine::GetWorldFromContextObject(Outside, EGetWorldErrorMode::LogAndReturnNull), nullptr);
    EXPECT_EQ(UEngine::GetWorldFromContextObject(nullptr, EGetWorldErrorMode::LogAndReturnNull), nullptr);
    EXPECT_EQ(UEngine::GetWorldFromContextObject(Outside, EGetWorldErrorMode::ReturnNull), nullptr);
    const TArray<FLogEvent> Errors = FEventLog::Get().GetEventsOfKind(FName("Error"));
    // Three calls but two errors: the last one uses ReturnNull and logs nothing. A null object
    // appears in the message as None.
    ASSERT_EQ(Errors.Num(), 2);
    EXPECT_THAT(Errors[0].Text.ToStd(), ::testing::HasSubstr("(Outside)"));
    EXPECT_THAT(Errors[1].Text.ToStd(), ::testing::HasSubstr("(None)"));

    DestroyAllObjects();
}
