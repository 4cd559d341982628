// The navigation mesh: building it for a map-sized scene, showing a streamed level into such a scene (which
// rebuilds only the tiles the level reaches, against a build of the whole mesh), and projecting points as a
// search zone does (500 of them make one zone, which must cost well under a millisecond).

#include "engine/navigation/NavigationSystemV1.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/ReflectionRegistry.h"
#include "tests/support/engine/NavigationTestScene.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
constexpr float FieldSide = 10000.0f;
constexpr int32 ZonePoints = 500;

struct FNavigationBenchScene
{
    UWorld* World = nullptr;

    explicit FNavigationBenchScene(int32 PillarCount)
    {
        ProcessRegisteredReflection();
        World = UWorld::CreateWorld(FName("NavigationBenchWorld"));
        BuildNavigationTestField(*World, FieldSide, PillarCount);
        World->BeginPlay();
    }
    ~FNavigationBenchScene()
    {
        World->DestroyWorld();
        CollectGarbage();
    }
};

void BM_NavMeshBuild(benchmark::State& State)
{
    const FNavigationBenchScene Scene(int32(State.range(0)));
    for (auto _ : State)
    {
        Scene.World->NavigationSystem->Build();
    }
}
BENCHMARK(BM_NavMeshBuild)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// A room of four walls with a crate in it, 800 a side, streamed into the field at (2000, 2000): the level
// shown rebuilds the tiles it reaches (the time of the benchmark), and the whole mesh is then built over the
// same scene, as every show did before.
void BM_StreamedLevelShown(benchmark::State& State)
{
    using FClock = std::chrono::steady_clock;
    const FNavigationBenchScene Scene(int32(State.range(0)));
    UWorld& World = *Scene.World;
    ULevel* Room = MakeNavigationTestLevel(World, FName("Room"));
    const FVector Centre(2000.0f, 2000.0f, 0.0f);
    for (const FVector& Offset : {FVector(400.0f, 0.0f, 0.0f), FVector(-400.0f, 0.0f, 0.0f)})
    {
        SpawnNavigationTestBox(World, Centre + Offset + FVector(0.0f, 0.0f, 150.0f),
                               FVector(20.0f, 400.0f, 150.0f), FRotator::ZeroRotator, Room);
        SpawnNavigationTestBox(World, Centre + FVector(Offset.Y, Offset.X, 150.0f),
                               FVector(400.0f, 20.0f, 150.0f), FRotator::ZeroRotator, Room);
    }
    SpawnNavigationTestBox(World, Centre + FVector(100.0f, -150.0f, 50.0f), FVector(50.0f),
                           FRotator(0.0f, 20.0f, 0.0f), Room);
    double ShowSeconds = 0.0;
    double BuildSeconds = 0.0;
    for (auto _ : State)
    {
        const FClock::time_point Start = FClock::now();
        World.AddToWorld(Room);
        const FClock::time_point Shown = FClock::now();
        World.NavigationSystem->Build();
        const FClock::time_point Built = FClock::now();
        World.RemoveFromWorld(Room);
        const double Show = std::chrono::duration<double>(Shown - Start).count();
        ShowSeconds += Show;
        BuildSeconds += std::chrono::duration<double>(Built - Shown).count();
        State.SetIterationTime(Show);
    }
    const double Iterations = double(State.iterations());
    State.counters["show_ms"] = ShowSeconds / Iterations * 1e3;
    State.counters["full_build_ms"] = BuildSeconds / Iterations * 1e3;
    State.counters["full_to_incremental"] = ShowSeconds > 0.0 ? BuildSeconds / ShowSeconds : 0.0;
}
// Each show is followed by a build of the whole mesh: a few of them are enough.
BENCHMARK(BM_StreamedLevelShown)->Arg(1000)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// A search zone's worth of points on a grid 100 apart, as the coordinator lays them out, some in pillars.
void BM_ProjectSearchZone(benchmark::State& State)
{
    const FNavigationBenchScene Scene(int32(State.range(0)));
    const ANavigationData* NavData = Scene.World->NavigationSystem->GetMainNavData();
    TArray<FVector> Points;
    for (int32 Index = 0; Index < ZonePoints; ++Index)
    {
        Points.Add(
            FVector(float(Index % 25) * 100.0f - 1250.0f, float(Index / 25) * 100.0f - 1000.0f, -10.0f));
    }
    const FVector Extent(0.1f, 0.1f, 150.0f);
    for (auto _ : State)
    {
        int32 Projected = 0;
        for (const FVector& Point : Points)
        {
            FNavLocation Location;
            Projected += NavData->ProjectPoint(Point, Location, Extent, nullptr, nullptr) ? 1 : 0;
        }
        benchmark::DoNotOptimize(Projected);
    }
}
BENCHMARK(BM_ProjectSearchZone)->Arg(1000)->Unit(benchmark::kMicrosecond);
} // namespace
