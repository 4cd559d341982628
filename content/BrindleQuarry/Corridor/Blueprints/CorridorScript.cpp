// The corridor's level script (BP_CorridorScript). At its start of play it binds the player's enter and exit
// broadcasts, which the trigger at the corridor's end raises, to its custom events, and locks the door named
// "LockedDoor" until the player comes up to it. Passing the trigger towards the capsule bay (enter) loads the
// bay at its place past the corridor and shows it once the levels manager has placed it; stepping back
// through it (exit) unloads the bay, the level the player turned away from. The script stands after the doors
// in its map: actors begin play in map order, and a door's start of play would undo the lock.

#include "content/BrindleQuarry/Scripting/ScriptWaits.h"
#include "engine/content/ContentFunctions.h"
#include "engine/framework/PlayerController.h"
#include "engine/log/EventLog.h"
#include "engine/world/GameplayStatics.h"
#include "engine/world/LevelStreaming.h"
#include "engine/world/World.h"
#include "game/framework/BQ_00Character.h"
#include "game/level/DoorBehavior.h"
#include "game/level/LevelsManager.h"

namespace
{
const FName LockedDoorName("LockedDoor");
// How near the player comes to the locked door for it to unlock.
constexpr float UnlockDistance = 600.0f;
const FName CapsuleBay("Quarry_CapsuleBay");
// The bay's map stands around its capsule; the corridor ends 1000 before it.
const FVector CapsuleBayOffset(12050.0f, 0.0f, 0.0f);

void ReportScriptError(const UObject* Script, const char* Problem)
{
    FEventLog::Get().Error(
        FString::Printf("CorridorScript: %s %s", Script ? *Script->GetName() : "nothing", Problem));
}

ALevelsManager* FindLevelsManager(const UObject* Script)
{
    TArray<AActor*> Managers;
    UGameplayStatics::GetAllActorsOfClass(Script, ALevelsManager::StaticClass(), Managers);
    return Managers.IsEmpty() ? nullptr : static_cast<ALevelsManager*>(Managers[0]);
}

ADoorBehavior* FindDoorOfLevel(const AActor& Script, FName DoorName)
{
    for (AActor* Actor : Script.GetLevel()->Actors)
    {
        if (Actor->GetFName() == DoorName)
        {
            return Cast<ADoorBehavior>(Actor);
        }
    }
    return nullptr;
}

APawn* GetPlayerPawn(const UObject* Script)
{
    const APlayerController* Player = UGameplayStatics::GetPlayerController(Script, 0);
    return Player ? Player->GetPawn() : nullptr;
}

// Next runs on the subject once it is ready, while the script and the subject are in play.
template <class T>
void WhenReady(AActor& Script, T& Subject, bool (*IsReady)(const AActor& Script, const T& Subject),
               void (*Next)(T& Subject))
{
    const TWeakObjectPtr<AActor> WeakScript(&Script);
    const TWeakObjectPtr<T> WeakSubject(&Subject);
    FScriptWaits::Make(*Script.GetWorld(),
                       [WeakScript, WeakSubject] { return WeakScript.IsValid() && WeakSubject.IsValid(); })
        ->WaitUntil([WeakScript, WeakSubject, IsReady] { return IsReady(*WeakScript, *WeakSubject); },
                    [WeakSubject, Next] { Next(*WeakSubject); });
}

bool IsPlayerNear(const AActor& Script, const ADoorBehavior& Door)
{
    const APawn* Pawn = GetPlayerPawn(&Script);
    return Pawn && FVector::Dist(Pawn->GetActorLocation(), Door.GetActorLocation()) <= UnlockDistance;
}

// Loaded, and placed at its offset.
bool IsCapsuleBayPlaced(const AActor& /*Script*/, const ALevelsManager& Manager)
{
    const ULevelStreaming* Bay = Manager.streamedLevels.FindRef(CapsuleBay).Get();
    return Bay && Bay->IsLevelLoaded() && !Manager.pendingOffsets.Contains(CapsuleBay);
}

void StartCorridorScript(AActor& Script)
{
    if (ABQ_00Character* Player = Cast<ABQ_00Character>(GetPlayerPawn(&Script)))
    {
        Player->onEnter.AddBinding(&Script, FName("OnConduitEnter"));
        Player->onExit.AddBinding(&Script, FName("OnConduitExit"));
    }
    else
    {
        ReportScriptError(&Script, "finds no player character to follow");
    }
    ADoorBehavior* Door = FindDoorOfLevel(Script, LockedDoorName);
    if (!Door)
    {
        ReportScriptError(&Script, "finds no door named LockedDoor in its level");
        return;
    }
    Door->LockDoor(true);
    WhenReady<ADoorBehavior>(Script, *Door, &IsPlayerNear, [](ADoorBehavior& Near) { Near.LockDoor(false); });
}

// The offset load's flow: the bay loads hidden, the manager places it when the load completes, then it is
// shown.
void LoadAndShowCapsuleBay(AActor& Script, ALevelsManager& Manager)
{
    Manager.LoadLevelWithOffset(CapsuleBay, CapsuleBayOffset, FRotator::ZeroRotator, true);
    WhenReady<ALevelsManager>(Script, Manager, &IsCapsuleBayPlaced,
                              [](ALevelsManager& Placed) { Placed.ChangeLevelVisibility(CapsuleBay, true); });
}

void UnloadCapsuleBay(AActor& /*Script*/, ALevelsManager& Manager)
{
    Manager.UnLoadLevel(CapsuleBay);
}

// The conduit's reports reach the script's custom events with the script as Self.
void WithLevelsManager(UObject* Self, void (*Action)(AActor& Script, ALevelsManager& Manager))
{
    AActor* Script = Cast<AActor>(Self);
    ALevelsManager* Manager = Script ? FindLevelsManager(Script) : nullptr;
    if (Manager)
    {
        Action(*Script, *Manager);
    }
    else
    {
        ReportScriptError(Self, "finds no levels manager to stream the capsule bay");
    }
}
} // namespace

IMPLEMENT_CONTENT_FUNCTION(CorridorScript,
                           [](UObject* Self, FScriptParams& /*Params*/)
                           {
                               if (AActor* Script = Cast<AActor>(Self))
                               {
                                   StartCorridorScript(*Script);
                               }
                           })
IMPLEMENT_CONTENT_FUNCTION(CorridorConduitEnter, [](UObject* Self, FScriptParams& /*Params*/)
                           { WithLevelsManager(Self, &LoadAndShowCapsuleBay); })
IMPLEMENT_CONTENT_FUNCTION(CorridorConduitExit, [](UObject* Self, FScriptParams& /*Params*/)
                           { WithLevelsManager(Self, &UnloadCapsuleBay); })
