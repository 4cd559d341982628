/*
 * Tracks objects from construction to freed memory in three function-local vectors. Construction
 * uses a stack: an initializer is pushed, the object being built claims it, and a pop ends it.
 * Destruction moves an object from the pending list, through its hook, to the waiting list and
 * then to delete. Both collection functions run the hooks before they free, so the pending list is
 * empty when memory goes.
 */
#include "engine/object/ObjectLifetime.h"

#include "engine/core/MathUtility.h"
#include "engine/object/Class.h"
#include "engine/object/ObjectArray.h"

namespace
{
std::vector<FObjectInitializer>& GetInitializerStack()
{
    static std::vector<FObjectInitializer> Stack;
    return Stack;
}

// Marked, their destruction hooks still to run.
std::vector<UObject*>& GetPendingKill()
{
    static std::vector<UObject*> Pending;
    return Pending;
}

// Their destruction hooks have run: they wait to be freed.
std::vector<UObject*>& GetWaiting()
{
    static std::vector<UObject*> Waiting;
    return Waiting;
}
} // namespace

UObject* FObjectInitializer::GetConstructingObject()
{
    return FObjectLifetime::GetConstructingObject();
}

void FObjectLifetime::PushInitializer(const FObjectInitializer& Initializer)
{
    GetInitializerStack().push_back(Initializer);
}

void FObjectLifetime::PopInitializer()
{
    // Needs an earlier push: pop_back on an empty vector is undefined.
    GetInitializerStack().pop_back();
}

FObjectInitializer* FObjectLifetime::ClaimInitializer(UObject* Object)
{
    std::vector<FObjectInitializer>& Stack = GetInitializerStack();
    // The first object to ask gets the top; a second one gets null, since entries further down are
    // not searched.
    if (Stack.empty() || Stack.back().Object)
    {
        return nullptr;
    }
    Stack.back().Object = Object;
    // Points into the vector, so it holds only until the next push or pop.
    return &Stack.back();
}

// Null also while the newest initializer is unclaimed, even if an object further down is still
// under construction.
UObject* FObjectLifetime::GetConstructingObject()
{
    const std::vector<FObjectInitializer>& Stack = GetInitializerStack();
    return Stack.empty() ? nullptr : Stack.back().Object;
}

void FObjectLifetime::AddPendingKill(UObject* Object)
{
    GetPendingKill().push_back(Object);
}

void FObjectLifetime::ConditionalCollectGarbage()
{
    RunDestructionHooks();
    if (GetNumWaitingToBeFreed() >= GetBatchSize())
    {
        FreeWaiting();
    }
}

void FObjectLifetime::CollectGarbage()
{
    RunDestructionHooks();
    FreeWaiting();
}

void FObjectLifetime::DestroyAllObjects()
{
    const FUObjectArray& Array = GetUObjectArray();
    for (int32 Index = 0; Index < Array.Num(); ++Index)
    {
        if (UObject* Object = Array.GetItem(Index)->Object)
        {
            Object->MarkPendingKill();
        }
    }
    CollectGarbage();
}

int32 FObjectLifetime::GetNumWaitingToBeFreed()
{
    return int32(GetWaiting().size());
}

void FObjectLifetime::RunDestructionHooks()
{
    std::vector<UObject*>& Pending = GetPendingKill();
    std::vector<UObject*>& Waiting = GetWaiting();
    while (!Pending.empty())
    {
        // Hooks may destroy further objects; those have their hooks run in the next round.
        std::vector<UObject*> Round;
        // Hooks may append to Pending, so the loops walk Round, which no hook can grow under them.
        Round.swap(Pending);
        for (UObject* Object : Round)
        {
            Object->SetFlags(RF_BeginDestroyed);
            Object->BeginDestroy();
        }
        // Detaching waits until the whole round is flagged: an outer that dies in the same round
        // is then skipped, which saves a search of its inner objects for each child.
        for (UObject* Object : Round)
        {
            Detach(Object);
        }
        Waiting.insert(Waiting.end(), Round.begin(), Round.end());
    }
}

int32 FObjectLifetime::GetBatchSize()
{
    // With 8000 live and 800 waiting, 7200 live on and the batch is 900, so nothing is freed yet.
    // Below 2048 living on, the eighth is under 256 and MinimumBatch decides.
    const int32 LivingOn = GetUObjectArray().NumLive() - GetNumWaitingToBeFreed();
    return FMath::Max(MinimumBatch, LivingOn / 8);
}

void FObjectLifetime::FreeWaiting()
{
    std::vector<UObject*>& Waiting = GetWaiting();
    if (Waiting.empty())
    {
        return;
    }
    // Must come before the deletes: it reads the mark of each referenced object, so the dying ones
    // must still be allocated.
    ClearReferencesToPendingKill();
    for (UObject* Object : Waiting)
    {
        // The slot is given up before the delete because its index is read from the object.
        GetUObjectArray().Free(Object->InternalIndex);
        delete Object;
    }
    Waiting.clear();
}

void FObjectLifetime::ClearReferencesToPendingKill()
{
    const FObjectReferenceVisitor ClearIfDying = [](UObject*& Reference)
    {
        if (Reference && Reference->IsPendingKill())
        {
            Reference = nullptr;
        }
    };
    const FUObjectArray& Array = GetUObjectArray();
    for (int32 Index = 0; Index < Array.Num(); ++Index)
    {
        UObject* Object = Array.GetItem(Index)->Object;
        // Every marked object is freed with this batch: only the others' references matter.
        if (!Object || Object->IsPendingKill() || !Object->GetClass())
        {
            continue;
        }
        for (const FProperty* Property : Object->GetClass()->GetReferenceProperties())
        {
            Property->GetType().VisitObjectReferences(Property->ContainerPtrToValuePtr(Object), ClearIfDying);
        }
    }
}

void FObjectLifetime::Detach(UObject* Object)
{
    if (UObject* Outer = Object->OuterPrivate; Outer && !Outer->HasAnyFlags(RF_BeginDestroyed))
    {
        Outer->InnerObjects.RemoveSingle(Object);
    }
}

void ConditionalCollectGarbage()
{
    FObjectLifetime::ConditionalCollectGarbage();
}

void CollectGarbage()
{
    FObjectLifetime::CollectGarbage();
}

void DestroyAllObjects()
{
    FObjectLifetime::DestroyAllObjects();
}
