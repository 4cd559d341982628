// Frames of a playing world: many ticking actors (each turning a small component hierarchy); 100,000 placed
// actors that do not tick, with a player controller, in a quiet frame and in a frame in which one of them is
// destroyed; and the collection that frees what died, run at once, among them.

#include "engine/log/EventLog.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/world/Engine.h"
#include "tests/support/engine/TickingScene.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr float FrameSeconds = 1.0f / 60.0f;

// The engine with a world of placed actors, and an event log that keeps nothing of the many spawns.
class FPlacedWorld
{
public:
    explicit FPlacedWorld(int32 ActorCount)
    {
        UEngine::Init();
        Previous = FEventLog::Get().SetListener([](const FLogEvent&) {});
        World = CreateWorldWithPlacedActors(FName("PlacedBenchWorld"), ActorCount);
    }
    ~FPlacedWorld()
    {
        UEngine::Shutdown();
        FEventLog::Get().SetListener(std::move(Previous));
    }
    FPlacedWorld(const FPlacedWorld&) = delete;
    FPlacedWorld& operator=(const FPlacedWorld&) = delete;

    AActor* SpawnVictim() const
    {
        return World->SpawnActor<APlacedSceneActor>(APlacedSceneActor::StaticClass(), FTransform::Identity);
    }

    UWorld* World = nullptr;

private:
    FEventLog::FListener Previous;
};
} // namespace

static void BM_WorldFrame(benchmark::State& State)
{
    UEngine::Init();
    UWorld* World = CreateWorldWithTickingActors(FName("BenchWorld"), int32(State.range(0)));
    for (auto _ : State)
    {
        World->Tick(FrameSeconds);
    }
    State.SetItemsProcessed(State.iterations() * State.range(0));
    UEngine::Shutdown();
}
BENCHMARK(BM_WorldFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

static void BM_FrameAmongPlacedActors(benchmark::State& State)
{
    const FPlacedWorld Scene(int32(State.range(0)));
    for (auto _ : State)
    {
        Scene.World->Tick(FrameSeconds);
    }
}
BENCHMARK(BM_FrameAmongPlacedActors)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The victim is spawned outside the timing; its destruction and the frame are timed.
static void BM_FrameWithOneDeathAmongPlacedActors(benchmark::State& State)
{
    const FPlacedWorld Scene(int32(State.range(0)));
    for (auto _ : State)
    {
        State.PauseTiming();
        AActor* Victim = Scene.SpawnVictim();
        State.ResumeTiming();
        Victim->Destroy();
        Scene.World->Tick(FrameSeconds);
    }
}
BENCHMARK(BM_FrameWithOneDeathAmongPlacedActors)->Arg(100000)->Unit(benchmark::kMicrosecond);

// What a frame paid for each death before collections were batched, and what a batch pays now.
static void BM_CollectionOfOneDeathAmongPlacedActors(benchmark::State& State)
{
    const FPlacedWorld Scene(int32(State.range(0)));
    for (auto _ : State)
    {
        State.PauseTiming();
        AActor* Victim = Scene.SpawnVictim();
        Victim->Destroy();
        State.ResumeTiming();
        CollectGarbage();
    }
}
BENCHMARK(BM_CollectionOfOneDeathAmongPlacedActors)->Arg(100000)->Unit(benchmark::kMillisecond);
