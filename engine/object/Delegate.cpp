/*
 * Keeps the binding list of dynamic multicast delegates and logs what goes wrong with it. Names
 * are checked when bound and looked up again at each broadcast, whose results pass through
 * ReportFailure; a failed call is logged and the remaining bindings still run.
 */
#include "engine/object/Delegate.h"

#include "engine/log/EventLog.h"

void FMulticastScriptDelegate::AddBinding(UObject* Object, FName FunctionName)
{
    if (!IsValid(Object) || !Object->FindFunction(FunctionName))
    {
        FEventLog::Get().Error(
            FString::Printf("cannot bind a delegate to '%s' of %s: no such reflected function",
                            *FunctionName.ToString(), Object ? *Object->GetName() : "no object"));
        return;
    }
    // Dead bindings are dropped only here, on a successful bind, so until then the list may hold
    // entries whose object is gone.
    InvocationList.RemoveAll([](const FScriptDelegateBinding& Binding) { return !Binding.Object.IsValid(); });
    InvocationList.Add(FScriptDelegateBinding{Object, FunctionName});
}

bool FMulticastScriptDelegate::Contains(const UObject* Object, FName FunctionName) const
{
    return InvocationList.ContainsByPredicate(
        [&](const FScriptDelegateBinding& Binding)
        { return Binding.Object.Get() == Object && Binding.FunctionName == FunctionName; });
}

void FMulticastScriptDelegate::ReportFailure(const FScriptDelegateBinding& Binding, const FCallResult& Result)
{
    if (!Result)
    {
        FEventLog::Get().Error(FString::Printf("delegate call of '%s' failed: %s",
                                               *Binding.FunctionName.ToString(), *Result.Error));
    }
}

namespace ReflectionDetail
{
UFunction* RegisterDelegateSignature(std::unique_ptr<UFunction> Signature)
{
    // The plain pointer stays usable after the move because the package now owns the signature.
    UFunction* Registered = Signature.get();
    Registered->GetPackage()->Add(std::move(Signature));
    return Registered;
}
} // namespace ReflectionDetail
