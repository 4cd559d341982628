#include "engine/object/ObjectLifetime.h"

#include "engine/object/Class.h"
#include "engine/object/ObjectArray.h"

namespace
{
std::vector<FObjectInitializer>& GetInitializerStack()
{
    static std::vector<FObjectInitializer> Stack;
    return Stack;
}

std::vector<UObject*>& GetPendingKill()
{
    static std::vector<UObject*> Pending;
    return Pending;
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
    GetInitializerStack().pop_back();
}

FObjectInitializer* FObjectLifetime::ClaimInitializer(UObject* Object)
{
    std::vector<FObjectInitializer>& Stack = GetInitializerStack();
    if (Stack.empty() || Stack.back().Object)
    {
        return nullptr;
    }
    Stack.back().Object = Object;
    return &Stack.back();
}

UObject* FObjectLifetime::GetConstructingObject()
{
    const std::vector<FObjectInitializer>& Stack = GetInitializerStack();
    return Stack.empty() ? nullptr : Stack.back().Object;
}

void FObjectLifetime::AddPendingKill(UObject* Object)
{
    GetPendingKill().push_back(Object);
}

void FObjectLifetime::CollectGarbage()
{
    std::vector<UObject*>& Pending = GetPendingKill();
    while (!Pending.empty())
    {
        // Destructors and BeginDestroy may destroy further objects; those are collected in the next round.
        std::vector<UObject*> Dying;
        Dying.swap(Pending);
        for (UObject* Object : Dying)
        {
            Object->SetFlags(RF_BeginDestroyed);
            Object->BeginDestroy();
        }
        ClearReferencesToPendingKill();
        for (UObject* Object : Dying)
        {
            Detach(Object);
        }
        for (UObject* Object : Dying)
        {
            GetUObjectArray().Free(Object->InternalIndex);
            delete Object;
        }
    }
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

void CollectGarbage()
{
    FObjectLifetime::CollectGarbage();
}

void DestroyAllObjects()
{
    FObjectLifetime::DestroyAllObjects();
}
