#pragma once

#include "engine/core/Map.h"
#include "engine/object/WeakObjectPtr.h"
#include "engine/world/Actor.h"
#include "game/ai/AIOrder.h"
#include "game/ai/AIWayPoint.h"
#include "game/ai/SearchPointCulling.h"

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

    // The robot no longer sees the player. When it was the last of its squad to see it, the squad gets a
    // search zone around the player's last known position, and every robot of the squad a SEEK order with
    // its points in place of its TRACK orders.
    void EntityLostPlayer(ABQ_AI* _entity);
    // The squad's search point nearest to _pos (the first of equally near ones); _pos when it has none.
    FVector ChooseNextSeekPos(FName _squad, FVector _pos);
    // Whether a search point of the squad lies closer than 50 units to _pos.
    bool SearchZoneHasPoint(FName _squad, FVector _pos);
    // Whether the squad has no search zone or no point left in it.
    bool IsSearchZoneFinished(FName _squad);

    // A SEEK order whose points are the navigable ones of a grid of that step over the squares of
    // GetSearchSquareCentres: square by square, rows of rising Y, then rising X, each point at the centre's
    // height less 100 where the navigation data of the robot's world has a polygon within (0.1, 0.1, 150)
    // of it. A world without navigation data gives an empty zone, with a warning.
    FAIOrder BuildSearchZone(FVector Centre, float HalfSize, int32 NeighbourCount, ABQ_AI* Robot, float Step);
    // Removes the squad's search points that its robots have come near: those a robot sees within the near
    // distance, or within the sight distance and not behind it (see FSearchPointReach; angle in radians), as
    // told by a camera-channel trace from the point to the robot that reports a blocking hit.
    void CullSeenSearchPoints(FName Squad, float SightDistance, float Angle, float NearDistance);

    // Alerts the squads in which a robot sees the player or that a camera names, then culls every squad's
    // search zone.
    void Tick(float DeltaSeconds) override;

protected:
    void BeginPlay() override;
    void BeginDestroy() override;

private:
    // Adds the way points to patrolZones and the cameras to cameras, in the world's order.
    void ScanWayPointsAndCameras();
    FAIWayPointData ChooseNextPathPos(ABQ_AI& Entity);
    FAIWayPointData ChooseRandomPatrolPos(ABQ_AI& Entity);
    // The robots of an alerted squad that do not see the player themselves track it and stop searching.
    void AlertSquad(FName Squad, const TArray<TWeakObjectPtr<ABQ_AI>>& Seers);
    bool IsNamedByACamera(FName Squad) const;

    TArray<FSearchPointWatcher> cullingWatchers;
};
