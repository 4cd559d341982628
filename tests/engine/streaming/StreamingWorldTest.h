#pragma once

// A world played from the streaming fixture map "/Game/Maps/Streaming/StreamingWorld", which lists the
// streaming levels Hall (a journalling keeper, a wall that blocks everything and a pawn placed to take an AI
// controller), Cellar (a keeper, placed at (1000, 0, 0) turned by yaw 90), Lobby (a keeper; loaded and
// visible from the start), BrokenRoom (a sub-map with a broken value) and NoSuchRoom (no file). The world's
// journal and event log start empty.

#include "engine/content/ContentRegistry.h"
#include "engine/world/LevelStreaming.h"
#include "engine/world/World.h"
#include "tests/engine/world/WorldTestActors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class FStreamingWorldTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The world's streaming level of that name; the test fails without it.
    ULevelStreaming* Streaming(const char* LevelName) const;
    // The actor of that name in the level that the streaming level has loaded; none when it has none.
    AActor* StreamedActor(const char* LevelName, const char* ActorName) const;
    AWorldTestActor* Keeper(const char* LevelName, const char* ActorName) const;
    // Loads the level hidden (one frame) and gives its keeper of that name; none, failing the test, without.
    AWorldTestActor* LoadKeeper(const char* LevelName, const char* ActorName);
    void Tick(int32 Frames = 1);
    // The journal's entries that begin with the prefix ("HallKeeper."), in order.
    static std::vector<std::string> JournalOf(const std::string& Prefix);
    // "Hall Loaded", "Hall Shown", ...: the streaming states the event log recorded, in order.
    static std::vector<std::string> StreamingStates();

    FContentRegistry Registry{BQ_TEST_FIXTURES_DIR "/content"};
    UWorld* World = nullptr;
};
