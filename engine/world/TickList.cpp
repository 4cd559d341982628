/*
 * Keeps a level's tick entries in one array sorted by a 64-bit key made from creation serials, so
 * lookups are binary searches and a walk from front to back gives the running order. Register,
 * Unregister and IsRegistered rebuild that key from the actor and component they are given.
 * CanTickNow is asked separately, because an entry stays listed while its tick is switched off.
 */
#include "engine/world/TickList.h"

#include "engine/object/ObjectArray.h"
#include "engine/world/Actor.h"

#include <algorithm>

namespace
{
// Objects are numbered in the order they were made: actors spawned earlier, and components made earlier in
// their actor, come first.
uint64 CreationSerial(const UObject* Object)
{
    const FUObjectArray::FItem* Item = Object ? GetUObjectArray().GetItem(Object->GetUniqueID()) : nullptr;
    // The lookup result is cut to 32 bits so that it fits one half of the key; null gives 0, the
    // lowest value.
    return Item ? uint64(uint32(Item->SerialNumber)) : 0;
}
} // namespace

bool FTickList::FEntry::CanTickNow() const
{
    if (Actor->IsPendingKillPending() || !Actor->HasActorBegunPlay())
    {
        return false;
    }
    if (!Component)
    {
        return Actor->PrimaryActorTick.IsTickRunnable();
    }
    return !Component->IsPendingKill() && Component->HasBegunPlay() && Component->IsRegistered() &&
           Component->PrimaryComponentTick.IsTickRunnable();
}

FTickList::FEntry FTickList::MakeEntry(AActor& Actor, UActorComponent* Component)
{
    FEntry Entry;
    Entry.Actor = &Actor;
    Entry.Component = Component;
    // Actor serial 5 with component serial 9 sorts after actor 5 alone and before everything of
    // actor 6.
    Entry.Order = CreationSerial(&Actor) << 32 | CreationSerial(Component);
    return Entry;
}

int32 FTickList::LowerBound(uint64 Order) const
{
    const FEntry* Found = std::lower_bound(Entries.begin(), Entries.end(), Order,
                                           [](const FEntry& Entry, uint64 Key) { return Entry.Order < Key; });
    return int32(Found - Entries.begin());
}

bool FTickList::Holds(int32 Index, uint64 Order) const
{
    // LowerBound returns Num() when every key is smaller, so the index is tested before the entry
    // is read.
    return Index < Entries.Num() && Entries[Index].Order == Order;
}

int32 FTickList::Find(AActor& Actor, UActorComponent* Component) const
{
    const uint64 Order = MakeEntry(Actor, Component).Order;
    const int32 Index = LowerBound(Order);
    return Holds(Index, Order) ? Index : INDEX_NONE;
}

void FTickList::Register(AActor& Actor, UActorComponent* Component)
{
    const FEntry Entry = MakeEntry(Actor, Component);
    const int32 Index = LowerBound(Entry.Order);
    if (!Holds(Index, Entry.Order))
    {
        Entries.Insert(Entry, Index);
    }
}

void FTickList::Unregister(AActor& Actor, UActorComponent* Component)
{
    if (const int32 Index = Find(Actor, Component); Index != INDEX_NONE)
    {
        Entries.RemoveAt(Index);
    }
}

bool FTickList::IsRegistered(AActor& Actor, UActorComponent* Component) const
{
    return Find(Actor, Component) != INDEX_NONE;
}
