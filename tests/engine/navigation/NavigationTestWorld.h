#pragma once

// A world for the navigation tests: the test builds its geometry, then starts play, which builds the
// navigation mesh. Every object is freed afterwards.

#include "engine/navigation/NavigationSystemV1.h"
#include "engine/navigation/RecastNavMesh.h"
#include "engine/world/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class FNavigationTestWorld : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts play: the navigation is built from what the world holds now.
    void BeginPlay() { World->BeginPlay(); }
    ARecastNavMesh* GetNavMesh() const;
    // The errors recorded so far.
    std::vector<std::string> GetErrors() const;

    UWorld* World = nullptr;
};
