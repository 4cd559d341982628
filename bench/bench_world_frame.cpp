// One frame of a playing world with many ticking actors (each turning a small component hierarchy).

#include "engine/object/ObjectGlobals.h"
#include "engine/world/Engine.h"
#include "tests/support/engine/TickingScene.h"

#include <benchmark/benchmark.h>

static void BM_WorldFrame(benchmark::State& State)
{
    UEngine::Init();
    UWorld* World = CreateWorldWithTickingActors(FName("BenchWorld"), int32(State.range(0)));
    for (auto _ : State)
    {
        World->Tick(1.0f / 60.0f);
    }
    State.SetItemsProcessed(State.iterations() * State.range(0));
    UEngine::Shutdown();
}
BENCHMARK(BM_WorldFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);
