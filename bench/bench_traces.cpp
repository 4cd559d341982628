// Line traces among boxes on a grid, set beside Bullet's own rayTest with its closest-hit callback on the
// same boxes in one run: traces through the boxes (the nearest blocking hit) and traces above them that hit
// nothing. Then multi traces, and the capsule sweeps down onto the boxes that walking characters make (their
// floor checks), beside Bullet's contact test and convexSweepTest as the scene's sweeps were before they
// were exact.

#include "engine/object/ObjectGlobals.h"
#include "engine/object/ReflectionRegistry.h"
#include "engine/physics/CollisionScene.h"
#include "tests/support/engine/BulletReferenceWorld.h"
#include "tests/support/engine/CollisionTestScene.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
using FClock = std::chrono::steady_clock;

constexpr int32 RayCount = 256;

struct FTraceScene
{
    UWorld* World = nullptr;
    TArray<FVector> Starts;
    TArray<FVector> Ends;
    std::unique_ptr<FBulletReferenceWorld> Bullet;

    // Rays across the whole grid at that height, from one side to the other.
    FTraceScene(int32 BoxCount, float Height)
    {
        ProcessRegisteredReflection();
        World = UWorld::CreateWorld(FName("TraceBenchWorld"));
        World->BeginPlay();
        SpawnCollisionTestBoxGrid(*World, BoxCount);
        // As a map's geometry is, once in place.
        World->GetCollisionScene().RebuildTraceTree();
        Bullet = std::make_unique<FBulletReferenceWorld>(*World);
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
        Bullet.reset();
        World->DestroyWorld();
        CollectGarbage();
    }
};

// Seconds to trace every ray of the scene once; Trace returns whether the ray hit.
template <class FTrace> double TimeRays(const FTraceScene& Scene, int64& Hits, FTrace&& Trace)
{
    const FClock::time_point Start = FClock::now();
    for (int32 Ray = 0; Ray < RayCount; ++Ray)
    {
        Hits += Trace(Scene.Starts[Ray], Scene.Ends[Ray]) ? 1 : 0;
    }
    return std::chrono::duration<double>(FClock::now() - Start).count();
}

// The world's single trace and Bullet's closest-hit rayTest over the same rays, turn about: Bullet's default
// ray test (bullet_ns, times_faster) and its GJK one (bullet_gjk_ns, times_faster_than_gjk).
void CompareWithBullet(benchmark::State& State, float Height)
{
    const FTraceScene Scene(int32(State.range(0)), Height);
    double Ours = 0.0;
    double Bullets[2] = {0.0, 0.0};
    int64 OurHits = 0;
    int64 BulletHits[2] = {0, 0};
    const FBulletReferenceWorld::ERayTest Tests[2] = {FBulletReferenceWorld::ERayTest::Default,
                                                      FBulletReferenceWorld::ERayTest::GjkConvexCast};
    for (auto _ : State)
    {
        Ours += TimeRays(Scene, OurHits,
                         [&Scene](const FVector& Start, const FVector& End)
                         {
                             FHitResult Hit;
                             return Scene.World->LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility);
                         });
        for (int32 Test = 0; Test < 2; ++Test)
        {
            Bullets[Test] += TimeRays(Scene, BulletHits[Test],
                                      [&Scene, &Tests, Test](const FVector& Start, const FVector& End)
                                      {
                                          FBulletReferenceWorld::FHit Hit;
                                          return Scene.Bullet->RayTest(Start, End, Tests[Test], Hit);
                                      });
        }
    }
    const double Rays = double(State.iterations()) * RayCount;
    State.counters["ours_ns"] = Ours / Rays * 1e9;
    State.counters["bullet_ns"] = Bullets[0] / Rays * 1e9;
    State.counters["bullet_gjk_ns"] = Bullets[1] / Rays * 1e9;
    State.counters["times_faster"] = Ours > 0.0 ? Bullets[0] / Ours : 0.0;
    State.counters["times_faster_than_gjk"] = Ours > 0.0 ? Bullets[1] / Ours : 0.0;
    State.counters["hit_share"] = double(OurHits) / Rays;
    State.counters["bullet_hit_share"] = double(BulletHits[0]) / Rays;
}

// Through the boxes, at half their height: at least 3 times faster than Bullet.
void BM_LineTraceHitVsBullet(benchmark::State& State)
{
    CompareWithBullet(State, 25.0f);
}
BENCHMARK(BM_LineTraceHitVsBullet)->Arg(100)->Arg(1000);

// Above every box: no slower than Bullet by more than half (times_faster at least 0.67).
void BM_LineTraceMissVsBullet(benchmark::State& State)
{
    CompareWithBullet(State, 500.0f);
}
BENCHMARK(BM_LineTraceMissVsBullet)->Arg(100)->Arg(1000);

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
BENCHMARK(BM_LineTraceMulti)->Arg(1000);

// A walking character's floor sweep: its capsule moved a little way down onto the top of a box, from just
// above it as a walking character stands; the world's sweep and Bullet's, turn about.
void BM_CapsuleSweepDownVsBullet(benchmark::State& State)
{
    const FTraceScene Scene(int32(State.range(0)), 25.0f);
    const FCollisionShape Capsule = FCollisionShape::MakeCapsule(33.0f, 87.0f);
    double Ours = 0.0;
    double Bullets = 0.0;
    int64 OurHits = 0;
    int64 BulletHits = 0;
    const auto Down = [](const FVector& Start) { return Start - FVector(0.0f, 0.0f, 60.0f); };
    for (auto _ : State)
    {
        Ours += TimeRays(Scene, OurHits,
                         [&](const FVector& Start, const FVector& End)
                         {
                             const FVector From(Start.Y * 0.5f, End.Y * 0.5f, 140.0f);
                             FHitResult Hit;
                             return Scene.World->SweepSingleByChannel(Hit, From, Down(From), FQuat::Identity,
                                                                      ECC_Pawn, Capsule);
                         });
        Bullets += TimeRays(Scene, BulletHits,
                            [&](const FVector& Start, const FVector& End)
                            {
                                const FVector From(Start.Y * 0.5f, End.Y * 0.5f, 140.0f);
                                FBulletReferenceWorld::FSweepHit Hit;
                                return Scene.Bullet->Sweep(Capsule, FQuat::Identity, From, Down(From), Hit);
                            });
    }
    const double Sweeps = double(State.iterations()) * RayCount;
    State.counters["ours_ns"] = Ours / Sweeps * 1e9;
    State.counters["bullet_ns"] = Bullets / Sweeps * 1e9;
    State.counters["times_faster"] = Ours > 0.0 ? Bullets / Ours : 0.0;
    State.counters["hit_share"] = double(OurHits) / Sweeps;
    State.counters["bullet_hit_share"] = double(BulletHits) / Sweeps;
}
BENCHMARK(BM_CapsuleSweepDownVsBullet)->Arg(100)->Arg(1000);
} // namespace
