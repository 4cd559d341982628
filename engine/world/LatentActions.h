#pragma once

#include "engine/core/Array.h"
#include "engine/core/Name.h"
#include "engine/core/String.h"
#include "engine/object/WeakObjectPtr.h"

#include <memory>

// Where a latent action reports its completion: the function (by reflected name) to call on the callback
// target, and the link handed to it.
struct FLatentActionInfo
{
    int32 Linkage = -1;
    int32 UUID = -1;
    FName ExecutionFunction = NAME_None;
    UObject* CallbackTarget = nullptr;

    FLatentActionInfo() = default;
    FLatentActionInfo(int32 InLinkage, int32 InUUID, const char* InFunctionName, UObject* InCallbackTarget)
        : Linkage(InLinkage), UUID(InUUID), ExecutionFunction(InFunctionName),
          CallbackTarget(InCallbackTarget)
    {
    }
};

// What an action answers from one update: whether it has finished, and the execution functions to call.
class FLatentResponse
{
public:
    explicit FLatentResponse(float InDeltaTime) : DeltaTime(InDeltaTime) {}

    FLatentResponse& DoneIf(bool Condition)
    {
        bRemoveAction |= Condition;
        return *this;
    }
    FLatentResponse& FinishAndTriggerIf(bool Condition, FName ExecutionFunction, int32 Linkage,
                                        const TWeakObjectPtr<UObject>& CallbackTarget)
    {
        if (Condition)
        {
            bRemoveAction = true;
            TriggerLink(ExecutionFunction, Linkage, CallbackTarget);
        }
        return *this;
    }
    // Calls the execution function after this update, without finishing the action.
    FLatentResponse& TriggerLink(FName ExecutionFunction, int32 Linkage,
                                 const TWeakObjectPtr<UObject>& CallbackTarget)
    {
        Links.Add({ExecutionFunction, Linkage, CallbackTarget});
        return *this;
    }

    // The seconds since the previous update: the frame's delta time.
    float GetElapsedTime() const { return DeltaTime; }

private:
    friend class FLatentActionManager;

    struct FLink
    {
        FName ExecutionFunction;
        int32 Linkage;
        TWeakObjectPtr<UObject> CallbackTarget;
    };

    float DeltaTime;
    bool bRemoveAction = false;
    TArray<FLink> Links;
};

// An operation spread over frames, updated once per frame until it reports that it has finished.
class FPendingLatentAction
{
public:
    virtual ~FPendingLatentAction() = default;

    virtual void UpdateOperation(FLatentResponse& Response) = 0;
    // Its callback target is gone; the action is deleted right after.
    virtual void NotifyObjectDestroyed() {}
    // It is removed before finishing; the action is deleted right after.
    virtual void NotifyActionAborted() {}
    virtual FString GetDescription() const { return FString(); }
};

// The latent actions of one world, held by (callback target or none, UUID).
//
// Tick updates each action once. A finished action is deleted after its execution functions have run,
// so those may register new actions under the same pair. An action registered during Tick is updated
// from the next Tick on. An action whose callback target is gone is notified and dropped.
class FLatentActionManager
{
public:
    FLatentActionManager() = default;
    FLatentActionManager(const FLatentActionManager&) = delete;
    FLatentActionManager& operator=(const FLatentActionManager&) = delete;

    // Takes ownership of the action. InActionObject is its callback target, or null for none.
    void AddNewAction(UObject* InActionObject, int32 UUID, FPendingLatentAction* NewAction);

    // The first action held under (InActionObject, UUID) that has not finished or been removed.
    template <class T> T* FindExistingAction(UObject* InActionObject, int32 UUID)
    {
        return static_cast<T*>(FindAction(InActionObject, UUID));
    }

    // Aborts the target's actions: each is notified and deleted (once Tick is done, during a Tick).
    void RemoveActionsForObject(TWeakObjectPtr<UObject> InObject);
    int32 GetNumActionsForObject(TWeakObjectPtr<UObject> InObject) const;

    void Tick(float DeltaTime);

private:
    struct FActionEntry
    {
        TWeakObjectPtr<UObject> Target;
        int32 UUID = -1;
        std::unique_ptr<FPendingLatentAction> Action;
        // Finished, aborted or dropped: deleted once no update is running.
        bool bDone = false;

        bool IsHeldFor(const TWeakObjectPtr<UObject>& InTarget) const
        {
            return !bDone && !Target.IsStale() && Target == InTarget;
        }
    };

    FPendingLatentAction* FindAction(UObject* InActionObject, int32 UUID) const;
    void UpdateAction(int32 Index, float DeltaTime);
    static void ExecuteLinks(const FLatentResponse& Response);
    void DeleteDoneActions();

    TArray<FActionEntry> Actions;
    bool bTicking = false;
};
