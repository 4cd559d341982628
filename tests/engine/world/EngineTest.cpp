#include "engine/world/Engine.h"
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
    EXPECT_EQ(UEngine::Init(), Engine);
    EXPECT_NE(AWorldTestActor::StaticClass()->GetDefaultObject(false), nullptr);
    EXPECT_NE(AActor::StaticClass()->GetDefaultObject(false), nullptr);

    UWorld* World = UWorld::CreateWorld(FName("Played"));
    Engine->SetWorld(World);
    SpawnTestActor(World, "A");
    World->BeginPlay();
    const TWeakObjectPtr<UWorld> WeakWorld(World);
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
    UWorld* World = UWorld::CreateWorld(FName("Context"));
    AWorldTestActor* Actor = SpawnTestActor(World, "A");

    EXPECT_EQ(UEngine::GetWorldFromContextObject(Actor->Ticker, EGetWorldErrorMode::ReturnNull), World);
    EXPECT_EQ(UEngine::GetWorldFromContextObject(nullptr, EGetWorldErrorMode::ReturnNull), nullptr);

    DestroyAllObjects();
}
