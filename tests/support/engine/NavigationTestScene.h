#pragma once

// Map geometry for the navigation tests and benchmarks: boxes of static mobility that block everything,
// navigation bounds, and two scenes built of them.

#include "engine/core/Rotator.h"
#include "engine/navigation/NavMeshBoundsVolume.h"
#include "tests/support/engine/CollisionTestScene.h"

// A box of map geometry ("BlockAll", static), turned by Rotation about its centre; in Level when given one.
ACollisionTestBox* SpawnNavigationTestBox(UWorld& World, const FVector& Location, const FVector& HalfExtent,
                                          const FRotator& Rotation = FRotator::ZeroRotator,
                                          ULevel* Level = nullptr);
// Bounds covering the box of that centre and half size, placed as content places them (by scale).
ANavMeshBoundsVolume* SpawnNavigationTestBounds(UWorld& World, const FVector& Centre,
                                                const FVector& HalfExtent, ULevel* Level = nullptr);
// A streamed level of the world made in code, hidden: what is spawned in it enters play with
// UWorld::AddToWorld and leaves it with UWorld::RemoveFromWorld.
ULevel* MakeNavigationTestLevel(UWorld& World, FName Name);

// Storeys seen from above, X to the right and Y up; every floor's top is at Z = 0 but the upper storey's:
//
//   Y=1000 +------+----+--------------+-------+-----+
//          | West |    |    gap       |       |Pillar|     the East floor goes on to X = 2500, past the
//          |      |Hole| Wall (X = 0) |       |      |     bounds, which end at X = 2000
//   Y=0    |      |    |              | Ramp  |Upper storey (top at Z = 300)
//          |      |    |              | ->    |     |
//   Y=-1000+------+----+--------------+-------+-----+
//      X=-2000 -1400  -1000           0   170  1000  2000
//
// - the hole: nothing at X -1400 to -1000, Y -200 to 200 (the floor goes round it);
// - the wall: X -20 to 20, Y -1000 to 600, 300 high, with a way round it at Y 600 to 1000;
// - the upper storey: X 1000 to 2000, Y -1000 to 0, 20 thick, its top at Z = 300, the ground below it free;
// - the ramp: Y -1000 to -600, rising at 20 degrees from the ground near X = 170 to the upper storey;
// - the pillar: X 1350 to 1650, Y 450 to 750, 400 high: nothing to stand on inside it, its top walkable but
//   out of reach.
struct FNavigationTestStoreys
{
    static constexpr float UpperStoreyZ = 300.0f;
    static constexpr float PillarTopZ = 400.0f;

    ANavMeshBoundsVolume* Bounds = nullptr;
    ACollisionTestBox* Wall = nullptr;
    ACollisionTestBox* UpperStorey = nullptr;
};
FNavigationTestStoreys BuildNavigationTestStoreys(UWorld& World);

// A map-sized scene: a square floor of Side centimetres with Count pillars of 100 a side, 300 high, on a
// grid, and bounds over all of it.
void BuildNavigationTestField(UWorld& World, float Side, int32 Count);
