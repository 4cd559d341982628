#pragma once

#include "engine/core/Map.h"
#include "engine/object/Field.h"
#include "engine/object/Function.h"
#include "engine/object/PropertyValues.h"
#include "engine/object/WeakObjectPtr.h"

#include <memory>
#include <vector>

class UObject;

// A reflected class: native (registered by the module that declares it) or made by content (a parent
// class plus property defaults, component settings and event implementations).
class UClass : public UStruct
{
public:
    using FClassConstructor = UObject* (*)();
    using FInterfaceCast = void* (*)(UObject*);

    struct FImplementedInterface
    {
        UClass* InterfaceClass = nullptr;
        FInterfaceCast Cast = nullptr;
    };

    UClass(FName InName, UPackage* InPackage, UClass* InSuper, EClassFlags InFlags,
           FClassConstructor InConstructor);
    ~UClass() override;

    UClass* GetSuperClass() const { return static_cast<UClass*>(GetSuperStruct()); }
    bool IsChildOf(const UClass* Base) const { return UStruct::IsChildOf(Base); }
    template <class T> bool IsChildOf() const { return IsChildOf(T::StaticClass()); }

    EClassFlags GetClassFlags() const { return ClassFlags; }
    bool HasAnyClassFlags(EClassFlags Any) const { return EnumHasAnyFlags(ClassFlags, Any); }
    void AddClassFlags(EClassFlags Add) { ClassFlags |= Add; }
    bool IsNative() const { return HasAnyClassFlags(CLASS_Native); }
    // The nearest native class up the chain (this one for a native class).
    UClass* GetNativeClass() const;
    FClassConstructor GetClassConstructor() const { return ClassConstructor; }

    FName GetConfigName() const { return ConfigName; }
    void SetConfigName(FName Name) { ConfigName = Name; }

    // The class-default object: made with the class's constructor (and content's defaults) on first use.
    UObject* GetDefaultObject(bool bCreateIfNeeded = true);
    template <class T> T* GetDefaultObject() { return static_cast<T*>(GetDefaultObject()); }

    UFunction* AddFunction(std::unique_ptr<UFunction> Function);
    // This class's function of that name, else the nearest super class's.
    UFunction* FindFunctionByName(FName FunctionName) const;
    const TMap<FName, UFunction*>& GetOwnFunctions() const { return Functions; }

    void AddInterface(UClass* InterfaceClass, FInterfaceCast Cast);
    bool ImplementsInterface(const UClass* InterfaceClass) const;
    void* GetInterfaceAddress(UObject* Object, const UClass* InterfaceClass) const;

    // Content classes: the values this class sets on every new object, after its parent's.
    // The properties that can hold object references (cleared when their objects are collected).
    const TArray<FProperty*>& GetReferenceProperties() const;

    FObjectPropertyValues& GetContentDefaults() { return ContentDefaults; }
    const FObjectPropertyValues& GetContentDefaults() const { return ContentDefaults; }

private:
    EClassFlags ClassFlags;
    FClassConstructor ClassConstructor;
    FName ConfigName;
    TWeakObjectPtr<UObject> DefaultObject;
    mutable TArray<FProperty*> ReferenceProperties;
    mutable bool bReferencePropertiesCached = false;
    std::vector<std::unique_ptr<UFunction>> OwnedFunctions;
    TMap<FName, UFunction*> Functions;
    TArray<FImplementedInterface> Interfaces;
    FObjectPropertyValues ContentDefaults;
};
