/*
 * Runs a level script's later steps from world timers whose callbacks ask IsPlaying before they go
 * on. Each callback holds a shared pointer to its waits, so the object outlives a caller that
 * keeps no reference to it, and both kinds of wait share the one Timer handle.
 */
#include "content/BrindleQuarry/Scripting/ScriptWaits.h"

#include "engine/core/MathUtility.h"
#include "engine/world/World.h"

std::shared_ptr<FScriptWaits> FScriptWaits::Make(UWorld& World, FCondition IsPlaying)
{
    return std::shared_ptr<FScriptWaits>(new FScriptWaits(World, std::move(IsPlaying)));
}

FScriptWaits::FScriptWaits(UWorld& InWorld, FCondition InIsPlaying)
    : World(&InWorld), IsPlaying(std::move(InIsPlaying))
{
}

void FScriptWaits::WaitUntil(FCondition Condition, FStep Next)
{
    SetTimer(
        [Self = shared_from_this(), Condition = std::move(Condition), Next = std::move(Next)]
        {
            if (!Self->IsPlaying())
            {
                Self->Stop();
            }
            else if (Condition())
            {
                // Stopped before the step runs, since Next may start a new wait on the same
                // handle, which a later Stop would clear.
                Self->Stop();
                Next();
            }
        },
        PollSeconds, true);
}

void FScriptWaits::After(float Seconds, FStep Next)
{
    // The floor on the delay gives the timer a positive time even for zero or negative Seconds.
    SetTimer(
        [Self = shared_from_this(), Next = std::move(Next)]
        {
            if (Self->IsPlaying())
            {
                Next();
            }
        },
        FMath::Max(Seconds, KINDA_SMALL_NUMBER), false);
}

// The timers are the world's, which outlives the script's actor: a script that has gone clears its own.
void FScriptWaits::SetTimer(std::function<void()> Callback, float Seconds, bool bLoop)
{
    if (UWorld* Playing = World.Get())
    {
        Playing->GetTimerManager().SetTimer(Timer, std::move(Callback), Seconds, bLoop);
    }
}

void FScriptWaits::Stop()
{
    if (UWorld* Playing = World.Get())
    {
        Playing->GetTimerManager().ClearTimer(Timer);
    }
}
