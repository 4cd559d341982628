/*
 * Runs a world's latent actions: Tick walks the entries once, lets each action fill a response,
 * then calls the reflected functions listed in it. Finishing, aborting or losing the target only
 * sets bDone, and DeleteDoneActions erases such entries once the walk is over. Lookups, counts and
 * updates skip entries with bDone set, so a finished action is out of sight while it is still
 * stored.
 */
#include "engine/world/LatentActions.h"

#include "engine/log/EventLog.h"
#include "engine/object/ScriptCall.h"

#include <algorithm>

namespace
{
// The execution function gets the link when it takes one parameter, and nothing when it takes none.
FCallResult CallExecutionFunction(UObject* Target, FName FunctionName, int32 Linkage)
{
    UFunction* Function = Target->FindFunction(FunctionName);
    if (!Function)
    {
        return FCallResult::Failure(FString::Printf("%s has no function '%s'", *Target->GetClass()->GetName(),
                                                    *FunctionName.ToString()));
    }
    // Whether a function with more than one parameter can be called without arguments is left to
    // CallFunction, whose result is passed on.
    return Function->NumArguments() == 1 ? CallFunction(Target, Function, Linkage)
                                         : CallFunction(Target, Function);
}
} // namespace

void FLatentActionManager::AddNewAction(UObject* InActionObject, int32 UUID, FPendingLatentAction* NewAction)
{
    BQ_CHECK(NewAction, "a latent action must be given");
    Actions.Add(FActionEntry{InActionObject, UUID, std::unique_ptr<FPendingLatentAction>(NewAction)});
}

FPendingLatentAction* FLatentActionManager::FindAction(UObject* InActionObject, int32 UUID) const
{
    // A null object gives an empty weak pointer, which matches entries registered without a
    // target. IsHeldFor rejects stale entries, so one whose target has died is not taken for one
    // of those.
    const TWeakObjectPtr<UObject> Target(InActionObject);
    const FActionEntry* Found = Actions.FindByPredicate(
        [&](const FActionEntry& Entry) { return Entry.UUID == UUID && Entry.IsHeldFor(Target); });
    // The action has its own heap allocation, so this pointer survives growth of the array and is
    // good until the entry is deleted.
    return Found ? Found->Action.get() : nullptr;
}

void FLatentActionManager::RemoveActionsForObject(TWeakObjectPtr<UObject> InObject)
{
    // Counted first: actions that the notifications register are not part of this removal.
    const int32 Count = Actions.Num();
    for (int32 Index = 0; Index < Count; ++Index)
    {
        if (Actions[Index].IsHeldFor(InObject))
        {
            // Marked before the notification, so that code run by it no longer finds the action
            // and a nested removal does not abort it twice.
            Actions[Index].bDone = true;
            Actions[Index].Action->NotifyActionAborted();
        }
    }
    // During a Tick the erasure has to wait: its loop goes by index up to a fixed count, and the
    // action whose update led here may still be running.
    if (!bTicking)
    {
        DeleteDoneActions();
    }
}

int32 FLatentActionManager::GetNumActionsForObject(TWeakObjectPtr<UObject> InObject) const
{
    return int32(std::count_if(Actions.begin(), Actions.end(),
                               [&](const FActionEntry& Entry) { return Entry.IsHeldFor(InObject); }));
}

void FLatentActionManager::Tick(float DeltaTime)
{
    bTicking = true;
    // The count is fixed before the loop: with three entries, one added by the first update gets
    // index 3 and is not reached in this pass.
    const int32 Count = Actions.Num();
    for (int32 Index = 0; Index < Count; ++Index)
    {
        UpdateAction(Index, DeltaTime);
    }
    bTicking = false;
    DeleteDoneActions();
}

void FLatentActionManager::UpdateAction(int32 Index, float DeltaTime)
{
    // Entries are reached by index throughout: the action and its callbacks may add entries.
    if (Actions[Index].bDone)
    {
        return;
    }
    // Tested before the update, so that UpdateOperation does not start for an action whose target
    // has already died.
    if (Actions[Index].Target.IsStale())
    {
        Actions[Index].bDone = true;
        Actions[Index].Action->NotifyObjectDestroyed();
        return;
    }
    // The response's bRemoveAction is or-ed into bDone below, because the action may have been
    // aborted during its own update; a plain assignment would bring it back.
    FLatentResponse Response(DeltaTime);
    Actions[Index].Action->UpdateOperation(Response);
    // Marked before the callbacks run, so that they no longer find it and may register its successor.
    Actions[Index].bDone |= Response.bRemoveAction;
    // The links sit in the local response and not in the entry, so callbacks that grow Actions do
    // not disturb the list being walked.
    ExecuteLinks(Response);
}

void FLatentActionManager::ExecuteLinks(const FLatentResponse& Response)
{
    for (const FLatentResponse::FLink& Link : Response.Links)
    {
        // Resolved just before its own call, since an earlier callback in the list may have
        // destroyed this target.
        UObject* Target = Link.CallbackTarget.Get();
        if (!Target || Link.ExecutionFunction.IsNone())
        {
            continue;
        }
        if (const FCallResult Result = CallExecutionFunction(Target, Link.ExecutionFunction, Link.Linkage);
            !Result)
        {
            FEventLog::Get().Error(
                FString::Printf("latent action of %s: %s", *Target->GetPathName(), *Result.Error));
        }
    }
}

void FLatentActionManager::DeleteDoneActions()
{
    Actions.RemoveAll([](const FActionEntry& Entry) { return Entry.bDone; });
}
