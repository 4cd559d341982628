#pragma once

// A playing world with an engine for the robot AI's tests: actors spawned into it begin play at once, and
// the debug messages they show can be read back.

#include "engine/world/World.h"

#include <gtest/gtest.h>

class FGameAIWorldTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    template <class T>
    T* Spawn(const FVector& Location = FVector::ZeroVector, const FRotator& Rotation = FRotator::ZeroRotator)
    {
        T* Actor = World->SpawnActor<T>(T::StaticClass(), FTransform(Rotation, Location));
        EXPECT_NE(Actor, nullptr);
        return Actor;
    }
    // Destroys the actor and frees it, as the end of a frame does.
    static void DestroyAndCollect(AActor* Actor);
    // The texts of the debug messages shown since the test began, oldest first.
    static TArray<FString> DebugMessages();
    void Tick(float DeltaSeconds, int32 Frames = 1);

    UWorld* World = nullptr;
};
