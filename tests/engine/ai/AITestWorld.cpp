/*
 * Gives each AI test a fresh playing world and helpers to write assets, load them and advance
 * time. SetUp must run before a test spawns or ticks, since both go through World.
 */
#include "tests/engine/ai/AITestWorld.h"

#include "engine/log/EventLog.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/ReflectionRegistry.h"

void FAITestWorld::SetUp()
{
    ProcessRegisteredReflection();
    // The log is shared by the process; clearing it keeps earlier tests' errors out of GetErrors.
    FEventLog::Get().Clear();
    World = UWorld::CreateWorld(FName("AITestWorld"));
    World->BeginPlay();
}

void FAITestWorld::TearDown()
{
    // Skips a world that is null or already destroyed.
    if (IsValid(World))
    {
        World->DestroyWorld();
    }
    CollectGarbage();
}

void FAITestWorld::WriteAsset(const char* Name, const FString& Json) const
{
    Content.Write(FString("AI/") + Name + ".json", Json);
}

FString FAITestWorld::LoadError(const char* Name)
{
    FString Error;
    Registry.LoadObject(FString("/Game/AI/") + Name, nullptr, Error);
    return Error;
}

void FAITestWorld::Tick(float DeltaSeconds, int32 Frames)
{
    for (int32 Frame = 0; Frame < Frames; ++Frame)
    {
        World->Tick(DeltaSeconds);
    }
}

std::vector<std::string> FAITestWorld::GetErrors() const
{
    std::vector<std::string> Errors;
    for (const FLogEvent& Event : FEventLog::Get().GetEventsOfKind(FName("Error")))
    {
        Errors.push_back(Event.Text.ToStd());
    }
    return Errors;
}
