/*
 * Gives each test a fresh playing world and tears it down again, with an event log cleared at the
 * start so that DebugMessages returns this test's texts alone.
 */
#include "tests/game/ai/GameAIWorldTest.h"

#include "engine/log/EventLog.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/world/Engine.h"

void FGameAIWorldTest::SetUp()
{
    UEngine::Init();
    FEventLog::Get().Clear();
    World = UWorld::CreateWorld(FName("GameAITestWorld"));
    World->BeginPlay();
}

void FGameAIWorldTest::TearDown()
{
    World->DestroyWorld();
    // Collected after the world is destroyed, so its objects do not linger into the next test.
    CollectGarbage();
}

void FGameAIWorldTest::DestroyAndCollect(AActor* Actor)
{
    Actor->Destroy();
    CollectGarbage();
}

TArray<FString> FGameAIWorldTest::DebugMessages()
{
    TArray<FString> Texts;
    for (const FLogEvent& Event : FEventLog::Get().GetEventsOfKind(FName("DebugMessage")))
    {
        Texts.Add(Event.Text);
    }
    return Texts;
}

void FGameAIWorldTest::Tick(float DeltaSeconds, int32 Frames)
{
    for (int32 Frame = 0; Frame < Frames; ++Frame)
    {
        World->Tick(DeltaSeconds);
    }
}
