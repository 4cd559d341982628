// A frame of a world where a few watchers look at about a hundred pawns with their sight: the distance and
// cone tests for every pair, a visibility trace for each pair in range, the reports of what changed.

#include "engine/object/ObjectGlobals.h"
#include "engine/object/ReflectionRegistry.h"
#include "tests/support/engine/PerceptionTestScene.h"

#include <benchmark/benchmark.h>

static void BM_PerceptionFrame(benchmark::State& State)
{
    ProcessRegisteredReflection();
    UWorld* World = UWorld::CreateWorld(FName("PerceptionBenchWorld"));
    World->BeginPlay();
    const int32 WatcherCount = int32(State.range(0));
    const int32 SourceCount = int32(State.range(1));
    BuildPerceptionBenchScene(*World, WatcherCount, SourceCount);
    // The first frames make the per-source records; later frames reuse them.
    World->Tick(1.0f / 60.0f);
    for (auto _ : State)
    {
        World->Tick(1.0f / 60.0f);
    }
    State.SetItemsProcessed(State.iterations() * WatcherCount * SourceCount);
    World->DestroyWorld();
    CollectGarbage();
}
BENCHMARK(BM_PerceptionFrame)->Args({4, 100})->Args({8, 200})->Unit(benchmark::kMicrosecond);
