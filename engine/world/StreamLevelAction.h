#pragma once

#include "engine/object/WeakObjectPtr.h"
#include "engine/world/LatentActions.h"

class ULevelStreaming;
class UWorld;

// The latent load or unload of one of a world's streaming levels, by name (see UWorld::FindStreamingLevel).
//
// At creation it finds the streaming level and exposes it at once (Level: none when no streaming level of the
// world has that name). A load then asks the level to be loaded and, when bMakeVisibleAfterLoad, visible (a
// visibility asked for earlier stays); an unload asks it to be hidden and unloaded. Nothing streams inside
// this call: the world's streaming update carries the request out over the following frames.
//
// It finishes in the first update that finds the request carried out: a load once the level is loaded (and
// visible, if asked), an unload once it is unloaded; at once when no level matched. It finishes as well when
// nothing more will come of the request: the load failed, or a later request asked for the opposite. Then the
// latent info's ExecutionFunction, if any, is called on its CallbackTarget.
class FStreamLevelAction : public FPendingLatentAction
{
public:
    FStreamLevelAction(bool bIsLoading, const FName& InLevelName, bool bIsMakeVisibleAfterLoad,
                       bool bIsShouldBlockOnLoad, const FLatentActionInfo& InLatentInfo, UWorld* World);

    void UpdateOperation(FLatentResponse& Response) override;
    FString GetDescription() const override;

    const bool bLoading;
    const bool bMakeVisibleAfterLoad;
    const bool bShouldBlockOnLoad;
    const FName LevelName;
    const FLatentActionInfo LatentInfo;
    const TWeakObjectPtr<ULevelStreaming> Level;

private:
    bool IsRequestDone() const;

    // The latent info's target, held weakly: the call never reaches a target that is gone.
    TWeakObjectPtr<UObject> CallbackTarget;
};
