#pragma once

// A world for the navigation tests: the test builds its geometry, then starts play, which builds the
// navigation mesh; walkers are characters that AI controllers move. Every object is freed afterwards.

#include "engine/navigation/NavigationSystemV1.h"
#include "engine/navigation/RecastNavMesh.h"
#include "engine/world/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ACharacter;

class FNavigationTestWorld : public ::testing::Test
{
protected:
    static constexpr float FrameSeconds = 0.02f;
    // A character's location stands this far above the floor it walks on.
    static constexpr float StandingHeight = 90.0f;

    void SetUp() override;
    void TearDown() override;

    // Starts play: the navigation is built from what the world holds now.
    void BeginPlay() { World->BeginPlay(); }
    ARecastNavMesh* GetNavMesh() const;
    // A character there, possessed by an AI controller of its own.
    ACharacter* SpawnWalker(const FVector& Location);
    // Frames of FrameSeconds.
    void TickFrames(int32 Frames);
    // The errors recorded so far.
    std::vector<std::string> GetErrors() const;
    // How the moves ended, in order, as the event log has them: "Success #1" (the result and the request).
    std::vector<std::string> GetMoveResults() const;

    UWorld* World = nullptr;
};
