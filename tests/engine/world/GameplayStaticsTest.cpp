/*
 * Checks the static gameplay helpers that take any object as context and work on the world it is
 * in: the search for actors by class and the reading of the world's clock. Missing input gives an
 * empty or zero result.
 */
#include "engine/world/GameplayStatics.h"
#include "engine/log/EventLog.h"
#include "tests/engine/world/WorldTestActors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

class WorldGameplayStatics : public FWorldTest
{
};

TEST_F(WorldGameplayStatics, GetAllActorsOfClassFindsTheClassAndItsSubclassesInSpawnOrder)
{
    AWorldTestActor* A = SpawnTestActor(World, "A");
    AActor* Plain = World->SpawnActor<AActor>();
    AWorldTestActor* B = SpawnTestActor(World, "B");
    // Starts with an actor that the first search must not return, to show that the result replaces
    // the array's contents and is not added to them.
    TArray<AActor*> Found{Plain};

    UGameplayStatics::GetAllActorsOfClass(B->Ticker, AWorldTestActor::StaticClass(), Found);
    EXPECT_THAT(Found, ElementsAre(A, B));

    UGameplayStatics::GetAllActorsOfClass(World, AActor::StaticClass(), Found);
    EXPECT_THAT(Found, ElementsAre(A, Plain, B));
}

TEST_F(WorldGameplayStatics, WithoutAClassOrAWorldNothingIsFound)
{
    SpawnTestActor(World, "A");
    TArray<AActor*> Found;

    UGameplayStatics::GetAllActorsOfClass(World, nullptr, Found);
    EXPECT_TRUE(Found.IsEmpty());

    UGameplayStatics::GetAllActorsOfClass(nullptr, AActor::StaticClass(), Found);
    EXPECT_TRUE(Found.IsEmpty());
    // The one error comes from the null context. Searching with a null class finds nothing without
    // logging.
    EXPECT_EQ(FEventLog::Get().GetEventsOfKind(FName("Error")).Num(), 1);
}

TEST_F(WorldGameplayStatics, TheWorldsClockIsReadThroughAnyObjectInIt)
{
    AWorldTestActor* A = SpawnTestActor(World, "A");
    World->Tick(0.25f);
    World->Tick(0.5f);

    // The delta is that of the last tick, 0.5, while the time is the sum 0.25 + 0.5 = 0.75.
    // Without a context the time is zero.
    EXPECT_FLOAT_EQ(UGameplayStatics::GetWorldDeltaSeconds(A), 0.5f);
    EXPECT_FLOAT_EQ(UGameplayStatics::GetTimeSeconds(A->Ticker), 0.75f);
    EXPECT_FLOAT_EQ(UGameplayStatics::GetTimeSeconds(nullptr), 0.0f);
}
