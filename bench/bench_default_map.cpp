// The project's default map played as `make play` plays it: with the default input script, frames of 1/60 s,
// for the 8 seconds that the script spans (walking, turning, crouching, sprinting, aiming and firing). It
// reports the average frame and the heap allocations of an average frame; the map's loading is not timed.
//
// And the player's frame alone: the same script played in the start area (its floor, walls and low ceiling,
// streamed in once before the timed frames) from the default map's player start, without the route's other
// levels, their robots and their streaming: what the player's character costs a frame (input, movement and
// its floor checks, camera, weapon).

#include "apps/bq00/InputScript.h"
#include "engine/content/ContentRegistry.h"
#include "engine/content/MapLoader.h"
#include "engine/log/EventLog.h"
#include "engine/world/Engine.h"
#include "engine/world/World.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>

namespace
{
std::atomic<int64> HeapAllocations{0};

constexpr double FrameSeconds = 1.0 / 60.0;
constexpr int64 FramesOfPlay = 8 * 60;
// Before the script's first key (at half a second), while the start area streams in.
constexpr int64 StartAreaUntimedFrames = 10;
} // namespace

// Not inlined, so that the compiler sees no free() of what new returned.
[[gnu::noinline]] void* operator new(std::size_t Size)
{
    HeapAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* Memory = std::malloc(Size ? Size : 1))
    {
        return Memory;
    }
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* Memory) noexcept
{
    std::free(Memory);
}

[[gnu::noinline]] void operator delete(void* Memory, std::size_t /*Size*/) noexcept
{
    std::free(Memory);
}

namespace
{
using FMakeContent = std::function<std::unique_ptr<FContentRegistry>()>;

// Plays the map with the default input script, timing the frames after the first UntimedFrames.
void PlayScripted(benchmark::State& State, const FMakeContent& MakeContent, const char* MapPath,
                  int64 UntimedFrames)
{
    using FClock = std::chrono::steady_clock;
    FEventLog::FListener Previous = FEventLog::Get().SetListener([](const FLogEvent&) {});
    double PlaySeconds = 0.0;
    int64 PlayAllocations = 0;
    for (auto _ : State)
    {
        UEngine::Init(MakeContent());
        FContentRegistry& Content = *GEngine->GetContent();
        FString Error;
        const FProjectConfig* Config = Content.GetProjectConfig(Error);
        FInputScript Input;
        if (!Config || !LoadMap(Content, MapPath ? FString(MapPath) : Config->GameDefaultMap, Error) ||
            !FInputScript::Load(FString(BQ_CONTENT_DIR "/Input/DefaultPlay.json"), FrameSeconds, Input,
                                Error))
        {
            State.SkipWithError(Error.ToStd().c_str());
            break;
        }
        const auto PlayFrame = [&Input](int64 Frame)
        {
            const UWorld* World = GEngine->GetWorld();
            Input.FeedFrame(Frame, World ? World->GetFirstPlayerController() : nullptr);
            GEngine->Tick(float(FrameSeconds));
        };
        for (int64 Frame = 1; Frame <= UntimedFrames; ++Frame)
        {
            PlayFrame(Frame);
        }
        const int64 AllocationsBefore = HeapAllocations.load();
        const FClock::time_point Start = FClock::now();
        for (int64 Frame = UntimedFrames + 1; Frame <= FramesOfPlay; ++Frame)
        {
            PlayFrame(Frame);
        }
        const double Seconds = std::chrono::duration<double>(FClock::now() - Start).count();
        PlayAllocations += HeapAllocations.load() - AllocationsBefore;
        PlaySeconds += Seconds;
        State.SetIterationTime(Seconds);
        UEngine::Shutdown();
    }
    FEventLog::Get().SetListener(std::move(Previous));
    const double Frames = double(State.iterations() * (FramesOfPlay - UntimedFrames));
    State.counters["us_per_frame"] = Frames > 0.0 ? PlaySeconds / Frames * 1e6 : 0.0;
    State.counters["allocations_per_frame"] = Frames > 0.0 ? double(PlayAllocations) / Frames : 0.0;
}
} // namespace

static void BM_DefaultMapScriptedFrame(benchmark::State& State)
{
    PlayScripted(
        State, [] { return std::make_unique<FContentRegistry>(FString(BQ_CONTENT_DIR), FString("content")); },
        nullptr, 0);
}
BENCHMARK(BM_DefaultMapScriptedFrame)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

static void BM_StartAreaScriptedFrame(benchmark::State& State)
{
    PlayScripted(
        State,
        []
        {
            auto Content = std::make_unique<FContentRegistry>(FString(BQ_TEST_FIXTURES_DIR "/playerframe"),
                                                              FString("tests/fixtures/playerframe"));
            Content->SetFallbackRoot(FString(BQ_CONTENT_DIR), FString("content"));
            return Content;
        },
        "/Game/Maps/StartArea", StartAreaUntimedFrames);
}
BENCHMARK(BM_StartAreaScriptedFrame)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
