#pragma once

#include "engine/core/Array.h"
#include "engine/core/Name.h"
#include "engine/core/String.h"
#include "engine/object/ObjectFlags.h"

class UClass;
class UObject;
class UFunction;
class UWorld;
template <class T> class TClassBuilder;

// Identity of a reflected class: its static class and its super chain. Each class's source file has the
// matching IMPLEMENT_CLASS and defines RegisterReflection, which lists what the class exposes.
#define GENERATED_BODY(Class, SuperClass)                                                                    \
public:                                                                                                      \
    using ThisClass = Class;                                                                                 \
    using Super = SuperClass;                                                                                \
    static UClass* StaticClass();                                                                            \
    static void RegisterReflection(TClassBuilder<Class>& Builder);                                           \
    UObject* _getUObject() const                                                                             \
    {                                                                                                        \
        return const_cast<Class*>(this);                                                                     \
    }                                                                                                        \
                                                                                                             \
private:

// The parameters of the object under construction: NewObject pushes them, UObject's constructor takes them.
struct FObjectInitializer
{
    UClass* Class = nullptr;
    UObject* Outer = nullptr;
    FName Name;
    EObjectFlags Flags = RF_NoFlags;
    UObject* Object = nullptr;

    // The object whose constructor is running, or null outside construction.
    static UObject* GetConstructingObject();
    static bool IsInConstructor() { return GetConstructingObject() != nullptr; }
};

class UObject
{
public:
    using ThisClass = UObject;
    static UClass* StaticClass();
    static void RegisterReflection(TClassBuilder<UObject>& Builder);
    UObject* _getUObject() const { return const_cast<UObject*>(this); }

    UObject();
    virtual ~UObject();
    UObject(const UObject&) = delete;
    UObject& operator=(const UObject&) = delete;

    FName GetFName() const { return NamePrivate; }
    FString GetName() const { return NamePrivate.ToString(); }
    // Outer names from the outermost down, joined by '.': "PersistentLevel.Door_2.Mesh".
    FString GetPathName() const;
    UObject* GetOuter() const { return OuterPrivate; }
    UClass* GetClass() const { return ClassPrivate; }
    template <class T> T* GetTypedOuter() const;

    EObjectFlags GetFlags() const { return FlagsPrivate; }
    bool HasAnyFlags(EObjectFlags Flags) const { return EnumHasAnyFlags(FlagsPrivate, Flags); }
    void SetFlags(EObjectFlags Flags) { FlagsPrivate |= Flags; }
    void ClearFlags(EObjectFlags Flags) { FlagsPrivate &= ~Flags; }
    bool IsTemplate() const { return HasAnyFlags(RF_ClassDefaultObject); }
    bool IsPendingKill() const { return HasAnyFlags(RF_PendingKill); }

    int32 GetUniqueID() const { return InternalIndex; }

    bool IsA(const UClass* SomeBase) const;
    template <class T> bool IsA() const { return IsA(T::StaticClass()); }

    virtual UWorld* GetWorld() const;

    // Called once all properties have their values: the class's native defaults, then content's.
    virtual void PostInitProperties() {}
    // Called when the object is about to be freed, while every object destroyed with it still exists.
    virtual void BeginDestroy() {}

    // Marks this object and everything it owns as gone: every query and weak pointer stops seeing them
    // at once; their destruction hooks run at the end of the frame, and a later collection frees them
    // (see FObjectLifetime).
    void MarkPendingKill();

    UFunction* FindFunction(FName Name) const;
    // Runs the function on this object: the most derived implementation of that name (a content class's
    // override of an event included); an event without implementation does nothing.
    virtual void ProcessEvent(UFunction* Function, void* Parms);

    // The address of this object's native side of the interface, or null when its class does not
    // implement it.
    void* GetInterfaceAddress(const UClass* InterfaceClass);

    const TArray<UObject*>& GetInnerObjects() const { return InnerObjects; }
    UObject* GetDefaultSubobjectByName(FName Name) const;
    void GetDefaultSubobjects(TArray<UObject*>& OutSubobjects) const;

    template <class T> T* CreateDefaultSubobject(FName Name, bool bTransient = false)
    {
        return static_cast<T*>(CreateDefaultSubobjectOfClass(T::StaticClass(), Name, bTransient));
    }
    UObject* CreateDefaultSubobjectOfClass(UClass* Class, FName Name, bool bTransient = false);

private:
    friend class FObjectLifetime;

    FName NamePrivate;
    UObject* OuterPrivate = nullptr;
    UClass* ClassPrivate = nullptr;
    EObjectFlags FlagsPrivate = RF_NoFlags;
    int32 InternalIndex = INDEX_NONE;
    TArray<UObject*> InnerObjects;
};

inline bool IsValid(const UObject* Object)
{
    return Object && !Object->IsPendingKill();
}

template <class T> T* UObject::GetTypedOuter() const
{
    for (UObject* Outer = GetOuter(); Outer; Outer = Outer->GetOuter())
    {
        if (Outer->IsA<T>())
        {
            return static_cast<T*>(Outer);
        }
    }
    return nullptr;
}
