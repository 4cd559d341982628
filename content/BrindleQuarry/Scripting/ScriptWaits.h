#pragma once

#include "engine/object/WeakObjectPtr.h"
#include "engine/world/Timers.h"

#include <functional>
#include <memory>

class UWorld;

// What a level script waits for before its next step, on its world's timers: a condition, looked at every
// PollSeconds, or a delay. A step runs only while the script plays (IsPlaying, looked at first: a script
// whose actor or set piece has gone stops waiting). One wait at a time: a new one replaces the pending one.
// The waits keep themselves, and what their steps hold, alive until they end.
class FScriptWaits : public std::enable_shared_from_this<FScriptWaits>
{
public:
    using FStep = std::function<void()>;
    using FCondition = std::function<bool()>;

    static constexpr float PollSeconds = 0.1f;

    static std::shared_ptr<FScriptWaits> Make(UWorld& World, FCondition IsPlaying);

    // Next runs in the first poll that finds the condition true.
    void WaitUntil(FCondition Condition, FStep Next);
    // A delay of 0 or less runs the step in the next frame.
    void After(float Seconds, FStep Next);
    void Stop();

private:
    FScriptWaits(UWorld& InWorld, FCondition InIsPlaying);

    void SetTimer(std::function<void()> Callback, float Seconds, bool bLoop);

    TWeakObjectPtr<UWorld> World;
    FCondition IsPlaying;
    FTimerHandle Timer;
};
