/*
 * Gives an object its identity at construction and keeps the tree of outers and inners. The
 * constructor reads what StaticConstructObject pushed, takes a slot in the object array and joins
 * its outer's list. Path names and world lookup climb that tree, while marking as gone and the
 * subobject searches go down it. Function calls and interface lookups go through the object's
 * class instead.
 */
#include "engine/object/Object.h"

#include "engine/log/EventLog.h"
#include "engine/object/Class.h"
#include "engine/object/ObjectArray.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/ObjectLifetime.h"

UObject::UObject()
{
    FObjectInitializer* Initializer = FObjectLifetime::ClaimInitializer(this);
    BQ_CHECK(Initializer, "objects are made with NewObject or CreateDefaultSubobject");
    NamePrivate = Initializer->Name;
    OuterPrivate = Initializer->Outer;
    // This is the requested class, possibly a content class, and it is set before any derived
    // constructor body runs.
    ClassPrivate = Initializer->Class;
    FlagsPrivate = Initializer->Flags;
    InternalIndex = GetUObjectArray().Allocate(this);
    if (OuterPrivate)
    {
        OuterPrivate->InnerObjects.Add(this);
        // Made inside a dead object, it dies with it: it must not outlive the memory its outer names.
        if (OuterPrivate->IsPendingKill())
        {
            MarkPendingKill();
        }
    }
}

UObject::~UObject() = default;

FString UObject::GetPathName() const
{
    return OuterPrivate ? OuterPrivate->GetPathName() + "." + GetName() : GetName();
}

bool UObject::IsA(const UClass* SomeBase) const
{
    return ClassPrivate && SomeBase && ClassPrivate->IsChildOf(SomeBase);
}

UWorld* UObject::GetWorld() const
{
    // The call is virtual, so the climb ends at the first outer whose class overrides it.
    return OuterPrivate ? OuterPrivate->GetWorld() : nullptr;
}

void UObject::MarkPendingKill()
{
    // Stops the walk at a branch marked earlier; its inners were marked then, and later ones are
    // marked by their constructor.
    if (IsPendingKill())
    {
        return;
    }
    SetFlags(RF_PendingKill);
    FObjectLifetime::AddPendingKill(this);
    for (UObject* Inner : InnerObjects)
    {
        Inner->MarkPendingKill();
    }
}

UFunction* UObject::FindFunction(FName Name) const
{
    return ClassPrivate ? ClassPrivate->FindFunctionByName(Name) : nullptr;
}

void UObject::ProcessEvent(UFunction* Function, void* Parms)
{
    if (!Function || IsPendingKill())
    {
        return;
    }
    // A content class may override an event of a native class: the most derived implementation runs.
    UFunction* Implementation = FindFunction(Function->GetFName());
    // Parms is laid out for the function passed in. An override with other parameters would read
    // it at wrong offsets, so the given function runs instead.
    if (!Implementation ||
        (Implementation != Function && !Implementation->IsSignatureCompatibleWith(*Function)))
    {
        Implementation = Function;
    }
    Implementation->Invoke(this, Parms);
}

void* UObject::GetInterfaceAddress(const UClass* InterfaceClass)
{
    return ClassPrivate && InterfaceClass ? ClassPrivate->GetInterfaceAddress(this, InterfaceClass) : nullptr;
}

UObject* UObject::GetDefaultSubobjectByName(FName Name) const
{
    // Looks at direct inners only, not at the subobjects of subobjects.
    for (UObject* Inner : InnerObjects)
    {
        if (Inner->HasAnyFlags(RF_DefaultSubObject) && Inner->GetFName() == Name && !Inner->IsPendingKill())
        {
            return Inner;
        }
    }
    return nullptr;
}

void UObject::GetDefaultSubobjects(TArray<UObject*>& OutSubobjects) const
{
    for (UObject* Inner : InnerObjects)
    {
        if (Inner->HasAnyFlags(RF_DefaultSubObject) && !Inner->IsPendingKill())
        {
            OutSubobjects.Add(Inner);
        }
    }
}

UObject* UObject::CreateDefaultSubobjectOfClass(UClass* Class, FName Name, bool bTransient)
{
    // A constructor may create subobjects for itself, but not for another object.
    if (FObjectInitializer::GetConstructingObject() != this)
    {
        FEventLog::Get().Error(FString::Printf("CreateDefaultSubobject(%s) on %s outside its constructor",
                                               *Name.ToString(), *GetName()));
        return nullptr;
    }
    // Subobjects of a class default object become templates too, so IsTemplate holds for them as
    // well.
    EObjectFlags Flags = RF_DefaultSubObject | (GetFlags() & RF_ClassDefaultObject);
    if (bTransient)
    {
        Flags |= RF_Transient;
    }
    // Runs a whole construction nested in this one, with its own initializer pushed on top.
    return StaticConstructObject({Class, this, Name, Flags});
}
