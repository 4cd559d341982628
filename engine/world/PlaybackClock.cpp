/*
 * Stores only where and when playback began, and works out the position afresh on each read.
 */
#include "engine/world/PlaybackClock.h"

#include "engine/world/World.h"

void FPlaybackClock::Start(const UObject* Context, float InStartPosition, float InRate)
{
    StartTime = GetGameTime(Context);
    StartPosition = InStartPosition;
    Rate = InRate;
}

float FPlaybackClock::GetPosition(const UObject* Context) const
{
    // Started at 100 s from position 2 at rate 0.5, it reads 4 at 104 s.
    return StartPosition + float(GetGameTime(Context) - StartTime) * Rate;
}

double FPlaybackClock::GetGameTime(const UObject* Context)
{
    const UWorld* World = Context ? Context->GetWorld() : nullptr;
    return World ? World->GetTimeSeconds() : 0.0;
}
