/*
 * Holds the checks and messages of a reflected call that do not depend on the C++ argument types.
 * CheckCall must pass before arguments are compared, because that step indexes the parameter list
 * by position.
 */
#include "engine/object/ScriptCall.h"

namespace ScriptCallDetail
{
FCallResult CheckCall(UObject* Target, const UFunction* Function, int32 ArgumentCount)
{
    if (!IsValid(Target))
    {
        return FCallResult::Failure("no target object for the call");
    }
    if (!Function)
    {
        // The target was checked first because this message reads its name.
        return FCallResult::Failure(FString::Printf("no function to call on %s", *Target->GetName()));
    }
    if (ArgumentCount != Function->NumArguments())
    {
        return FCallResult::Failure(FString::Printf("%s takes %d arguments, %d given",
                                                    *Function->GetSignatureText(), Function->NumArguments(),
                                                    ArgumentCount));
    }
    return FCallResult::Success();
}

FString DescribeMismatch(const UFunction& Function, const FProperty& Parameter, int32 Index,
                         const FString& Given)
{
    // Index counts from 0 and the message from 1, so Index 0 reads as argument 1.
    return FString::Printf("%s: argument %d (%s) must be %s, %s given", *Function.GetSignatureText(),
                           Index + 1, *Parameter.GetName(), *Parameter.GetType().GetCPPType(), *Given);
}
} // namespace ScriptCallDetail
