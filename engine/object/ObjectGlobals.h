#pragma once

#include "engine/object/Class.h"
#include "engine/object/Object.h"

struct FStaticConstructObjectParameters
{
    UClass* Class = nullptr;
    UObject* Outer = nullptr;
    FName Name;
    EObjectFlags Flags = RF_NoFlags;
};

// Makes an object of the class: its native constructor, then the property values of the content classes
// on its way up to the native class, then PostInitProperties. Fails (null, with an error in the log) for
// no class or an abstract class.
UObject* StaticConstructObject(const FStaticConstructObjectParameters& Params);

void ReportClassMismatch(const UClass* Given, const UClass* Expected);

template <class T>
T* NewObject(UObject* Outer = nullptr, UClass* Class = T::StaticClass(), FName Name = NAME_None,
             EObjectFlags Flags = RF_NoFlags)
{
    if (Class && !Class->IsChildOf(T::StaticClass()))
    {
        ReportClassMismatch(Class, T::StaticClass());
        return nullptr;
    }
    return static_cast<T*>(StaticConstructObject({Class, Outer, Name, Flags}));
}

template <class T> T* NewObject(UObject* Outer, FName Name, EObjectFlags Flags = RF_NoFlags)
{
    return NewObject<T>(Outer, T::StaticClass(), Name, Flags);
}

// A name not used by another object of the class: "ClassName_N".
FName MakeUniqueObjectName(UObject* Outer, const UClass* Class);
// Starts the numbering of generated names again; only safe once every object they named is gone.
void ResetObjectNameCounters();

// The world's end of frame: the destruction hooks of what was marked run, and the objects that wait to be
// freed are freed once there are enough of them (see FObjectLifetime).
void ConditionalCollectGarbage();

// Runs the destruction hooks of what was marked and frees every marked object now. Before freeing, reflected
// object references that live objects hold to them are cleared, so no property is left pointing at freed
// memory.
void CollectGarbage();

// Frees every object: the end of the object system.
void DestroyAllObjects();

// A live object by its path name ("PersistentLevel.Door_2").
UObject* FindObjectByPathName(const FString& PathName);
