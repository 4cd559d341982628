#pragma once

// Solids of every shape the engine makes, on actors of their own, "BlockAll": for the tests that set traces
// and sweeps against analytic answers and beside Bullet's own.

#include "engine/core/Rotator.h"
#include "engine/core/Vector.h"
#include "tests/support/engine/CollisionTestScene.h"

class UPrimitiveComponent;
class UWorld;

enum class ECollisionTestSolid
{
    // A box of 100 a side at the origin.
    Cube,
    // The cube's component at scale 2: 200 a side.
    ScaledCube,
    // A box of half extents (100, 20, 20) turned 90 degrees about Z: long along Y.
    TurnedBeam,
    // A sphere of radius 50 at the origin.
    Ball,
    // A capsule of radius 30 and half height 100 standing at the origin: its half spheres are centred at
    // Z = -70 and 70.
    Pill,
    // The capsule turned 90 degrees about Y: lying along X.
    LyingPill,
    // A static mesh whose collision box has centre (0, 0, 50) and half extents (50, 50, 50), at scale
    // (2, 1, 1) and turned 90 degrees about Z: the box spans X -50..50, Y -100..100, Z 0..100.
    TurnedMesh,
};

UPrimitiveComponent* SpawnCollisionTestSolid(UWorld& World, ECollisionTestSolid Kind);

// A table's case against one solid: its Solid field names the solid, spawned for the test.
template <class FCase>
class TCollisionTestSolidCase : public FCollisionWorldTest, public ::testing::WithParamInterface<FCase>
{
protected:
    void SetUp() override
    {
        FCollisionWorldTest::SetUp();
        Solid = SpawnCollisionTestSolid(*World, this->GetParam().Solid);
    }

    UPrimitiveComponent* Solid = nullptr;
};

// From the random generator (FMath::SRand seeds it): a point in the cube of that half size round the
// origin, and a rotation, any way or about Z only.
FVector RandomCollisionTestPoint(float Reach);
FRotator RandomCollisionTestRotation(bool bAboutZOnly = false);

// A box, a sphere or a capsule (Kind 0, 1, 2) of random size, at a random point within HalfSize of the
// origin, turned at random.
UPrimitiveComponent* SpawnRandomCollisionTestSolid(UWorld& World, int32 Kind, float HalfSize,
                                                   bool bAboutZOnly = false);
