/*
 * Builds static box geometry and navigation bounds, from single pieces up to a two-storey scene
 * and a field of pillars. Both scenes are made only of the two spawn helpers, which take centres
 * and half extents, so each span is the centre plus and minus the extent. Floors are 100 thick and
 * centred at Z = -50, which puts their tops at 0.
 */
#include "tests/support/engine/NavigationTestScene.h"

#include "engine/object/ObjectGlobals.h"
#include "engine/world/World.h"

ACollisionTestBox* SpawnNavigationTestBox(UWorld& World, const FVector& Location, const FVector& HalfExtent,
                                          const FRotator& Rotation, ULevel* Level)
{
    const FTransform Transform(Rotation, Location);
    FActorSpawnParameters Parameters;
    Parameters.bDeferConstruction = true;
    Parameters.OverrideLevel = Level;
    // Deferred, because the extent and the static mobility must be in place before FinishSpawning;
    // the same transform is given to both calls.
    auto* Box = World.SpawnActor<ACollisionTestBox>(ACollisionTestBox::StaticClass(), Transform, Parameters);
    Box->Box->InitBoxExtent(HalfExtent);
    Box->Box->Mobility = EComponentMobility::Static;
    Box->FinishSpawning(Transform);
    return Box;
}

ANavMeshBoundsVolume* SpawnNavigationTestBounds(UWorld& World, const FVector& Centre,
                                                const FVector& HalfExtent, ULevel* Level)
{
    FActorSpawnParameters Parameters;
    Parameters.OverrideLevel = Level;
    auto* Bounds = World.SpawnActor<ANavMeshBoundsVolume>(ANavMeshBoundsVolume::StaticClass(), Centre,
                                                          FRotator::ZeroRotator, Parameters);
    // The size is set through scale, 100 units of half extent to 1: a half extent of (2000, 1000,
    // 350) becomes a scale of (20, 10, 3.5).
    Bounds->SetActorScale3D(HalfExtent / 100.0f);
    return Bounds;
}

ULevel* MakeNavigationTestLevel(UWorld& World, FName Name)
{
    ULevel* Level = NewObject<ULevel>(&World, ULevel::StaticClass(), Name);
    Level->bIsVisible = false;
    return Level;
}

FNavigationTestStoreys BuildNavigationTestStoreys(UWorld& World)
{
    FNavigationTestStoreys Scene;
    // The ground floor, round the hole.
    SpawnNavigationTestBox(World, FVector(-1700.0f, 0.0f, -50.0f), FVector(300.0f, 1000.0f, 50.0f));
    SpawnNavigationTestBox(World, FVector(750.0f, 0.0f, -50.0f), FVector(1750.0f, 1000.0f, 50.0f));
    // This piece and the next fill X -1400 to -1000 on either side of the hole, ending at Y = -200
    // and starting at Y = 200.
    SpawnNavigationTestBox(World, FVector(-1200.0f, -600.0f, -50.0f), FVector(200.0f, 400.0f, 50.0f));
    SpawnNavigationTestBox(World, FVector(-1200.0f, 600.0f, -50.0f), FVector(200.0f, 400.0f, 50.0f));

    Scene.Wall =
        SpawnNavigationTestBox(World, FVector(0.0f, -200.0f, 150.0f), FVector(20.0f, 800.0f, 150.0f));
    Scene.UpperStorey =
        SpawnNavigationTestBox(World, FVector(1500.0f, -500.0f, 290.0f), FVector(500.0f, 500.0f, 10.0f));
    // Its top runs from about (170, 0) to (1010, 300) in X and Z.
    const float Pitch = 20.0f;
    // The normal of the ramp's top face, about (-0.34, 0, 0.94).
    const FVector Up(-FMath::Sin(FMath::DegreesToRadians(Pitch)), 0.0f,
                     FMath::Cos(FMath::DegreesToRadians(Pitch)));
    // Moving the centre down the normal by the half thickness puts the top face's middle at (590,
    // -800, 150). Half the length, 450, covers about 423 in X and 154 in Z, so the ends lie just
    // below the ground and just above the storey.
    SpawnNavigationTestBox(World, FVector(590.0f, -800.0f, 150.0f) - Up * 10.0f,
                           FVector(450.0f, 200.0f, 10.0f), FRotator(Pitch, 0.0f, 0.0f));
    SpawnNavigationTestBox(World, FVector(1500.0f, 600.0f, 200.0f), FVector(150.0f, 150.0f, 200.0f));

    // Spans Z -100 to 600, which takes in the ground, the storey and the pillar's top.
    Scene.Bounds =
        SpawnNavigationTestBounds(World, FVector(0.0f, 0.0f, 250.0f), FVector(2000.0f, 1000.0f, 350.0f));
    return Scene;
}

void BuildNavigationTestField(UWorld& World, float Side, int32 Count)
{
    SpawnNavigationTestBox(World, FVector(0.0f, 0.0f, -50.0f), FVector(Side / 2.0f, Side / 2.0f, 50.0f));
    // At least 1, so that the spacing can be computed for a Count of 0.
    const int32 PerRow = FMath::Max(1, FMath::CeilToInt(FMath::Sqrt(float(Count))));
    const float Spacing = Side / float(PerRow);
    for (int32 Index = 0; Index < Count; ++Index)
    {
        // The added half puts each pillar in the middle of its cell: a Side of 1000 with 4 pillars
        // gives cells of 500 and centres at -250 and 250.
        const FVector Location(-Side / 2.0f + (float(Index % PerRow) + 0.5f) * Spacing,
                               -Side / 2.0f + (float(Index / PerRow) + 0.5f) * Spacing, 150.0f);
        SpawnNavigationTestBox(World, Location, FVector(50.0f, 50.0f, 150.0f));
    }
    SpawnNavigationTestBounds(World, FVector(0.0f, 0.0f, 200.0f), FVector(Side / 2.0f, Side / 2.0f, 300.0f));
}
