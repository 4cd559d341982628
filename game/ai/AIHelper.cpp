/*
 * Keeps the shared knowledge of the robots: way points by area, cameras, squads, who sees the
 * player and where the player was last reported. BeginPlay publishes the singleton and scans the
 * level; robots then register through AddEntity and ask ChooseNextPatrolPos for their next way
 * point, which is picked by path order or at random from the scanned zones. Robots and cameras are
 * held by weak pointers, so these lists do not keep them alive. Failed patrol requests show a
 * debug message and return a default record.
 */
#include "game/ai/AIHelper.h"

#include "engine/core/MathUtility.h"
#include "engine/log/EventLog.h"
#include "engine/object/Reflection.h"
#include "engine/world/GameplayStatics.h"
#include "game/BQ_00.h"
#include "game/ai/BQ_AI.h"
#include "game/ai/CameraDetection.h"
#include "game/ai/DebugMessage.h"

#include <algorithm>

// Null until a helper has begun play, so whoever calls GetSingleton must be ready for null.
AAIHelper* AAIHelper::Singleton = nullptr;

IMPLEMENT_CLASS(AAIHelper, BQ_00_PACKAGE)

void AAIHelper::RegisterReflection(TClassBuilder<AAIHelper>& Builder)
{
    constexpr EFunctionFlags Callable = UF::BlueprintCallable | FUNC_Final;
    Builder.Function("AddEntity", &AAIHelper::AddEntity, {"_entity"}, Callable)
        .Function("ChooseNextPatrolPos", &AAIHelper::ChooseNextPatrolPos, {"_entity"}, Callable)
        .Function("ChooseNextSeekPos", &AAIHelper::ChooseNextSeekPos, {"_squad", "_pos"}, Callable)
        .Function("EntityLostPlayer", &AAIHelper::EntityLostPlayer, {"_entity"}, Callable)
        .Function("EntitySeesPlayer", &AAIHelper::EntitySeesPlayer, {"_entity"}, Callable)
        .Function("GetCurrentPatrolPosData", &AAIHelper::GetCurrentPatrolPosData, {"_pos"}, Callable)
        .StaticFunction("GetSingleton", &AAIHelper::GetSingleton, {}, Callable | UF::BlueprintPure)
        .Function("IsSearchZoneFinished", &AAIHelper::IsSearchZoneFinished, {"_squad"}, Callable)
        .Function("SearchZoneHasPoint", &AAIHelper::SearchZoneHasPoint, {"_squad", "_pos"}, Callable)
        .Function("switchLevelAI", &AAIHelper::switchLevelAI, {}, Callable)
        .Function("UpdatePlayerPos", &AAIHelper::UpdatePlayerPos, {"_pos"}, Callable);
}

namespace
{
// Drops the entries whose object is gone, then appends the object unless the list holds it.
template <class T> void AddUniqueLive(TArray<TWeakObjectPtr<T>>& List, T* Object)
{
    // Purging comes first, so a squad's list does not pile up dead robots as new ones are added.
    List.RemoveAll([](const TWeakObjectPtr<T>& Listed) { return !Listed.IsValid(); });
    List.AddUnique(TWeakObjectPtr<T>(Object));
}

// Content may call with no robot, or one already destroyed: nothing changes.
bool CheckEntity(const ABQ_AI* Entity, const char* FunctionName)
{
    if (IsValid(Entity))
    {
        return true;
    }
    FEventLog::Get().Error(FString::Printf("AIHelper.%s: no robot was given", FunctionName));
    return false;
}

// One record at random among those at that step of the path, counted in list order; null when none is.
const FAIWayPointData* DrawRecordAtStep(const TArray<FAIWayPointData>& Zone, int32 Step)
{
    const auto IsAtStep = [Step](const FAIWayPointData& Record) { return Record.orderInPath == Step; };
    const int32 Candidates = int32(std::count_if(Zone.begin(), Zone.end(), IsAtStep));
    // Leaving here also keeps the modulo below from dividing by zero.
    if (Candidates == 0)
    {
        return nullptr;
    }
    int32 Remaining = FMath::Rand() % Candidates;
    for (const FAIWayPointData& Record : Zone)
    {
        // Remaining counts down only at matching records. With steps 0, 1, 1, 2, Step 1 and a draw
        // of 1, the first match lowers it to 0 and the second is returned.
        if (IsAtStep(Record) && Remaining-- == 0)
        {
            return &Record;
        }
    }
    return nullptr;
}

void ShowPatrolFailure(const char* Message)
{
    ShowAIDebugMessage(Message, FColor::Red);
}
} // namespace

AAIHelper::AAIHelper()
{
    PrimaryActorTick.bCanEverTick = true;
    PrimaryActorTick.bStartWithTickEnabled = true;
}

AAIHelper* AAIHelper::GetSingleton()
{
    return Singleton;
}

void AAIHelper::BeginPlay()
{
    Super::BeginPlay();
    if (Singleton)
    {
        ShowAIDebugMessage("Multiple instance AIHelper founded !", FColor::Red);
    }
    else
    {
        Singleton = this;
    }
    // A helper that did not become the singleton still scans and fills its own zones.
    ScanWayPointsAndCameras();
}

void AAIHelper::BeginDestroy()
{
    Singleton = nullptr;
    Super::BeginDestroy();
}

void AAIHelper::ScanWayPointsAndCameras()
{
    TArray<AActor*> Actors;
    UGameplayStatics::GetAllActorsOfClass(this, AAIWayPoint::StaticClass(), Actors);
    for (AActor* Actor : Actors)
    {
        if (const AAIWayPoint* WayPoint = Cast<AAIWayPoint>(Actor))
        {
            // Way points sharing an area name form one zone. The record is taken now, so a way
            // point changed later is not seen until the next scan.
            patrolZones.FindOrAdd(WayPoint->area).Add(WayPoint->MakeRecord());
        }
    }
    UGameplayStatics::GetAllActorsOfClass(this, ACameraDetection::StaticClass(), Actors);
    for (AActor* Actor : Actors)
    {
        if (ACameraDetection* Camera = Cast<ACameraDetection>(Actor))
        {
            cameras.AddUnique(TWeakObjectPtr<ACameraDetection>(Camera));
        }
    }
}

void AAIHelper::AddEntity(ABQ_AI* _entity)
{
    if (!CheckEntity(_entity, "AddEntity"))
    {
        return;
    }
    const FName Squad = _entity->squad;
    if (TArray<TWeakObjectPtr<ABQ_AI>>* Members = squadMembers.Find(Squad))
    {
        AddUniqueLive(*Members, _entity);
        return;
    }
    // The first robot of a squad also creates the squad's empty search zone; later members leave
    // that zone as it is.
    squadMembers.Add(Squad, {TWeakObjectPtr<ABQ_AI>(_entity)});
    searchZones.Add(Squad, {});
}

void AAIHelper::EntitySeesPlayer(ABQ_AI* _entity)
{
    if (CheckEntity(_entity, "EntitySeesPlayer"))
    {
        // FindOrAdd lets a robot report the player even if its squad has no list of seers yet.
        AddUniqueLive(squadSeers.FindOrAdd(_entity->squad), _entity);
    }
}

void AAIHelper::UpdatePlayerPos(FVector _pos)
{
    lastPlayerPos = _pos;
}

void AAIHelper::switchLevelAI()
{
    // The scan appends, so without emptying first each way point still in the level would be
    // listed twice. Squads, seers and the last player position are kept.
    patrolZones.Empty();
    cameras.Empty();
    ScanWayPointsAndCameras();
}

FAIWayPointData AAIHelper::ChooseNextPatrolPos(ABQ_AI* _entity)
{
    if (!CheckEntity(_entity, "ChooseNextPatrolPos"))
    {
        return FAIWayPointData();
    }
    if (_entity->areas.IsEmpty())
    {
        ShowPatrolFailure("Entity has no patrol zone !");
        return FAIWayPointData();
    }
    // Both choosers rely on the check above: one reads the first area, the other takes a modulo by
    // the number of areas.
    return _entity->usePathOrder ? ChooseNextPathPos(*_entity) : ChooseRandomPatrolPos(*_entity);
}

FAIWayPointData AAIHelper::ChooseNextPathPos(ABQ_AI& Entity)
{
    // Ordered patrols use only the first area; any others matter to random patrols alone.
    const TArray<FAIWayPointData>* Zone = patrolZones.Find(Entity.areas[0]);
    if (!Zone)
    {
        ShowPatrolFailure("Patrol zone not found !");
        return FAIWayPointData();
    }
    // The index moves only when a record is found, so a failed request leaves the robot's place on
    // the path unchanged. With steps 0, 1, 2 and index 1, the calls give 2, then 0, then 1.
    const int32 NextStep = Entity.pathIndex + 1;
    if (const FAIWayPointData* Record = DrawRecordAtStep(*Zone, NextStep))
    {
        Entity.pathIndex = NextStep;
        return *Record;
    }
    // The path has come to its end (or has a gap): it starts again at a step-0 way point.
    if (const FAIWayPointData* Record = DrawRecordAtStep(*Zone, 0))
    {
        Entity.pathIndex = 0;
        return *Record;
    }
    ShowPatrolFailure("There is no next waypoint !");
    return FAIWayPointData();
}

FAIWayPointData AAIHelper::ChooseRandomPatrolPos(ABQ_AI& Entity)
{
    // An area listed twice is drawn twice as often. If the drawn area has no zone the request
    // fails, without trying the robot's other areas.
    const FString& Area = Entity.areas[FMath::Rand() % Entity.areas.Num()];
    const TArray<FAIWayPointData>* Zone = patrolZones.Find(Area);
    // The scan never leaves a zone empty, but the zones are open to other code: no draw among nothing.
    if (!Zone || Zone->IsEmpty())
    {
        ShowPatrolFailure("Patrol zone not found !");
        return FAIWayPointData();
    }
    // Nothing excludes the previous point, so the same one may come up twice in a row.
    return (*Zone)[FMath::Rand() % Zone->Num()];
}

FAIWayPointData AAIHelper::GetCurrentPatrolPosData(FVector _pos)
{
    for (const auto& Zone : patrolZones)
    {
        for (const FAIWayPointData& Record : Zone.Value)
        {
            // The squared distance must be under 1, so the match is within one unit: an offset of
            // (0.6, 0.6, 0) gives 0.72 and matches, (0.8, 0.8, 0) gives 1.28 and does not. The
            // first match found wins.
            if (FVector::DistSquared(Record.pos, _pos) < 1.0f)
            {
                return Record;
            }
        }
    }
    return FAIWayPointData();
}

TArray<FAIWayPointData> AAIHelper::GetPatrolZonePoints(FString Area) const
{
    // Find, unlike FindOrAdd, creates no zone for an unknown area; the caller gets an empty list,
    // otherwise a copy it may change freely.
    const TArray<FAIWayPointData>* Zone = patrolZones.Find(Area);
    return Zone ? *Zone : TArray<FAIWayPointData>();
}
