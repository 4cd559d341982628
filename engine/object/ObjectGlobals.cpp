/*
 * Makes objects, names them and finds them by path. StaticConstructObject runs the native
 * constructor between pushing and popping an initializer, then applies content defaults and calls
 * PostInitProperties. Generated names come from counters shared by the whole program, while lookup
 * walks the global object array.
 */
#include "engine/object/ObjectGlobals.h"

#include "engine/log/EventLog.h"
#include "engine/object/ObjectArray.h"
#include "engine/object/ObjectLifetime.h"

namespace
{
// Content classes between the object's class and its native class, the one nearest the native class first.
TArray<const UClass*> ContentClassChain(const UClass* Class)
{
    TArray<const UClass*> Chain;
    for (; Class && !Class->IsNative(); Class = Class->GetSuperClass())
    {
        // Inserting at the front reverses the climb: for C derived from B derived from a native
        // class, the result is B, C.
        Chain.Insert(Class, 0);
    }
    return Chain;
}
} // namespace

UObject* StaticConstructObject(const FStaticConstructObjectParameters& Params)
{
    if (!Params.Class)
    {
        FEventLog::Get().Error("NewObject: no class given");
        return nullptr;
    }
    const UClass* NativeClass = Params.Class->GetNativeClass();
    // A class without a native constructor to call is refused with the same message.
    if (Params.Class->HasAnyClassFlags(CLASS_Abstract) || !NativeClass || !NativeClass->GetClassConstructor())
    {
        FEventLog::Get().Error(FString::Printf("NewObject: class %s is abstract", *Params.Class->GetName()));
        return nullptr;
    }
    const FName Name = Params.Name.IsNone() ? MakeUniqueObjectName(Params.Outer, Params.Class) : Params.Name;
    // Must come before the constructor call, because UObject's constructor takes its name, outer,
    // class and flags from here.
    FObjectLifetime::PushInitializer(
        FObjectInitializer{Params.Class, Params.Outer, Name, Params.Flags, nullptr});
    UObject* Object = NativeClass->GetClassConstructor()();
    FObjectLifetime::PopInitializer();
    // Base content goes first, so a derived class's value for the same property wins.
    for (const UClass* ContentClass : ContentClassChain(Params.Class))
    {
        ContentClass->GetContentDefaults().ApplyTo(Object);
    }
    Object->PostInitProperties();
    return Object;
}

void ReportClassMismatch(const UClass* Given, const UClass* Expected)
{
    FEventLog::Get().Error(
        FString::Printf("NewObject: class %s is not a %s", *Given->GetName(), *Expected->GetName()));
}

namespace
{
// One counter per class name, as the platform does: names stay unique whatever the outer.
TMap<FName, int32>& GetNameCounters()
{
    static TMap<FName, int32> Counters;
    return Counters;
}
} // namespace

FName MakeUniqueObjectName(UObject* /*Outer*/, const UClass* Class)
{
    int32& Counter = GetNameCounters().FindOrAdd(Class->GetFName());
    // Counts up before use, so the first generated name of a class gets number 1.
    return FName(Class->GetFName(), ++Counter);
}

void ResetObjectNameCounters()
{
    GetNameCounters().Empty();
}

UObject* FindObjectByPathName(const FString& PathName)
{
    const FUObjectArray& Array = GetUObjectArray();
    for (int32 Index = 0; Index < Array.Num(); ++Index)
    {
        UObject* Object = Array.GetItem(Index)->Object;
        // Freed slots hold null, which IsValid rejects. A path is built for each valid object
        // until one matches, so the cost grows with the number of objects.
        if (IsValid(Object) && Object->GetPathName() == PathName)
        {
            return Object;
        }
    }
    return nullptr;
}
