/*
 * Gives each test a fresh playing world and an empty event log, then destroys the world and
 * collects garbage when the test ends.
 */
#include "tests/support/engine/PlayingWorldTest.h"

#include "engine/log/EventLog.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/ReflectionRegistry.h"

void FPlayingWorldTest::SetUp()
{
    ProcessRegisteredReflection();
    // Cleared before the world is made, so that whatever its start records stays for the test to
    // read.
    FEventLog::Get().Clear();
    World = UWorld::CreateWorld(FName("PlayingTestWorld"));
    World->BeginPlay();
}

void FPlayingWorldTest::TearDown()
{
    // A test may have destroyed the world itself.
    if (IsValid(World))
    {
        World->DestroyWorld();
    }
    CollectGarbage();
}

UClass* FPlayingWorldTest::LoadClass(const char* Path, const UClass* BaseClass)
{
    FString Error;
    UClass* Class = Registry.LoadClass(Path, BaseClass, Error);
    EXPECT_NE(Class, nullptr) << Error;
    return Class;
}

void FPlayingWorldTest::Tick(float DeltaSeconds, int32 Frames)
{
    for (int32 Frame = 0; Frame < Frames; ++Frame)
    {
        World->Tick(DeltaSeconds);
    }
}
