#include "engine/content/ContentFunctions.h"

#include "engine/core/Map.h"
#include "engine/log/EventLog.h"
#include "engine/object/Function.h"

namespace
{
TMap<FName, FContentFunction>& GetFunctions()
{
    static TMap<FName, FContentFunction> Functions;
    return Functions;
}
} // namespace

void* FScriptParams::FindValue(FName ParameterName, const FPropertyType& Type) const
{
    const FProperty* Parameter = Function.FindPropertyByName(ParameterName);
    if (!Parameter)
    {
        FEventLog::Get().Error(FString::Printf("%s has no parameter '%s'", *Function.GetSignatureText(),
                                               *ParameterName.ToString()));
        return nullptr;
    }
    if (&Parameter->GetType() != &Type)
    {
        FEventLog::Get().Error(FString::Printf("%s: parameter %s is a %s, not a %s",
                                               *Function.GetSignatureText(), *Parameter->GetName(),
                                               *Parameter->GetType().GetCPPType(), *Type.GetCPPType()));
        return nullptr;
    }
    return Parameter->ContainerPtrToValuePtr(Parms);
}

void FContentFunctions::Register(FName Name, FContentFunction Function)
{
    if (GetFunctions().Contains(Name))
    {
        FEventLog::Get().Error("a content function '" + Name.ToString() + "' is registered already");
        return;
    }
    GetFunctions().Add(Name, std::move(Function));
}

const FContentFunction* FContentFunctions::Find(FName Name)
{
    return GetFunctions().Find(Name);
}
