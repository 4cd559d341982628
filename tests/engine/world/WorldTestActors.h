#pragma once

// Actors and components for the world's tests: they note each step of their life in a journal and can be
// given something to do when they tick.

#include "engine/framework/GameModeBase.h"
#include "engine/world/Actor.h"
#include "engine/world/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// "<object name>.<step>" for every step the test objects take, in order.
std::vector<std::string>& WorldTestJournal();

class UWorldTestComponent : public UActorComponent
{
    GENERATED_BODY(UWorldTestComponent, UActorComponent)

public:
    UWorldTestComponent();

    int32 TickCount = 0;
    float LastDeltaTime = 0.0f;

    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;
    void InitializeComponent() override;
    void BeginPlay() override;
    void EndPlay(EEndPlayReason EndPlayReason) override;
};

// A ticking actor with a root scene component and a ticking component.
class AWorldTestActor : public AActor
{
    GENERATED_BODY(AWorldTestActor, AActor)

public:
    AWorldTestActor();

    USceneComponent* Root = nullptr;
    UWorldTestComponent* Ticker = nullptr;
    // A reflected reference, cleared when its actor is freed.
    AActor* Target = nullptr;
    int32 TickCount = 0;
    std::function<void(AWorldTestActor&)> OnTick;

    void Tick(float DeltaSeconds) override;
    void PreInitializeComponents() override;
    void PostInitializeComponents() override;
    void EndPlay(EEndPlayReason EndPlayReason) override;
    void Destroyed() override;

protected:
    void BeginPlay() override;
};

class AWorldTestGameMode : public AGameModeBase
{
    GENERATED_BODY(AWorldTestGameMode, AGameModeBase)

public:
    void PreInitializeComponents() override;
    void PostInitializeComponents() override;

protected:
    void BeginPlay() override;
};

// Spawns an actor of the test class, named, with default parameters otherwise.
AWorldTestActor* SpawnTestActor(UWorld* World, const char* Name,
                                const FTransform& Transform = FTransform::Identity);

// A fresh world for each test, with an empty journal and event log.
class FWorldTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    UWorld* World = nullptr;
};
