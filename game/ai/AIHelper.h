#pragma once

#include "engine/core/Map.h"
#include "engine/object/WeakObjectPtr.h"
#include "engine/world/Actor.h"
#include "game/ai/AIWayPoint.h"

class ABQ_AI;
class ACameraDetection;

// The squad coordinator of a level: which robots belong to which squad, which of them see the player, the
// player's last known position, the squads' search zones, the patrol zones built from the way points and the
// security cameras. Content reaches it through the process-wide Singleton.
//
// Robots and cameras are not owned and the coordinator is not told when one is destroyed: they are held
// weakly, and a destroyed one is skipped wherever a list is read and dropped whenever its list grows.
class AAIHelper : public AActor
{
    GENERATED_BODY(AAIHelper, AActor)

public:
    // Set by the first coordinator that begins play; cleared when any coordinator object is destroyed.
    static AAIHelper* Singleton;

    AAIHelper();

    // Per squad, the robots registered by AddEntity, in order of registration, each at most once.
    TMap<FName, TArray<TWeakObjectPtr<ABQ_AI>>> squadMembers;
    // Per squad, the robots that have reported seeing the player and not losing it, each at most once.
    TMap<FName, TArray<TWeakObjectPtr<ABQ_AI>>> squadSeers;
    // The security cameras of the last scan, each once, in scan order.
    TArray<TWeakObjectPtr<ACameraDetection>> cameras;
    FVector lastPlayerPos;
    // Per squad, the points of its search zone still to be searched.
    TMap<FName, TArray<FVector>> searchZones;
    // Per way-point area (letter case ignored), the records of its way points in scan order; never empty.
    TMap<FString, TArray<FAIWayPointData>> patrolZones;

    static AAIHelper* GetSingleton();

    // Registers the robot in its squad; the first robot of a squad also gives the squad an empty search zone.
    void AddEntity(ABQ_AI* _entity);
    // Records that the robot sees the player; it need not be registered.
    void EntitySeesPlayer(ABQ_AI* _entity);
    void UpdatePlayerPos(FVector _pos);
    // Rebuilds the patrol zones and the camera list from the world as it now is.
    void switchLevelAI();

    // The robot's next patrol way point: the next step of its first area's path, or a random record of one of
    // its areas. The zero record, with a debug message, when there is none.
    FAIWayPointData ChooseNextPatrolPos(ABQ_AI* _entity);
    // The first record whose position lies closer than 1 unit, in zone then list order; else the zero record.
    FAIWayPointData GetCurrentPatrolPosData(FVector _pos);
    // A copy of the zone of that area; empty when there is none.
    TArray<FAIWayPointData> GetPatrolZonePoints(FString Area) const;

protected:
    void BeginPlay() override;
    void BeginDestroy() override;

private:
    // Adds the way points to patrolZones and the cameras to cameras, in the world's order.
    void ScanWayPointsAndCameras();
    FAIWayPointData ChooseNextPathPos(ABQ_AI& Entity);
    FAIWayPointData ChooseRandomPatrolPos(ABQ_AI& Entity);
};
