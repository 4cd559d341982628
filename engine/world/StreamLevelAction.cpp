/*
 * Loads or unloads a streaming level as a latent action. The constructor places the request on the
 * level through RequestStreaming, and each UpdateOperation asks IsRequestDone whether to finish
 * and trigger the caller's callback. The answer is read from the level's current state, so a later
 * opposite request ends this action instead of leaving it waiting.
 */
#include "engine/world/StreamLevelAction.h"

#include "engine/world/LevelStreaming.h"
#include "engine/world/World.h"

namespace
{
ULevelStreaming* RequestStreaming(UWorld* World, FName LevelName, bool bLoad, bool bMakeVisible,
                                  bool bShouldBlockOnLoad)
{
    ULevelStreaming* Level = World ? World->FindStreamingLevel(LevelName) : nullptr;
    if (!Level)
    {
        return nullptr;
    }
    if (bLoad)
    {
        Level->SetShouldBeLoaded(true);
        // A load can add visibility but not take it away: a level already meant to be visible
        // stays so when bMakeVisible is false.
        Level->SetShouldBeVisible(Level->ShouldBeVisible() || bMakeVisible);
        Level->bShouldBlockOnLoad = bShouldBlockOnLoad;
    }
    else
    {
        Level->SetShouldBeVisible(false);
        Level->SetShouldBeLoaded(false);
    }
    return Level;
}
} // namespace

FStreamLevelAction::FStreamLevelAction(bool bIsLoading, const FName& InLevelName,
                                       bool bIsMakeVisibleAfterLoad, bool bIsShouldBlockOnLoad,
                                       const FLatentActionInfo& InLatentInfo, UWorld* World)
    : bLoading(bIsLoading), bMakeVisibleAfterLoad(bIsMakeVisibleAfterLoad),
      bShouldBlockOnLoad(bIsShouldBlockOnLoad), LevelName(InLevelName), LatentInfo(InLatentInfo),
      Level(RequestStreaming(World, InLevelName, bIsLoading, bIsMakeVisibleAfterLoad, bIsShouldBlockOnLoad)),
      CallbackTarget(InLatentInfo.CallbackTarget)
{
}

void FStreamLevelAction::UpdateOperation(FLatentResponse& Response)
{
    Response.FinishAndTriggerIf(IsRequestDone(), LatentInfo.ExecutionFunction, LatentInfo.Linkage,
                                CallbackTarget);
}

bool FStreamLevelAction::IsRequestDone() const
{
    const ULevelStreaming* Streaming = Level.Get();
    // With no level to wait for, such as for an unknown name, the action counts as done and the
    // caller continues.
    if (!Streaming)
    {
        return true;
    }
    if (!bLoading)
    {
        // Also done when the level is wanted again, since the unload may then not happen.
        return !Streaming->IsLevelLoaded() || Streaming->ShouldBeLoaded();
    }
    if (!Streaming->ShouldBeLoaded() || Streaming->HasLoadFailed())
    {
        return true;
    }
    // Waits for visibility only if this action asked for it and the level is still meant to be
    // visible.
    return Streaming->IsLevelLoaded() &&
           (!bMakeVisibleAfterLoad || Streaming->IsLevelVisible() || !Streaming->ShouldBeVisible());
}

FString FStreamLevelAction::GetDescription() const
{
    return FString::Printf("%s %s", bLoading ? "Loading" : "Unloading", *LevelName.ToString());
}
