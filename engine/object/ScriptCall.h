/*
 * Runs a reflected function in a fixed order: target, function and argument count are checked,
 * then the argument types, then the result type; only then is the block filled, the function run
 * and the outputs copied back. A refused call therefore neither runs the function nor changes the
 * caller's variables. The by-name calls find the function and end in the same Call, with R void
 * when no result is wanted.
 */
#pragma once

// Calling reflected functions by name with typed arguments: the arguments are checked against the
// function's parameters (number and types), copied into a parameter block, and out parameters are copied
// back into the caller's variables.

#include "engine/object/Class.h"
#include "engine/object/Function.h"
#include "engine/object/PropertyTypes.h"

#include <type_traits>

// A default-made result is a success with an empty Error, which is what Success() returns.
struct FCallResult
{
    bool bSucceeded = true;
    FString Error;

    explicit operator bool() const { return bSucceeded; }
    static FCallResult Success() { return {}; }
    static FCallResult Failure(const FString& Error) { return {false, Error}; }
};

namespace ScriptCallDetail
{
// Text arguments are passed as FString.
template <class A>
using TStoredArg = std::conditional_t<std::is_convertible_v<A, const char*>, FString, std::remove_cvref_t<A>>;

// Types match by the identity of their descriptors, so no numeric conversion takes place: an int 3
// given for a float parameter is refused, and the caller must pass 3.0f.
template <class A> bool ArgumentMatches(const FProperty& Parameter, const A& Argument)
{
    using Stored = TStoredArg<A>;
    if (&PropertyTypeOf<Stored>() == &Parameter.GetType())
    {
        return true;
    }
    // An object of a subclass passes where its base class is expected.
    if constexpr (std::is_pointer_v<Stored> && std::is_base_of_v<UObject, std::remove_pointer_t<Stored>>)
    {
        // Null passes for an object parameter of any class, since there is no object whose class
        // could be tested.
        return Parameter.GetType().GetKind() == EPropertyKind::Object &&
               (!Argument || Argument->IsA(Parameter.GetType().GetPropertyClass()));
    }
    return false;
}

// The slot is written through an unchecked cast, so ArgumentMatches must have accepted this
// argument first.
template <class A> void WriteArgument(FParamBlock& Block, const FProperty& Parameter, const A& Argument)
{
    using Stored = TStoredArg<A>;
    void* Slot = Block.GetValuePtr(Parameter);
    if constexpr (std::is_pointer_v<Stored> && std::is_base_of_v<UObject, std::remove_pointer_t<Stored>>)
    {
        // Object pointers of every reflected class share the UObject address.
        *static_cast<UObject**>(Slot) = const_cast<UObject*>(static_cast<const UObject*>(Argument));
    }
    else
    {
        *static_cast<Stored*>(Slot) = Stored(Argument);
    }
}

template <class A> void ReadBackArgument(FParamBlock& Block, const FProperty& Parameter, A&& Argument)
{
    using Plain = std::remove_reference_t<A>;
    // Copies back only into variables the caller can change. Temporaries, const variables and
    // arrays such as string literals are skipped, and so are pointers, so an object pointer set by
    // the function does not reach the caller's variable.
    if constexpr (std::is_lvalue_reference_v<A> && !std::is_const_v<Plain> && !std::is_pointer_v<Plain> &&
                  !std::is_array_v<Plain>)
    {
        if (Parameter.HasAnyPropertyFlags(CPF_OutParm))
        {
            Argument = *static_cast<Plain*>(Block.GetValuePtr(Parameter));
        }
    }
}

FCallResult CheckCall(UObject* Target, const UFunction* Function, int32 ArgumentCount);
FString DescribeMismatch(const UFunction& Function, const FProperty& Parameter, int32 Index,
                         const FString& Given);

template <class... Args> FCallResult CheckArguments(const UFunction& Function, const Args&... Arguments)
{
    [[maybe_unused]] const TArray<FProperty*>& Parameters = Function.GetParameters();
    FCallResult Result;
    [[maybe_unused]] int32 Index = 0;
    (
        [&]
        {
            // Once Result is a failure no further argument is tested, so the message names the
            // first mismatch. Index still advances for every argument.
            if (Result && !ArgumentMatches(*Parameters[Index], Arguments))
            {
                Result = FCallResult::Failure(DescribeMismatch(
                    Function, *Parameters[Index], Index, PropertyTypeOf<TStoredArg<Args>>().GetCPPType()));
            }
            ++Index;
        }(),
        ...);
    return Result;
}

template <class R, class... Args>
FCallResult Call(UObject* Target, UFunction* Function, R* OutReturn, Args&&... Arguments)
{
    if (FCallResult Checked = CheckCall(Target, Function, int32(sizeof...(Args))); !Checked)
    {
        return Checked;
    }
    if (FCallResult Checked = CheckArguments(*Function, Arguments...); !Checked)
    {
        return Checked;
    }
    if constexpr (!std::is_void_v<R>)
    {
        const FProperty* Return = Function->GetReturnProperty();
        // The result type must be exactly R; unlike an object argument, a subclass pointer is not
        // accepted for its base.
        if (!Return || &Return->GetType() != &PropertyTypeOf<R>())
        {
            return FCallResult::Failure(FString::Printf(
                "%s does not return %s", *Function->GetSignatureText(), *PropertyTypeOf<R>().GetCPPType()));
        }
    }
    FParamBlock Block(Function);
    [[maybe_unused]] const TArray<FProperty*>& Parameters = Function->GetParameters();
    // The fold over the comma runs left to right, so Index++ gives the first argument parameter 0,
    // the second parameter 1, and so on.
    [[maybe_unused]] int32 Index = 0;
    (WriteArgument(Block, *Parameters[Index++], Arguments), ...);
    Target->ProcessEvent(Function, Block.GetData());
    // Reading back walks the same parameters again, so the index must restart at 0.
    Index = 0;
    (ReadBackArgument(Block, *Parameters[Index++], std::forward<Args>(Arguments)), ...);
    if constexpr (!std::is_void_v<R>)
    {
        *OutReturn = *static_cast<R*>(Block.GetValuePtr(*Function->GetReturnProperty()));
    }
    return FCallResult::Success();
}
} // namespace ScriptCallDetail

// Runs the function on the target with these arguments. Fails, with the reason, for no target or
// function, or arguments of the wrong number or types.
template <class... Args> FCallResult CallFunction(UObject* Target, UFunction* Function, Args&&... Arguments)
{
    return ScriptCallDetail::Call<void>(Target, Function, nullptr, std::forward<Args>(Arguments)...);
}

template <class... Args> FCallResult CallFunctionByName(UObject* Target, FName Name, Args&&... Arguments)
{
    // A null target skips the lookup and goes on with a null function; CheckCall then reports the
    // missing target.
    UFunction* Function = Target ? Target->FindFunction(Name) : nullptr;
    if (Target && !Function)
    {
        return FCallResult::Failure(
            FString::Printf("%s has no function '%s'", *Target->GetClass()->GetName(), *Name.ToString()));
    }
    return CallFunction(Target, Function, std::forward<Args>(Arguments)...);
}

// The same, for a function with a result, which lands in OutReturn.
template <class R, class... Args>
FCallResult CallFunctionByNameWithResult(UObject* Target, FName Name, R& OutReturn, Args&&... Arguments)
{
    UFunction* Function = Target ? Target->FindFunction(Name) : nullptr;
    if (Target && !Function)
    {
        return FCallResult::Failure(
            FString::Printf("%s has no function '%s'", *Target->GetClass()->GetName(), *Name.ToString()));
    }
    // Nothing is written to OutReturn unless the call succeeds.
    return ScriptCallDetail::Call<R>(Target, Function, &OutReturn, std::forward<Args>(Arguments)...);
}
