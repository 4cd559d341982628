#pragma once

#include "engine/object/SubclassOf.h"
#include "engine/object/WeakObjectPtr.h"

// Lookups of the running engine's content for constructors, which keep their finders as function-local
// statics so that each path is looked up once per process (at the construction of the class-default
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

template <class T> struct FClassFinder
{
    TSubclassOf<T> Class;

    explicit FClassFinder(const char* ClassToFind) : Class(FindClass(ClassToFind, T::StaticClass())) {}
    bool Succeeded() const { return Class.Get() != nullptr; }
};

template <class T> struct FObjectFinder
{
    // None once the engine that loaded it has shut down.
    TWeakObjectPtr<T> Object;

    explicit FObjectFinder(const char* ObjectToFind)
        : Object(static_cast<T*>(FindObject(ObjectToFind, T::StaticClass())))
    {
    }
    bool Succeeded() const { return Object.IsValid(); }
};
} // namespace ConstructorHelpers
