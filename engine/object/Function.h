#pragma once

#include "engine/object/Field.h"

#include <cstddef>
#include <functional>

class UClass;
class UObject;

// A reflected function: its parameters are its properties, laid out in a parameter block.
class UFunction : public UStruct
{
public:
    using FNativeFunction = std::function<void(UObject* Object, void* Parms)>;

    UFunction(FName InName, UPackage* InPackage, EFunctionFlags InFlags)
        : UStruct(InName, InPackage, nullptr), FunctionFlags(InFlags)
    {
    }

    EFunctionFlags GetFunctionFlags() const { return FunctionFlags; }
    bool HasAnyFunctionFlags(EFunctionFlags Any) const { return EnumHasAnyFlags(FunctionFlags, Any); }
    UClass* GetOwnerClass() const { return OwnerClass; }
    void SetOwnerClass(UClass* Class) { OwnerClass = Class; }

    // Appends a parameter at the next aligned offset of the block.
    FProperty* AddParameter(FName ParamName, const FPropertyType& Type, EPropertyFlags Flags);
    const TArray<FProperty*>& GetParameters() const { return GetOwnProperties(); }
    // The parameters a caller passes: all but the return value.
    int32 NumArguments() const;
    FProperty* GetReturnProperty() const { return ReturnProperty; }
    size_t GetParmsSize() const { return ParmsSize; }
    size_t GetParmsAlignment() const { return ParmsAlignment; }

    void SetNativeFunction(FNativeFunction Function) { NativeFunction = std::move(Function); }
    bool HasImplementation() const { return static_cast<bool>(NativeFunction); }
    void Invoke(UObject* Object, void* Parms) const;

    // Same parameters, in the same order, of the same types and kinds.
    bool IsSignatureCompatibleWith(const UFunction& Other) const;
    // A new function with this one's parameters and flags (for a content class's override of an event).
    std::unique_ptr<UFunction> DuplicateSignature(UPackage* InPackage) const;
    // A new function of that name and those flags with this one's parameters (for a content class's event
    // that delegates of this signature bind).
    std::unique_ptr<UFunction> DuplicateSignatureAs(FName NewName, UPackage* InPackage,
                                                    EFunctionFlags NewFlags) const;

    FString GetSignatureText() const;

private:
    EFunctionFlags FunctionFlags;
    UClass* OwnerClass = nullptr;
    FProperty* ReturnProperty = nullptr;
    size_t ParmsSize = 0;
    size_t ParmsAlignment = 1;
    FNativeFunction NativeFunction;
};

// The parameter block of one call: constructed for the function's parameters, destroyed with them.
class FParamBlock
{
public:
    explicit FParamBlock(const UFunction* InFunction);
    ~FParamBlock();
    FParamBlock(const FParamBlock&) = delete;
    FParamBlock& operator=(const FParamBlock&) = delete;

    void* GetData() { return Data; }
    const UFunction* GetFunction() const { return Function; }
    void* GetValuePtr(const FProperty& Parameter) { return Parameter.ContainerPtrToValuePtr(Data); }

private:
    // Most parameter lists fit here, so a call needs no allocation.
    static constexpr size_t InlineSize = 256;
    alignas(std::max_align_t) unsigned char InlineData[InlineSize];

    const UFunction* Function;
    void* Data;
};
