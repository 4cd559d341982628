/*
 * Two requests to bring in another map, each made through the context object's world and dropped
 * when there is none. LoadStreamLevel queues a latent action that the world's manager then
 * updates, while OpenLevel hands the map's name to the engine as a travel request.
 */
#include "engine/log/EventLog.h"
#include "engine/world/Engine.h"
#include "engine/world/GameplayStatics.h"
#include "engine/world/StreamLevelAction.h"
#include "engine/world/World.h"

void UGameplayStatics::LoadStreamLevel(const UObject* WorldContextObject, FName LevelName,
                                       bool bMakeVisibleAfterLoad, bool bShouldBlockOnLoad,
                                       FLatentActionInfo LatentInfo)
{
    UWorld* World =
        UEngine::GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::LogAndReturnNull);
    if (!World)
    {
        return;
    }
    FLatentActionManager& LatentManager = World->GetLatentActionManager();
    // Asked for as the base type, because FindExistingAction casts without a check and the pair
    // may be held by an action of another kind.
    if (LatentManager.FindExistingAction<FPendingLatentAction>(LatentInfo.CallbackTarget, LatentInfo.UUID))
    {
        return;
    }
    LatentManager.AddNewAction(LatentInfo.CallbackTarget, LatentInfo.UUID,
                               new FStreamLevelAction(true, LevelName, bMakeVisibleAfterLoad,
                                                      bShouldBlockOnLoad, LatentInfo, World));
}

void UGameplayStatics::OpenLevel(const UObject* WorldContextObject, FName LevelName, bool /*bAbsolute*/,
                                 FString /*Options*/)
{
    UWorld* World =
        UEngine::GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::LogAndReturnNull);
    if (!World)
    {
        return;
    }
    // A world can exist while no engine is set; the request is then logged and dropped.
    if (!GEngine)
    {
        FEventLog::Get().Error("OpenLevel " + LevelName.ToString() + ": no engine runs to travel");
        return;
    }
    GEngine->SetClientTravel(World, LevelName.ToString());
}
