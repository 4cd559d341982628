// The coordinator's search zones: a frame of culling with four squads of four robots whose fresh zones hold
// 500 points each, among about 100 and about 1,000 boxes, as the rule reads (a trace for every robot and
// point) and as the coordinator does it (a trace only where the distance and facing tests leave it to
// decide and the robot's own capsule is not sure to stop it), both in one run; the rule's load alone, a
// camera trace from every point to every robot of its squad (8,000 a frame), which must stay under 3 ms among
// 1,000 boxes; and the building of a 500-point zone on a navigation mesh.

#include "engine/object/ObjectGlobals.h"
#include "engine/object/ReflectionRegistry.h"
#include "engine/world/World.h"
#include "game/ai/AIHelper.h"
#include "game/ai/BQ_AI.h"
#include "game/ai/SearchPointCulling.h"
#include "tests/support/engine/NavigationTestScene.h"
#include "tests/support/game/SearchZoneScene.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
using FClock = std::chrono::steady_clock;

// Seconds to cull every squad's fresh zone once.
template <class FCull> double TimeFrame(const FSearchZoneScene& Scene, FCull&& Cull)
{
    Scene.RestoreFreshZones();
    const FClock::time_point Start = FClock::now();
    for (const auto& Zone : Scene.GetFreshZones())
    {
        Cull(Zone.Key);
    }
    return std::chrono::duration<double>(FClock::now() - Start).count();
}

// A world holding the culling scene among that many boxes, for as long as it lives.
struct FCullingBenchWorld
{
    UWorld* World;
    FSearchZoneScene Scene;

    explicit FCullingBenchWorld(int32 Boxes) : World(MakeWorld()), Scene(*World, MakeLayout(Boxes)) {}
    ~FCullingBenchWorld()
    {
        World->DestroyWorld();
        CollectGarbage();
    }

    static UWorld* MakeWorld()
    {
        ProcessRegisteredReflection();
        UWorld* NewWorld = UWorld::CreateWorld(FName("CullingBenchWorld"));
        NewWorld->BeginPlay();
        return NewWorld;
    }

    static FSearchZoneSceneLayout MakeLayout(int32 Boxes)
    {
        FSearchZoneSceneLayout Layout;
        Layout.Boxes = Boxes;
        return Layout;
    }
};
} // namespace

static void BM_SearchPointCullingFrame(benchmark::State& State)
{
    const FCullingBenchWorld Bench(int32(State.range(0)));
    const FSearchZoneScene& Scene = Bench.Scene;
    AAIHelper& Helper = *Scene.GetHelper();
    double Literal = 0.0;
    double Ours = 0.0;
    for (auto _ : State)
    {
        Literal += TimeFrame(Scene, [&Helper](FName Squad)
                             { CullSeenSearchPointsLiterally(Helper, Squad, 500.0f, 60.0f, 200.0f); });
        Ours += TimeFrame(Scene, [&Helper](FName Squad)
                          { Helper.CullSeenSearchPoints(Squad, 500.0f, 60.0f, 200.0f); });
    }
    const double Frames = double(State.iterations());
    State.counters["literal_us"] = Literal / Frames * 1e6;
    State.counters["ours_us"] = Ours / Frames * 1e6;
    State.counters["times_cheaper"] = Ours > 0.0 ? Literal / Ours : 0.0;
}
BENCHMARK(BM_SearchPointCullingFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

static void BM_CameraTracesOfACullingFrame(benchmark::State& State)
{
    const FCullingBenchWorld Bench(int32(State.range(0)));
    TArray<TPair<FSearchPointWatcher, const TArray<FVector>*>> Watches;
    for (const auto& Zone : Bench.Scene.GetFreshZones())
    {
        for (const TWeakObjectPtr<ABQ_AI>& Robot : *Bench.Scene.GetHelper()->squadMembers.Find(Zone.Key))
        {
            Watches.Add({MakeSearchPointWatcher(*Robot.Get()), &Zone.Value});
        }
    }
    int64 Traces = 0;
    int64 Blocked = 0;
    // An iteration is a frame: its time is the frame's.
    for (auto _ : State)
    {
        for (const auto& Watch : Watches)
        {
            for (const FVector& Point : *Watch.Value)
            {
                Blocked += IsSearchPointTraceBlocked(*Bench.World, Point, Watch.Key) ? 1 : 0;
            }
            Traces += Watch.Value->Num();
        }
    }
    const double Frames = double(State.iterations());
    State.counters["traces"] = double(Traces) / Frames;
    benchmark::DoNotOptimize(Blocked);
}
BENCHMARK(BM_CameraTracesOfACullingFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// A 500-point zone (the centre square and four neighbours) on a floor of 8000 a side with pillars.
static void BM_BuildSearchZone(benchmark::State& State)
{
    ProcessRegisteredReflection();
    UWorld* World = UWorld::CreateWorld(FName("ZoneBenchWorld"));
    BuildNavigationTestField(*World, 8000.0f, int32(State.range(0)));
    World->BeginPlay();
    AAIHelper* Helper = World->SpawnActor<AAIHelper>(AAIHelper::StaticClass(), FTransform::Identity);
    ABQ_AI* Robot = World->SpawnActor<ABQ_AI>(ABQ_AI::StaticClass(), FTransform(FVector(0, 0, 100)));
    int64 Points = 0;
    for (auto _ : State)
    {
        const FAIOrder Seek = Helper->BuildSearchZone(FVector(0, 0, 100), 500.0f, 4, Robot, 100.0f);
        Points += Seek.seekPos.Num();
        benchmark::DoNotOptimize(Seek.seekPos.GetData());
    }
    State.counters["points"] = double(Points) / double(State.iterations());
    World->DestroyWorld();
    CollectGarbage();
}
BENCHMARK(BM_BuildSearchZone)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);
