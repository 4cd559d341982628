/*
 * Lays out a function's parameters in one block of memory, and compares, copies and calls
 * functions through that layout. AddParameter gives each parameter its offset and grows the
 * block's size and alignment; FParamBlock later uses them to obtain memory and construct the
 * values in it, and Invoke hands such memory to the native function. Add every parameter before
 * making a block: its memory is sized once, but the parameter list is read again when it is
 * destroyed.
 */
#include "engine/object/Function.h"

#include "engine/object/Object.h"

#include <cstdlib>
#include <new>

FProperty* UFunction::AddParameter(FName ParamName, const FPropertyType& Type, EPropertyFlags Flags)
{
    const size_t Alignment = Type.GetAlignment();
    // Rounds the current end up to a multiple of the alignment: with 5 bytes used and an alignment
    // of 4, (5 + 3) / 4 * 4 gives offset 8, and a 4-byte value then ends the block at 12.
    const size_t Offset = (ParmsSize + Alignment - 1) / Alignment * Alignment;
    ParmsSize = Offset + Type.GetSize();
    ParmsAlignment = std::max(ParmsAlignment, Alignment);
    FProperty* Parameter =
        AddProperty(std::make_unique<FOffsetProperty>(ParamName, Type, Flags | CPF_Parm, Offset));
    if (EnumHasAnyFlags(Flags, CPF_ReturnParm))
    {
        ReturnProperty = Parameter;
    }
    // A return value counts as an out parameter here, so a function that only returns something
    // gets the flag too.
    if (EnumHasAnyFlags(Flags, CPF_OutParm | CPF_ReturnParm))
    {
        FunctionFlags |= FUNC_HasOutParms;
    }
    return Parameter;
}

int32 UFunction::NumArguments() const
{
    return GetParameters().Num() - (ReturnProperty ? 1 : 0);
}

void UFunction::Invoke(UObject* Object, void* Parms) const
{
    // Without a native function the block stays as it was, so a caller reads back the constructed
    // or passed-in values.
    if (NativeFunction)
    {
        NativeFunction(Object, Parms);
    }
}

bool UFunction::IsSignatureCompatibleWith(const UFunction& Other) const
{
    const TArray<FProperty*>& Mine = GetParameters();
    const TArray<FProperty*>& Theirs = Other.GetParameters();
    if (Mine.Num() != Theirs.Num())
    {
        return false;
    }
    // Only these kinds must agree; names and the other property flags may differ.
    constexpr EPropertyFlags Kinds = CPF_OutParm | CPF_ReturnParm | CPF_ConstParm | CPF_ReferenceParm;
    for (int32 Index = 0; Index < Mine.Num(); ++Index)
    {
        // Types are compared by address, so both parameters must refer to the same type object.
        if (&Mine[Index]->GetType() != &Theirs[Index]->GetType() ||
            (Mine[Index]->GetPropertyFlags() & Kinds) != (Theirs[Index]->GetPropertyFlags() & Kinds))
        {
            return false;
        }
    }
    return true;
}

std::unique_ptr<UFunction> UFunction::DuplicateSignature(UPackage* InPackage) const
{
    // The copy starts without a native function, so it must not carry the native flag.
    return DuplicateSignatureAs(GetFName(), InPackage, FunctionFlags & ~FUNC_Native);
}

std::unique_ptr<UFunction> UFunction::DuplicateSignatureAs(FName NewName, UPackage* InPackage,
                                                           EFunctionFlags NewFlags) const
{
    auto Copy = std::make_unique<UFunction>(NewName, InPackage, NewFlags);
    for (const FProperty* Parameter : GetParameters())
    {
        // Adding in the same order repeats the offsets, and sets the copy's return property and
        // out-parameter flag again.
        Copy->AddParameter(Parameter->GetFName(), Parameter->GetType(), Parameter->GetPropertyFlags());
    }
    return Copy;
}

FString UFunction::GetSignatureText() const
{
    FString Text = GetName() + "(";
    bool bFirst = true;
    for (const FProperty* Parameter : GetParameters())
    {
        // The return value may stand anywhere in the list; it is left for the end, as in
        // "GetHealth(int32 Index) -> float".
        if (Parameter == ReturnProperty)
        {
            continue;
        }
        Text += (bFirst ? "" : ", ") + Parameter->GetType().GetCPPType() + " " + Parameter->GetName();
        bFirst = false;
    }
    Text += ")";
    if (ReturnProperty)
    {
        Text += " -> " + ReturnProperty->GetType().GetCPPType();
    }
    return Text;
}

namespace
{
size_t BlockAlignment(const UFunction* Function)
{
    // Allocation and release must pass the same alignment, so both take it from here.
    return std::max(Function->GetParmsAlignment(), alignof(std::max_align_t));
}
} // namespace

FParamBlock::FParamBlock(const UFunction* InFunction) : Function(InFunction)
{
    // Both limits are inclusive: a block of exactly 256 bytes stays inline, one of 257 goes to the
    // heap.
    const bool bFitsInline =
        Function->GetParmsSize() <= InlineSize && Function->GetParmsAlignment() <= alignof(std::max_align_t);
    Data = bFitsInline ? InlineData
                       : ::operator new(Function->GetParmsSize(), std::align_val_t(BlockAlignment(Function)));
    for (const FProperty* Parameter : Function->GetParameters())
    {
        Parameter->GetType().Construct(Parameter->ContainerPtrToValuePtr(Data));
    }
}

FParamBlock::~FParamBlock()
{
    // The values are destroyed first, while their memory is still held.
    for (const FProperty* Parameter : Function->GetParameters())
    {
        Parameter->GetType().Destruct(Parameter->ContainerPtrToValuePtr(Data));
    }
    if (Data != InlineData)
    {
        ::operator delete(Data, std::align_val_t(BlockAlignment(Function)));
    }
}
