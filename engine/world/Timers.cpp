/*
 * Runs timers on a clock that moves only in Tick. Timers maps each serial to its data, while Queue
 * holds a key of due time and serial for the active ones alone, so the next timer due is at its
 * front. SetTimer and UnPauseTimer go through Schedule, which queues the timer or, while Tick is
 * firing, leaves its serial for ActivatePendingTimers. A queued key must equal its timer's
 * ExpireTime, so a timer leaves the queue before that time changes.
 */
#include "engine/world/Timers.h"

namespace
{
uint64 MakeTimerSerial()
{
    static uint64 LastSerial = 0;
    // The first serial is 1, which leaves 0 for the handle that names nothing.
    return ++LastSerial;
}
} // namespace

void FTimerManager::SetTimer(FTimerHandle& InOutHandle, const FTimerDelegate& Delegate, float InRate,
                             bool bInLoop, float InFirstDelay)
{
    ClearTimer(InOutHandle);
    if (InRate <= 0.f)
    {
        return;
    }
    const uint64 Serial = MakeTimerSerial();
    FTimerData& Timer = Timers[Serial];
    Timer.Delegate = Delegate;
    Timer.Rate = InRate;
    Timer.bLoop = bInLoop;
    // At clock 10 with a rate of 2, a negative first delay gives 12 and a first delay of 0.5 gives
    // 10.5.
    Timer.ExpireTime = InternalTime + (InFirstDelay >= 0.f ? InFirstDelay : InRate);
    Schedule(Serial, Timer);
    InOutHandle = FTimerHandle(Serial);
}

void FTimerManager::ClearTimer(FTimerHandle& InOutHandle)
{
    if (const auto Found = Timers.find(InOutHandle.Serial); Found != Timers.end())
    {
        EraseTimer(Found);
    }
    InOutHandle.Invalidate();
}

void FTimerManager::ClearAllTimersForObject(const void* Object)
{
    if (!Object)
    {
        return;
    }
    for (auto It = Timers.begin(); It != Timers.end();)
    {
        // An erased iterator cannot be advanced, so EraseTimer hands back the next one.
        It = It->second.Delegate.GetBoundObject() == Object ? EraseTimer(It) : std::next(It);
    }
}

void FTimerManager::PauseTimer(FTimerHandle Handle)
{
    FTimerData* Timer = FindTimer(Handle);
    if (!Timer || Timer->Status == ETimerStatus::Paused)
    {
        return;
    }
    // Only an active timer has a key to remove. A pending one is skipped later by
    // ActivatePendingTimers, and an executing one is not put back by FireTimer, both because of
    // the new status.
    if (Timer->Status == ETimerStatus::Active)
    {
        Queue.erase({Timer->ExpireTime, Handle.Serial});
    }
    // Due at 12 and paused at clock 10, the timer keeps 2; unpaused at clock 30 it is due at 32.
    Timer->ExpireTime -= InternalTime;
    Timer->Status = ETimerStatus::Paused;
}

void FTimerManager::UnPauseTimer(FTimerHandle Handle)
{
    FTimerData* Timer = FindTimer(Handle);
    if (!Timer || Timer->Status != ETimerStatus::Paused)
    {
        return;
    }
    Timer->ExpireTime += InternalTime;
    Schedule(Handle.Serial, *Timer);
}

bool FTimerManager::IsTimerActive(FTimerHandle Handle) const
{
    const FTimerData* Timer = FindTimer(Handle);
    return Timer && Timer->Status != ETimerStatus::Paused;
}

bool FTimerManager::IsTimerPending(FTimerHandle Handle) const
{
    const FTimerData* Timer = FindTimer(Handle);
    return Timer && Timer->Status == ETimerStatus::Pending;
}

bool FTimerManager::TimerExists(FTimerHandle Handle) const
{
    return FindTimer(Handle) != nullptr;
}

float FTimerManager::GetTimerRate(FTimerHandle Handle) const
{
    const FTimerData* Timer = FindTimer(Handle);
    return Timer ? float(Timer->Rate) : -1.f;
}

float FTimerManager::GetTimerElapsed(FTimerHandle Handle) const
{
    const FTimerData* Timer = FindTimer(Handle);
    return Timer ? float(Timer->Rate - GetRemaining(*Timer)) : -1.f;
}

float FTimerManager::GetTimerRemaining(FTimerHandle Handle) const
{
    const FTimerData* Timer = FindTimer(Handle);
    return Timer ? float(GetRemaining(*Timer)) : -1.f;
}

void FTimerManager::Tick(float DeltaSeconds)
{
    InternalTime += DeltaSeconds;
    bFiring = true;
    // The front is read anew each round, since a callback may clear timers and a looping one may
    // return still due. With a rate of 0.5 set at clock 0, a step to 1.2 fires at 0.5 and 1.0 and
    // leaves 1.5 queued.
    while (!Queue.empty() && Queue.begin()->ExpireTime <= InternalTime)
    {
        FireTimer(Queue.begin());
    }
    bFiring = false;
    ActivatePendingTimers();
}

FTimerManager::FTimerData* FTimerManager::FindTimer(FTimerHandle Handle)
{
    const auto Found = Timers.find(Handle.Serial);
    return Found != Timers.end() ? &Found->second : nullptr;
}

const FTimerManager::FTimerData* FTimerManager::FindTimer(FTimerHandle Handle) const
{
    return const_cast<FTimerManager*>(this)->FindTimer(Handle);
}

double FTimerManager::GetRemaining(const FTimerData& Timer) const
{
    return Timer.Status == ETimerStatus::Paused ? Timer.ExpireTime : Timer.ExpireTime - InternalTime;
}

void FTimerManager::Schedule(uint64 Serial, FTimerData& Timer)
{
    if (bFiring)
    {
        // Held back from the queue, a callback that keeps setting timers without delay cannot keep
        // the loop in Tick running.
        Timer.Status = ETimerStatus::Pending;
        PendingSerials.push_back(Serial);
    }
    else
    {
        Enqueue(Serial, Timer);
    }
}

void FTimerManager::Enqueue(uint64 Serial, FTimerData& Timer)
{
    Timer.Status = ETimerStatus::Active;
    Queue.insert({Timer.ExpireTime, Serial});
}

FTimerManager::FTimerMap::iterator FTimerManager::EraseTimer(FTimerMap::iterator Timer)
{
    if (Timer->second.Status == ETimerStatus::Active)
    {
        Queue.erase({Timer->second.ExpireTime, Timer->first});
    }
    return Timers.erase(Timer);
}

void FTimerManager::FireTimer(std::set<FQueueKey>::iterator Due)
{
    const uint64 Serial = Due->Serial;
    // Used without a check: EraseTimer removes the key along with the timer, so a queued serial is
    // in the map.
    const auto Found = Timers.find(Serial);
    FTimerData& Timer = Found->second;
    // A copy runs, so the callback may clear or replace this timer while it is running.
    const FTimerDelegate Delegate = Timer.Delegate;
    if (!Delegate.IsBound())
    {
        // Its object is gone.
        EraseTimer(Found);
        return;
    }
    if (!Timer.bLoop)
    {
        // A one-shot timer is gone before its call, so the callback may set its handle again.
        EraseTimer(Found);
        Delegate.Execute();
        return;
    }
    // The looping timer stays out of the queue while it runs, already due one rate later.
    auto Node = Queue.extract(Due);
    Timer.ExpireTime += Timer.Rate;
    // Keys inside a set are const, so the due time is rewritten on the extracted node, which later
    // goes back without a new allocation.
    Node.value().ExpireTime = Timer.ExpireTime;
    Timer.Status = ETimerStatus::Executing;
    Delegate.Execute();
    // Looked up again because the callback may have cleared the timer, leaving the reference above
    // dangling. Any status but Executing means the callback paused it, or paused and unpaused it,
    // in which case ActivatePendingTimers queues it.
    if (FTimerData* Still = FindTimer(FTimerHandle(Serial));
        Still && Still->Status == ETimerStatus::Executing)
    {
        Still->Status = ETimerStatus::Active;
        Queue.insert(std::move(Node));
    }
}

void FTimerManager::ActivatePendingTimers()
{
    for (const uint64 Serial : PendingSerials)
    {
        // A timer paused and unpaused again while pending is listed twice; the first pass makes it
        // Active, so the second skips it.
        if (FTimerData* Timer = FindTimer(FTimerHandle(Serial));
            Timer && Timer->Status == ETimerStatus::Pending)
        {
            Enqueue(Serial, *Timer);
        }
    }
    PendingSerials.clear();
}
