#pragma once

// Squads of robots searching zones among boxes, laid out at random from a seed: the scenes of the tests of
// the coordinator's search-point culling and of its benchmark. And the culling written as its rule reads,
// a trace for every robot and point, which ours must match.

#include "engine/core/Map.h"
#include "engine/core/Name.h"
#include "engine/core/Vector.h"

class AAIHelper;
class UWorld;

struct FSearchZoneSceneLayout
{
    int32 Squads = 4;
    int32 RobotsPerSquad = 4;
    // Each zone's points lie on a grid of 100 in squares of 1000 around its centre, as a built zone does;
    // with fewer points than the squares hold, those are taken at random.
    int32 PointsPerZone = 500;
    // Boxes of 50 to 250 a side, up to 400 high, scattered over the squads' area.
    int32 Boxes = 100;
    // Every other robot lets camera traces through, as if content had switched its capsule so, and only
    // the boxes stop the traces towards it: then the traces, not only the distances, decide.
    bool bSeeThroughRobots = false;
    int32 Seed = 1;
};

class FSearchZoneScene
{
public:
    // Spawns a coordinator, the squads' robots (registered with it, facing any way, around their zone's
    // centre) and the boxes, and stores the zones; then the trace tree is rebuilt, as once a map is in place.
    FSearchZoneScene(UWorld& World, const FSearchZoneSceneLayout& Layout);

    AAIHelper* GetHelper() const { return Helper; }
    // The zones as they were laid out, to start a frame again from them.
    const TMap<FName, TArray<FVector>>& GetFreshZones() const { return FreshZones; }
    void RestoreFreshZones() const;

private:
    AAIHelper* Helper = nullptr;
    TMap<FName, TArray<FVector>> FreshZones;
};

// The coordinator's culling of a squad's zone as its rule reads: for each robot, for each point from the
// last, a camera-channel trace from the point to the robot, then the distance and facing tests.
void CullSeenSearchPointsLiterally(AAIHelper& Helper, FName Squad, float SightDistance, float Angle,
                                   float NearDistance);
