#pragma once

#include "engine/object/SubclassOf.h"
#include "engine/object/WeakObjectPtr.h"
#include "engine/world/Engine.h"

#include <functional>

// Lookups of the running engine's content for constructors, which keep their finders as function-local
// statics so that each path is looked up once per engine start (at the construction of the class-default
// object). Used outside a constructor a finder finds nothing and records the error "FObjectFinders can't be
// used outside of constructors to find <path>". A path it cannot load, or of the wrong class, is recorded
// as "CDO Constructor (<class under construction>): Failed to find <path>\n".
namespace ConstructorHelpers
{
// A path without a full stop names a Blueprint asset, whose generated class is wanted:
// "/Game/Dir/Name" -> "/Game/Dir/Name.Name_C".
FString CompleteClassPath(const FString& Path);
// A path without a full stop names the asset of its package: "/Game/Dir/Name" -> "/Game/Dir/Name.Name".
FString CompleteObjectPath(const FString& Path);

// The class at the completed path when it derives from BaseClass; the failure names the completed path.
UClass* FindClass(const FString& ClassToFind, const UClass* BaseClass);
// The object at the completed path when it is of that class; the failure names the path as given.
UObject* FindObject(const FString& ObjectToFind, const UClass* ObjectClass);

// What a finder found. The finder lives as long as the process (a function-local static of a constructor),
// what it found only as long as the engine start that loaded it: the engine frees every object and its
// content at shutdown, and a Blueprint class of one start refers to that start's assets. So the first read
// in a later start finds again, in the constructor that reads it (the class-default object's, as the first
// find was), and no finder ever hands out what a shut-down engine has freed.
template <class T> class TFinderResult
{
public:
    explicit TFinderResult(std::function<T()> InFind) : Find(std::move(InFind)) { Refresh(); }

    T Get() const
    {
        if (FoundInStart != UEngine::GetStartCount())
        {
            Refresh();
        }
        return Found;
    }
    operator T() const { return Get(); }

private:
    void Refresh() const
    {
        FoundInStart = UEngine::GetStartCount();
        Found = Find();
    }

    std::function<T()> Find;
    mutable T Found{};
    mutable int32 FoundInStart = 0;
};

template <class T> struct FClassFinder
{
    TFinderResult<TSubclassOf<T>> Class;

    explicit FClassFinder(const char* ClassToFind)
        : Class([Path = FString(ClassToFind)] { return TSubclassOf<T>(FindClass(Path, T::StaticClass())); })
    {
    }
    bool Succeeded() const { return Class.Get().Get() != nullptr; }
};

template <class T> struct FObjectFinder
{
    // Null as well when the object has been destroyed since it was found.
    struct FFoundObject : TFinderResult<TWeakObjectPtr<T>>
    {
        using TFinderResult<TWeakObjectPtr<T>>::TFinderResult;
        T* Get() const { return TFinderResult<TWeakObjectPtr<T>>::Get().Get(); }
    };
    FFoundObject Object;

    explicit FObjectFinder(const char* ObjectToFind)
        : Object([Path = FString(ObjectToFind)]
                 { return TWeakObjectPtr<T>(static_cast<T*>(FindObject(Path, T::StaticClass()))); })
    {
    }
    bool Succeeded() const { return Object.Get() != nullptr; }
};
} // namespace ConstructorHelpers
