#pragma once

// Actors and a small scene for the collision tests and the trace benchmark: boxes of map geometry that
// block everything, and spheres that move and overlap.

#include "engine/world/BoxComponent.h"
#include "engine/world/SphereComponent.h"
#include "engine/world/World.h"

#include <gtest/gtest.h>

// Its root is a box, "BlockAll" unless told otherwise.
class ACollisionTestBox : public AActor
{
    GENERATED_BODY(ACollisionTestBox, AActor)

public:
    ACollisionTestBox();

    UBoxComponent* Box = nullptr;
};

// Its root is a sphere with the sphere's default settings.
class ACollisionTestSphere : public AActor
{
    GENERATED_BODY(ACollisionTestSphere, AActor)

public:
    ACollisionTestSphere();

    USphereComponent* Sphere = nullptr;
};

// Spawned with that size and profile; the world names them unless given a name.
ACollisionTestBox* SpawnCollisionTestBox(UWorld& World, const FVector& Location, const FVector& HalfExtent,
                                         FName ProfileName = FName("BlockAll"), FName Name = NAME_None);
ACollisionTestSphere* SpawnCollisionTestSphere(UWorld& World, const FVector& Location, float Radius,
                                               FName ProfileName = FName("OverlapAllDynamic"),
                                               FName Name = NAME_None);

// A floor whose top is at Z = 0, a wall whose face towards the origin is at X = 1500, and a target box of
// 100 a side centred at (500, 500, 50).
struct FCollisionTestScene
{
    static constexpr float WallFaceX = 1500.0f;

    ACollisionTestBox* Floor = nullptr;
    ACollisionTestBox* Wall = nullptr;
    ACollisionTestBox* Target = nullptr;
};
FCollisionTestScene BuildCollisionTestScene(UWorld& World);

// Count boxes of 50 a side on a square grid, 100 apart, standing on Z = 0 around the origin.
void SpawnCollisionTestBoxGrid(UWorld& World, int32 Count);

// A playing world for each test, with an empty event log; every object is freed afterwards.
class FCollisionWorldTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The errors recorded so far, one a line.
    FString GetErrors() const;

    UWorld* World = nullptr;
};
