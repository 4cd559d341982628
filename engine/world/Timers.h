#pragma once

#include "engine/core/CoreTypes.h"
#include "engine/object/WeakObjectPtr.h"

#include <functional>
#include <memory>
#include <set>
#include <type_traits>
#include <unordered_map>
#include <vector>

// Names one timer of a timer manager. Serials count up for the whole process, so a stale handle never
// names a timer set after its own was cleared, in any manager.
class FTimerHandle
{
public:
    FTimerHandle() = default;

    bool IsValid() const { return Serial != 0; }
    void Invalidate() { Serial = 0; }

    bool operator==(const FTimerHandle& Other) const { return Serial == Other.Serial; }
    friend uint32 GetTypeHash(const FTimerHandle& Handle) { return GetTypeHash(Handle.Serial); }

private:
    friend class FTimerManager;
    explicit FTimerHandle(uint64 InSerial) : Serial(InSerial) {}

    uint64 Serial = 0;
};

// What a timer calls: a member function of an object, held weakly (once the object is gone the delegate
// is no longer bound and calls nothing), or any callable.
class FTimerDelegate
{
public:
    template <class UserClass> using TMethodPtr = void (UserClass::*)();

    static FTimerDelegate CreateLambda(std::function<void()> Callable)
    {
        FTimerDelegate Delegate;
        Delegate.BindLambda(std::move(Callable));
        return Delegate;
    }
    // The method's class is not deduced, so a method of a base class binds on a derived object.
    template <class UserClass>
    static FTimerDelegate CreateUObject(UserClass* Object, std::type_identity_t<TMethodPtr<UserClass>> Method)
    {
        FTimerDelegate Delegate;
        Delegate.BindUObject(Object, Method);
        return Delegate;
    }

    void BindLambda(std::function<void()> Callable)
    {
        *this = FTimerDelegate();
        Bind(std::move(Callable));
    }
    template <class UserClass>
    void BindUObject(UserClass* Object, std::type_identity_t<TMethodPtr<UserClass>> Method)
    {
        static_assert(std::is_base_of_v<UObject, UserClass>,
                      "BindUObject takes an object of a UObject class");
        *this = FTimerDelegate();
        // The raw pointer is only followed after the weak pointer has confirmed the object is alive.
        Bind([Object, Method] { (Object->*Method)(); });
        BoundObject = Object;
        BoundObjectAddress = Object;
    }

    bool IsBound() const { return Callable && (!BoundObjectAddress || BoundObject.IsValid()); }
    // Calls the bound function; does nothing when not bound.
    void Execute() const
    {
        if (IsBound())
        {
            (*Callable)();
        }
    }
    // The object given to BindUObject, as that pointer (even once the object is gone); null for a lambda.
    const void* GetBoundObject() const { return BoundObjectAddress; }

private:
    void Bind(std::function<void()> InCallable)
    {
        Callable = std::make_shared<const std::function<void()>>(std::move(InCallable));
    }

    // Shared, so that a copy made to run it costs no allocation and survives its timer being cleared.
    std::shared_ptr<const std::function<void()>> Callable;
    TWeakObjectPtr<UObject> BoundObject;
    const void* BoundObjectAddress = nullptr;
};

// The timers of one world, on the world's own clock (the sum of the deltas given to Tick).
//
// Tick fires the due timers in order of due time, ties in the order they were set. A looping timer comes
// due again one rate after its previous due time, so in a long frame it fires as often as its rate fits.
// Callbacks may set, clear, pause or replace any timer, their own included. A timer set (or unpaused)
// while Tick is firing counts its delay from the end of the frame and joins the queue only when the firing
// is over: it first fires in a later Tick, even with a first delay of 0.
class FTimerManager
{
public:
    FTimerManager() = default;
    FTimerManager(const FTimerManager&) = delete;
    FTimerManager& operator=(const FTimerManager&) = delete;

    // Replaces the timer the handle names, if any, with a new one that fires first after InFirstDelay
    // seconds (after InRate when InFirstDelay is below 0), then every InRate seconds when looping. A rate of
    // 0 or less only clears the handle's timer.
    void SetTimer(FTimerHandle& InOutHandle, const FTimerDelegate& Delegate, float InRate, bool bInLoop,
                  float InFirstDelay = -1.f);
    void SetTimer(FTimerHandle& InOutHandle, std::function<void()> Callback, float InRate, bool bInLoop,
                  float InFirstDelay = -1.f)
    {
        SetTimer(InOutHandle, FTimerDelegate::CreateLambda(std::move(Callback)), InRate, bInLoop,
                 InFirstDelay);
    }
    template <class UserClass>
    void SetTimer(FTimerHandle& InOutHandle, UserClass* Object,
                  std::type_identity_t<FTimerDelegate::TMethodPtr<UserClass>> Method, float InRate,
                  bool bInLoop = false, float InFirstDelay = -1.f)
    {
        SetTimer(InOutHandle, FTimerDelegate::CreateUObject(Object, Method), InRate, bInLoop, InFirstDelay);
    }

    // Removes the handle's timer if it names one; the handle is invalid afterwards in every case.
    void ClearTimer(FTimerHandle& InOutHandle);
    // Removes every timer bound to this object (compared as the pointer given when binding).
    void ClearAllTimersForObject(const void* Object);

    void PauseTimer(FTimerHandle Handle);
    void UnPauseTimer(FTimerHandle Handle);

    // Counts down (not paused); a timer whose callback is running counts as active.
    bool IsTimerActive(FTimerHandle Handle) const;
    // Set while timers were firing and not yet in the queue.
    bool IsTimerPending(FTimerHandle Handle) const;
    bool TimerExists(FTimerHandle Handle) const;
    // Each is -1 when the handle names no timer.
    float GetTimerRate(FTimerHandle Handle) const;
    float GetTimerElapsed(FTimerHandle Handle) const;
    float GetTimerRemaining(FTimerHandle Handle) const;

    void Tick(float DeltaSeconds);

private:
    enum class ETimerStatus : uint8
    {
        Pending,
        Active,
        Paused,
        Executing,
    };

    struct FTimerData
    {
        FTimerDelegate Delegate;
        double Rate = 0.0;
        bool bLoop = false;
        ETimerStatus Status = ETimerStatus::Active;
        // On the manager's clock; while paused, the time that was left instead.
        double ExpireTime = 0.0;
    };

    // The queue's order: due time, then serial (the order of setting).
    struct FQueueKey
    {
        double ExpireTime;
        uint64 Serial;
        auto operator<=>(const FQueueKey&) const = default;
    };

    using FTimerMap = std::unordered_map<uint64, FTimerData>;

    FTimerData* FindTimer(FTimerHandle Handle);
    const FTimerData* FindTimer(FTimerHandle Handle) const;
    double GetRemaining(const FTimerData& Timer) const;
    // Puts a timer with a due time into the queue, or among the pending ones while timers are firing.
    void Schedule(uint64 Serial, FTimerData& Timer);
    void Enqueue(uint64 Serial, FTimerData& Timer);
    FTimerMap::iterator EraseTimer(FTimerMap::iterator Timer);
    void FireTimer(std::set<FQueueKey>::iterator Due);
    void ActivatePendingTimers();

    double InternalTime = 0.0;
    bool bFiring = false;
    FTimerMap Timers;
    std::set<FQueueKey> Queue;
    std::vector<uint64> PendingSerials;
};
