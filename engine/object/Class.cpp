/*
 * Implements the parts of a reflected class that depend on its chain of super classes.
 * Construction copies the config name and a few flags from the super class, while functions,
 * interfaces and the native class are found at call time by walking up the chain, nearest class
 * first. The default object and the list of reference properties are built on first request.
 */
#include "engine/object/Class.h"

#include "engine/object/ObjectGlobals.h"
#include "engine/object/Package.h"

UClass::UClass(FName InName, UPackage* InPackage, UClass* InSuper, EClassFlags InFlags,
               FClassConstructor InConstructor)
    : UStruct(InName, InPackage, InSuper), ClassFlags(InFlags), ClassConstructor(InConstructor)
{
    if (InSuper)
    {
        // Copied once, here: a later SetConfigName or AddClassFlags on the super class does not
        // reach this one. CLASS_Native is not among the flags passed down, which lets
        // GetNativeClass walk past content classes.
        ConfigName = InSuper->ConfigName;
        // As on the platform, a subclass of a transient or not placeable class is one too.
        ClassFlags |= InSuper->ClassFlags & (CLASS_Transient | CLASS_NotPlaceable | CLASS_Config);
    }
}

UClass::~UClass() = default;

UClass* UClass::GetNativeClass() const
{
    const UClass* Class = this;
    while (Class && !Class->IsNative())
    {
        Class = Class->GetSuperClass();
    }
    return const_cast<UClass*>(Class);
}

UObject* UClass::GetDefaultObject(bool bCreateIfNeeded)
{
    // An abstract class gets no default object, so callers must expect null. The pointer is weak:
    // once the object is destroyed, the next call constructs another.
    if (!DefaultObject.IsValid() && bCreateIfNeeded && !HasAnyClassFlags(CLASS_Abstract))
    {
        DefaultObject = StaticConstructObject(
            {this, nullptr, FName(FString("Default__") + GetName()), RF_ClassDefaultObject | RF_Public});
    }
    return DefaultObject.Get();
}

UFunction* UClass::AddFunction(std::unique_ptr<UFunction> Function)
{
    UFunction* Added = Function.get();
    Added->SetOwnerClass(this);
    // OwnedFunctions keeps the function alive; this map holds a plain pointer for lookup by name.
    Functions.Add(Added->GetFName(), Added);
    OwnedFunctions.push_back(std::move(Function));
    return Added;
}

UFunction* UClass::FindFunctionByName(FName FunctionName) const
{
    for (const UClass* Class = this; Class; Class = Class->GetSuperClass())
    {
        if (UFunction* Found = Class->Functions.FindRef(FunctionName))
        {
            return Found;
        }
    }
    return nullptr;
}

void UClass::AddInterface(UClass* InterfaceClass, FInterfaceCast Cast)
{
    Interfaces.Add(FImplementedInterface{InterfaceClass, Cast});
}

bool UClass::ImplementsInterface(const UClass* InterfaceClass) const
{
    for (const UClass* Class = this; Class; Class = Class->GetSuperClass())
    {
        for (const FImplementedInterface& Implemented : Class->Interfaces)
        {
            if (Implemented.InterfaceClass->IsChildOf(InterfaceClass))
            {
                return true;
            }
        }
    }
    return false;
}

void* UClass::GetInterfaceAddress(UObject* Object, const UClass* InterfaceClass) const
{
    for (const UClass* Class = this; Class; Class = Class->GetSuperClass())
    {
        for (const FImplementedInterface& Implemented : Class->Interfaces)
        {
            if (Implemented.InterfaceClass->IsChildOf(InterfaceClass))
            {
                return Implemented.Cast(Object);
            }
        }
    }
    return nullptr;
}

const TArray<FProperty*>& UClass::GetReferenceProperties() const
{
    // Built once and not refreshed, so properties added to this class or a super class after the
    // first call are missing from the list.
    if (!bReferencePropertiesCached)
    {
        ReferenceProperties = GetAllProperties().FilterByPredicate(
            [](const FProperty* Property) { return Property->GetType().ContainsObjectReferences(); });
        bReferencePropertiesCached = true;
    }
    return ReferenceProperties;
}
