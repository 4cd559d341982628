/*
 * Holds a UClass pointer that is checked against T once, on construction from a raw class, so
 * later reads return it without another check and may yield null.
 */
#pragma once

#include "engine/object/Class.h"

// A class reference limited to T and its subclasses; assigning any other class leaves it empty.
template <class T> class TSubclassOf
{
public:
    TSubclassOf() = default;
    TSubclassOf(std::nullptr_t) {}
    TSubclassOf(UClass* InClass) : Class(InClass && InClass->IsChildOf(T::StaticClass()) ? InClass : nullptr)
    {
    }
    // Accepts only a U that is T or derives from it, so Other's class needs no second IsChildOf
    // test.
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    TSubclassOf(const TSubclassOf<U>& Other) : Class(Other.Get())
    {
    }

    UClass* Get() const { return Class; }
    UClass* operator*() const { return Class; }
    UClass* operator->() const { return Class; }
    operator UClass*() const { return Class; }
    T* GetDefaultObject() const { return Class ? static_cast<T*>(Class->GetDefaultObject()) : nullptr; }

    bool operator==(const TSubclassOf& Other) const { return Class == Other.Class; }

private:
    UClass* Class = nullptr;
};
