#pragma once

// A playing world with a content root of the test's own, for the AI services' tests.

#include "engine/content/ContentRegistry.h"
#include "engine/world/World.h"
#include "tests/support/engine/TemporaryContent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class FAITestWorld : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    template <class T> T* Spawn(const FVector& Location = FVector::ZeroVector, const FRotator& Rotation = {})
    {
        return World->SpawnActor<T>(T::StaticClass(), Location, Rotation);
    }
    // Writes the asset "/Game/AI/<Name>".
    void WriteAsset(const char* Name, const FString& Json) const;
    // The asset "/Game/AI/<Name>", which must load.
    template <class T> T* Load(const char* Name)
    {
        FString Error;
        T* Asset = Registry.LoadObject<T>(FString("/Game/AI/") + Name, Error);
        EXPECT_NE(Asset, nullptr) << Error;
        return Asset;
    }
    // Why the asset "/Game/AI/<Name>" does not load; empty when it does.
    FString LoadError(const char* Name);
    // Frames of that many seconds each.
    void Tick(float DeltaSeconds, int32 Frames = 1);
    // The texts of the errors in the event log.
    std::vector<std::string> GetErrors() const;

    UWorld* World = nullptr;
    FTemporaryContent Content;
    FContentRegistry Registry{Content.GetRoot()};
};
