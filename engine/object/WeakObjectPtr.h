#pragma once

#include "engine/object/Object.h"
#include "engine/object/ObjectArray.h"

#include <cstddef>

// A reference that never outlives its object: it names the object's slot and the slot's serial number,
// and answers null once the object is destroyed (from the moment it is marked, not only once freed).
template <class T> class TWeakObjectPtr
{
public:
    TWeakObjectPtr() = default;
    TWeakObjectPtr(std::nullptr_t) {}
    TWeakObjectPtr(const T* Object) { Assign(Object); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    TWeakObjectPtr(const TWeakObjectPtr<U>& Other)
        : ObjectIndex(Other.ObjectIndex), SerialNumber(Other.SerialNumber)
    {
    }

    TWeakObjectPtr& operator=(const T* Object)
    {
        Assign(Object);
        return *this;
    }

    T* Get() const
    {
        UObject* Object = GetEvenIfPendingKill();
        return Object && !Object->IsPendingKill() ? static_cast<T*>(Object) : nullptr;
    }
    bool IsValid() const { return Get() != nullptr; }
    // It named an object once, and that object is gone.
    bool IsStale() const { return ObjectIndex != INDEX_NONE && !IsValid(); }
    void Reset() { *this = TWeakObjectPtr(); }

    explicit operator bool() const { return IsValid(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    bool operator==(const TWeakObjectPtr& Other) const
    {
        return ObjectIndex == Other.ObjectIndex && SerialNumber == Other.SerialNumber;
    }
    bool operator==(const T* Object) const { return Get() == Object; }

    friend uint32 GetTypeHash(const TWeakObjectPtr& Ptr)
    {
        return uint32(Ptr.ObjectIndex) * 2654435761u ^ uint32(Ptr.SerialNumber);
    }

private:
    template <class U> friend class TWeakObjectPtr;

    void Assign(const T* Object)
    {
        const UObject* Base = Object;
        ObjectIndex = Base ? Base->GetUniqueID() : INDEX_NONE;
        const FUObjectArray::FItem* Item = GetUObjectArray().GetItem(ObjectIndex);
        SerialNumber = Item ? Item->SerialNumber : 0;
    }

    UObject* GetEvenIfPendingKill() const
    {
        const FUObjectArray::FItem* Item = GetUObjectArray().GetItem(ObjectIndex);
        return Item && Item->SerialNumber == SerialNumber ? Item->Object : nullptr;
    }

    int32 ObjectIndex = INDEX_NONE;
    int32 SerialNumber = 0;
};
