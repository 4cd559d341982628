#pragma once

#include "engine/core/Array.h"
#include "engine/core/CoreTypes.h"

class AActor;
class UActorComponent;

// The ticks registered in a level: those of its actors and components that can ever tick and are in play, in
// the order a frame runs them (actors in spawn order, each followed by its components in the order they were
// made). The world takes each frame's snapshot from here, so that a frame costs what ticks, not what the
// level holds. Registering what is registered, or unregistering what is not, changes nothing.
class FTickList
{
public:
    // An actor's own tick (no component), or one of its components' ticks.
    struct FEntry
    {
        AActor* Actor = nullptr;
        UActorComponent* Component = nullptr;

        // Whether it runs in a frame that begins now: its tick is enabled and it is still in play.
        bool CanTickNow() const;

    private:
        friend class FTickList;
        // The actor's creation serial above the component's (0 for the actor's own tick).
        uint64 Order = 0;
    };

    void Register(AActor& Actor, UActorComponent* Component = nullptr);
    void Unregister(AActor& Actor, UActorComponent* Component = nullptr);
    bool IsRegistered(AActor& Actor, UActorComponent* Component = nullptr) const;

    const TArray<FEntry>& GetEntries() const { return Entries; }

private:
    static FEntry MakeEntry(AActor& Actor, UActorComponent* Component);
    // Where the entry of that order is, or would go to keep the order.
    int32 LowerBound(uint64 Order) const;
    bool Holds(int32 Index, uint64 Order) const;
    int32 Find(AActor& Actor, UActorComponent* Component) const;

    TArray<FEntry> Entries;
};
