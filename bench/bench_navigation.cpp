// The navigation mesh: building it for a map-sized scene, and projecting points as a search zone does (500
// of them make one zone, which must cost well under a millisecond).

#include "engine/navigation/NavigationSystemV1.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/ReflectionRegistry.h"
#include "tests/support/engine/NavigationTestScene.h"

#include <benchmark/benchmark.h>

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
