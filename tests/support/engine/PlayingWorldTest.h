#pragma once

// A fixture with a world that has begun play and the test content, for tests of what components do while
// playing.

#include "engine/content/ContentRegistry.h"
#include "engine/world/World.h"

#include <gtest/gtest.h>

class FPlayingWorldTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Spawned at the location; it begins play at once.
    template <class T> T* Spawn(const FVector& Location = FVector::ZeroVector)
    {
        return World->SpawnActor<T>(T::StaticClass(), FTransform(Location));
    }
    // An asset of the test content that must load.
    template <class T> T* Load(const char* Path)
    {
        FString Error;
        T* Asset = Registry.LoadObject<T>(Path, Error);
        EXPECT_NE(Asset, nullptr) << Error;
        return Asset;
    }
    UClass* LoadClass(const char* Path, const UClass* BaseClass);
    // Frames of that many seconds each.
    void Tick(float DeltaSeconds, int32 Frames = 1);

    UWorld* World = nullptr;
    FContentRegistry Registry{BQ_TEST_FIXTURES_DIR "/content"};
};
