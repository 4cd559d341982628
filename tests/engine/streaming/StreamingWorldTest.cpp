/*
 * Plays each test in a fresh world loaded from the streaming map and gives tests short ways to
 * reach a streaming level, load it, run frames and read what happened. What happened comes from
 * two shared records, the journal and the event log, which JournalOf and StreamingStates turn into
 * plain strings. SetUp must have succeeded first, since the helpers use World without checking it.
 */
#include "tests/engine/streaming/StreamingWorldTest.h"

#include "engine/content/MapLoader.h"
#include "engine/log/EventLog.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/world/Level.h"

void FStreamingWorldTest::SetUp()
{
    ProcessRegisteredReflection();
    FString Error;
    World = LoadMap(Registry, "/Game/Maps/Streaming/StreamingWorld", Error);
    ASSERT_NE(World, nullptr) << Error;
    // Loading the map may itself leave entries, so both records are emptied after it and a test
    // sees just what its own steps cause.
    WorldTestJournal().clear();
    FEventLog::Get().Clear();
}

void FStreamingWorldTest::TearDown()
{
    // TearDown runs even when the load in SetUp failed, and a test may have destroyed the world
    // itself.
    if (IsValid(World))
    {
        World->DestroyWorld();
    }
    DestroyAllObjects();
}

ULevelStreaming* FStreamingWorldTest::Streaming(const char* LevelName) const
{
    ULevelStreaming* Found = World->FindStreamingLevel(FName(LevelName));
    EXPECT_NE(Found, nullptr) << LevelName;
    return Found;
}

AActor* FStreamingWorldTest::StreamedActor(const char* LevelName, const char* ActorName) const
{
    const ULevelStreaming* Level = World->FindStreamingLevel(FName(LevelName));
    // A level that is not loaded gives null without failing the test, so a test can also check
    // that an actor is absent.
    if (!Level || !Level->GetLoadedLevel())
    {
        return nullptr;
    }
    for (AActor* Actor : Level->GetLoadedLevel()->Actors)
    {
        if (Actor->GetFName() == FName(ActorName))
        {
            return Actor;
        }
    }
    return nullptr;
}

AWorldTestActor* FStreamingWorldTest::Keeper(const char* LevelName, const char* ActorName) const
{
    return Cast<AWorldTestActor>(StreamedActor(LevelName, ActorName));
}

AWorldTestActor* FStreamingWorldTest::LoadKeeper(const char* LevelName, const char* ActorName)
{
    Streaming(LevelName)->SetShouldBeLoaded(true);
    // The request alone loads nothing for the caller to use; the world acts on it during a tick.
    Tick();
    AWorldTestActor* Found = Keeper(LevelName, ActorName);
    EXPECT_NE(Found, nullptr) << ActorName;
    return Found;
}

void FStreamingWorldTest::Tick(int32 Frames)
{
    for (int32 Frame = 0; Frame < Frames; ++Frame)
    {
        World->Tick(0.1f);
    }
}

std::vector<std::string> FStreamingWorldTest::JournalOf(const std::string& Prefix)
{
    std::vector<std::string> Entries;
    for (const std::string& Entry : WorldTestJournal())
    {
        if (Entry.starts_with(Prefix))
        {
            // With the prefix "HallKeeper." the entry "HallKeeper.Tick" becomes "Tick".
            Entries.push_back(Entry.substr(Prefix.size()));
        }
    }
    return Entries;
}

std::vector<std::string> FStreamingWorldTest::StreamingStates()
{
    std::vector<std::string> States;
    for (const FLogEvent& Event : FEventLog::Get().GetEventsOfKind(FName("LevelStreaming")))
    {
        const FString* State = Event.FindField("State");
        // An event without a State field still gives an entry, such as "Hall ?", so it shows up in
        // a comparison.
        States.push_back((Event.Text + " " + (State ? *State : FString("?"))).ToStd());
    }
    return States;
}
