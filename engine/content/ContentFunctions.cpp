/*
 * Turns a parameter's name into a typed address inside one call's parameter memory;
 * FScriptParams::Get and SetReturnValue both go through it, so a wrong name or type ends as an
 * event log error and null.
 */
#include "engine/content/ContentFunctions.h"

#include "engine/log/EventLog.h"
#include "engine/object/Function.h"

void* FScriptParams::FindValue(FName ParameterName, const FPropertyType& Type) const
{
    const FProperty* Parameter = Function.FindPropertyByName(ParameterName);
    if (!Parameter)
    {
        FEventLog::Get().Error(FString::Printf("%s has no parameter '%s'", *Function.GetSignatureText(),
                                               *ParameterName.ToString()));
        return nullptr;
    }
    // Types are compared by address, since the caller casts the result to T without a further
    // check.
    if (&Parameter->GetType() != &Type)
    {
        FEventLog::Get().Error(FString::Printf("%s: parameter %s is a %s, not a %s",
                                               *Function.GetSignatureText(), *Parameter->GetName(),
                                               *Parameter->GetType().GetCPPType(), *Type.GetCPPType()));
        return nullptr;
    }
    return Parameter->ContainerPtrToValuePtr(Parms);
}
