/*
 * Streams sub-levels in and out by registering latent actions with the world and remembering the
 * streaming level behind each load. A load request puts its level into streamedLevels; visibility
 * changes, unloads, offsets and the final travel look it up there by name. Loads that need an
 * offset also leave a transform in pendingOffsets, which the completion callback writes into the
 * level. Start-up levels are requested before play begins, so BeginPlay can empty their list and
 * restart the UUID counter.
 */
#include "game/level/LevelsManager.h"

#include "engine/object/Reflection.h"
#include "engine/world/Engine.h"
#include "engine/world/GameplayStatics.h"
#include "engine/world/LevelStreaming.h"
#include "engine/world/StreamLevelAction.h"
#include "engine/world/World.h"
#include "game/BQ_00.h"

IMPLEMENT_CLASS(ALevelsManager, BQ_00_PACKAGE)

void ALevelsManager::RegisterReflection(TClassBuilder<ALevelsManager>& Builder)
{
    constexpr EFunctionFlags Callable = UF::BlueprintCallable | FUNC_Final;
    // The registered name of TerminateLevelLatentLoading must stay equal to the string
    // LoadLevelWithOffset puts in its latent info, since the callback is found by that name.
    Builder.Property("LevelToLoadBeginPlay", &ALevelsManager::LevelToLoadBeginPlay, UP::EditAnywhere)
        .Property("NextStreamLevel", &ALevelsManager::NextStreamLevel, UP::EditAnywhere)
        .Function("ChangeLevelVisibility", &ALevelsManager::ChangeLevelVisibility,
                  {"levelName", "newVisibility"}, Callable)
        .Function("LoadLevel", &ALevelsManager::LoadLevel, {"levelName", "InstantShow"}, Callable)
        .Function("LoadLevelWithOffset", &ALevelsManager::LoadLevelWithOffset,
                  {"levelName", "offsetPosition", "offsetRotation", "shouldBeVisible"}, Callable)
        .Function("OpenNextPersistentLevel", &ALevelsManager::OpenNextPersistentLevel, {}, Callable)
        .Function("TerminateLevelLatentLoading", &ALevelsManager::TerminateLevelLatentLoading, {},
                  Callable | UF::Protected)
        .Function("UnLoadLevel", &ALevelsManager::UnLoadLevel, {"levelName"}, Callable);
}

namespace
{
UWorld* FindWorld(const ALevelsManager* Manager)
{
    return UEngine::GetWorldFromContextObject(Manager, EGetWorldErrorMode::LogAndReturnNull);
}

// Actions are told apart by target and UUID together, so UUID 3 held for the manager does not
// clash with UUID 3 held for no target.
bool IsActionHeld(UWorld& World, UObject* CallbackTarget, int32 UUID)
{
    return World.GetLatentActionManager().FindExistingAction<FPendingLatentAction>(CallbackTarget, UUID) !=
           nullptr;
}
} // namespace

ALevelsManager::ALevelsManager()
{
    PrimaryActorTick.bCanEverTick = true;
}

void ALevelsManager::PostInitializeComponents()
{
    Super::PostInitializeComponents();
    for (const FName& LevelName : LevelToLoadBeginPlay)
    {
        // These go the same way as LoadLevel, so start-up levels are recorded too and can later be
        // hidden or unloaded by name.
        RequestOwnStreamAction(true, LevelName, true);
    }
}

void ALevelsManager::BeginPlay()
{
    Super::BeginPlay();
    SetActorTickEnabled(false);
    LevelToLoadBeginPlay.Empty();
    if (!NextStreamLevel.IsNone())
    {
        // This preload bypasses RequestOwnStreamAction: it takes no UUID from the counter and
        // leaves no entry in streamedLevels.
        UGameplayStatics::LoadStreamLevel(this, NextStreamLevel, false, false, FLatentActionInfo());
    }
    // The requests of play number their UUIDs from 0 again.
    latentUUID = 0;
}

void ALevelsManager::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
}

void ALevelsManager::ChangeLevelVisibility(FName levelName, bool newVisibility)
{
    // An unknown name yields an empty weak pointer, so it ends here just like a level that has
    // since been destroyed: nothing happens.
    if (ULevelStreaming* Level = streamedLevels.FindRef(levelName).Get())
    {
        Level->SetShouldBeVisible(newVisibility);
    }
}

void ALevelsManager::LoadLevel(FName levelName, bool InstantShow)
{
    RequestOwnStreamAction(true, levelName, InstantShow);
}

void ALevelsManager::LoadLevelWithOffset(FName levelName, FVector offsetPosition, FRotator offsetRotation,
                                         bool /*shouldBeVisible*/)
{
    UGameplayStatics::LoadStreamLevel(this, NextStreamLevel, false, false, FLatentActionInfo());
    const FLatentActionInfo LatentInfo(1, latentUUID++, "TerminateLevelLatentLoading", this);
    UWorld* World = FindWorld(this);
    if (!World || IsActionHeld(*World, this, LatentInfo.UUID))
    {
        return;
    }
    // Stored only after the checks above, so a refused request leaves no offset behind, although
    // its UUID is spent. The scale is fixed at one.
    pendingOffsets.Add(levelName,
                       FTransform(offsetRotation.Quaternion(), offsetPosition, FVector::OneVector));
    auto* Action = new FStreamLevelAction(true, levelName, false, false, LatentInfo, World);
    streamedLevels.Add(levelName, Action->Level);
    World->GetLatentActionManager().AddNewAction(this, LatentInfo.UUID, Action);
}

void ALevelsManager::TerminateLevelLatentLoading()
{
    // Names are gathered first because removing entries from the map while iterating over it would
    // invalidate the loop. An offset whose streaming level cannot be found stays pending.
    TArray<FName> Applied;
    for (const auto& [LevelName, Offset] : pendingOffsets)
    {
        if (ULevelStreaming* Level = streamedLevels.FindRef(LevelName).Get())
        {
            // The callback is not told which load completed, so each pending offset with a live
            // level is written now: with two loads under way, the first completion places both.
            Level->LevelTransform = Offset;
            Applied.Add(LevelName);
        }
    }
    for (const FName& LevelName : Applied)
    {
        pendingOffsets.Remove(LevelName);
    }
}

void ALevelsManager::UnLoadLevel(FName levelName)
{
    // Forgotten also when an action held under the pair kept the unload from being made.
    if (streamedLevels.Contains(levelName) && RequestOwnStreamAction(false, levelName, false))
    {
        // Without a world the request returns false and the entry is kept, so the unload can be
        // asked for again.
        streamedLevels.Remove(levelName);
    }
}

void ALevelsManager::OpenNextPersistentLevel()
{
    if (NextStreamLevel.IsNone())
    {
        return;
    }
    // Levels recorded here are asked to hide and unload before the travel; entries whose streaming
    // level is gone are passed over.
    for (const auto& [LevelName, Streaming] : streamedLevels)
    {
        if (ULevelStreaming* Level = Streaming.Get())
        {
            Level->SetShouldBeVisible(false);
            Level->SetShouldBeLoaded(false);
        }
    }
    UGameplayStatics::OpenLevel(this, NextStreamLevel, true, FString());
}

bool ALevelsManager::RequestOwnStreamAction(bool bLoad, FName levelName, bool bMakeVisibleAfterLoad)
{
    UWorld* World = FindWorld(this);
    if (!World)
    {
        return false;
    }
    // Neither a function nor a target is given, so the manager gets no callback when this action
    // completes. The post-increment hands out the current number: from 0, three requests take 0, 1
    // and 2.
    const FLatentActionInfo LatentInfo(-1, latentUUID++, nullptr, nullptr);
    if (IsActionHeld(*World, nullptr, LatentInfo.UUID))
    {
        return true;
    }
    auto* Action = new FStreamLevelAction(bLoad, levelName, bMakeVisibleAfterLoad, false, LatentInfo, World);
    World->GetLatentActionManager().AddNewAction(nullptr, LatentInfo.UUID, Action);
    if (bLoad)
    {
        streamedLevels.Add(levelName, Action->Level);
    }
    return true;
}
