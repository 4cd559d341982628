// Line traces against a scene of a few hundred boxes: single traces (the nearest blocking hit), multi
// traces and traces that hit nothing.

#include "engine/object/ObjectGlobals.h"
#include "engine/object/ReflectionRegistry.h"
#include "tests/support/engine/CollisionTestScene.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int32 RayCount = 256;

struct FTraceScene
{
    UWorld* World = nullptr;
    TArray<FVector> Starts;
    TArray<FVector> Ends;

    FTraceScene(int32 BoxCount, float Height)
    {
        ProcessRegisteredReflection();
        World = UWorld::CreateWorld(FName("TraceBenchWorld"));
        World->BeginPlay();
        SpawnCollisionTestBoxGrid(*World, BoxCount);
        FMath::SRand(7);
        const float HalfSize = FMath::Sqrt(float(BoxCount)) * 50.0f + 100.0f;
        for (int32 Ray = 0; Ray < RayCount; ++Ray)
        {
            Starts.Add(FVector(-HalfSize, FMath::FRandRange(-HalfSize, HalfSize), Height));
            Ends.Add(FVector(HalfSize, FMath::FRandRange(-HalfSize, HalfSize), Height));
        }
    }
    ~FTraceScene()
    {
        World->DestroyWorld();
        CollectGarbage();
    }
};

void BM_LineTraceSingle(benchmark::State& State)
{
    const FTraceScene Scene(int32(State.range(0)), 25.0f);
    int32 Ray = 0;
    for (auto _ : State)
    {
        FHitResult Hit;
        benchmark::DoNotOptimize(
            Scene.World->LineTraceSingleByChannel(Hit, Scene.Starts[Ray], Scene.Ends[Ray], ECC_Visibility));
        Ray = (Ray + 1) % RayCount;
    }
}
BENCHMARK(BM_LineTraceSingle)->Arg(100)->Arg(400);

void BM_LineTraceMulti(benchmark::State& State)
{
    const FTraceScene Scene(int32(State.range(0)), 25.0f);
    int32 Ray = 0;
    TArray<FHitResult> Hits;
    for (auto _ : State)
    {
        benchmark::DoNotOptimize(
            Scene.World->LineTraceMultiByChannel(Hits, Scene.Starts[Ray], Scene.Ends[Ray], ECC_Visibility));
        Ray = (Ray + 1) % RayCount;
    }
}
BENCHMARK(BM_LineTraceMulti)->Arg(400);

// Above every box: the broadphase alone answers.
void BM_LineTraceMiss(benchmark::State& State)
{
    const FTraceScene Scene(int32(State.range(0)), 500.0f);
    int32 Ray = 0;
    for (auto _ : State)
    {
        benchmark::DoNotOptimize(
            Scene.World->LineTraceTestByChannel(Scene.Starts[Ray], Scene.Ends[Ray], ECC_Visibility));
        Ray = (Ray + 1) % RayCount;
    }
}
BENCHMARK(BM_LineTraceMiss)->Arg(400);
} // namespace
