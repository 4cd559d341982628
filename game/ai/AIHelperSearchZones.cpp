// The coordinator's search zones and squad alerting: the zone a squad searches once it has lost the player,
// the orders that alert squads, and the culling of the points that robots have come near.

#include "game/ai/AIHelper.h"

#include "engine/log/EventLog.h"
#include "engine/navigation/NavigationSystemV1.h"
#include "engine/world/World.h"
#include "game/ai/BQ_AI.h"
#include "game/ai/BQ_AIController.h"
#include "game/ai/CameraDetection.h"
#include "game/ai/SearchPointCulling.h"
#include "game/ai/SearchZoneLayout.h"

#include <cmath>

namespace
{
// The zone a squad searches once it has lost the player.
constexpr float ZoneHalfSize = 500.0f;
constexpr int32 ZoneNeighbours = 4;
// With a half size of 500 each square gets 10 by 10 candidates, at offsets -450, -350 and so on up
// to 450 from its centre on both axes. Halving the step makes four times as many projections.
constexpr float ZoneStep = 100.0f;
constexpr float ZonePointsBelowCentre = 100.0f;
// Almost no width, so a candidate counts only when navigation data lies practically straight above
// or below it. The height reaches 150 both ways from a candidate 100 below the centre: from 250
// below the centre to 50 above it.
const FVector ZoneProjectionExtent(0.1f, 0.1f, 150.0f);
// The per-frame culling around each robot of a squad that searches.
constexpr float CullingSightDistance = 500.0f;
// Given to the cosine as radians, as the squads were tuned: cos(60) is about -0.952, so within the sight
// distance a robot removes what lies in front of it or beside it.
constexpr float CullingAngle = 60.0f;
constexpr float CullingNearDistance = 200.0f;
// Squared: 50 units.
constexpr float SearchPointRadiusSquared = 2500.0f;

bool Contains(const TArray<TWeakObjectPtr<ABQ_AI>>& Robots, const ABQ_AI* Robot)
{
    // A destroyed robot's entry yields null, so a null Robot would match it. Both callers have
    // ruled null out before they ask.
    return Robots.ContainsByPredicate([Robot](const TWeakObjectPtr<ABQ_AI>& Listed)
                                      { return Listed.Get() == Robot; });
}

bool HasLiveRobot(const TArray<TWeakObjectPtr<ABQ_AI>>& Robots)
{
    // A list is not trimmed when a robot is destroyed, so its length proves nothing. A squad whose
    // listed seers are all gone counts as not seeing the player.
    return Robots.ContainsByPredicate([](const TWeakObjectPtr<ABQ_AI>& Listed) { return Listed.IsValid(); });
}

const ANavigationData* FindNavigationData(const ABQ_AI* Robot)
{
    // Each missing link, from the robot to its world to the navigation system, ends in the same
    // null, so the caller has one case to handle.
    const UWorld* World = Robot ? Robot->GetWorld() : nullptr;
    const UNavigationSystemV1* Navigation = World ? World->NavigationSystem : nullptr;
    return Navigation ? Navigation->GetMainNavData() : nullptr;
}
} // namespace

void AAIHelper::EntityLostPlayer(ABQ_AI* _entity)
{
    if (!_entity)
    {
        return;
    }
    const FName Squad = _entity->squad;
    TArray<TWeakObjectPtr<ABQ_AI>>* Seers = squadSeers.Find(Squad);
    // Only a listed seer can lose the player. A second report from the same robot stops here, so
    // it cannot replace a half-searched zone with a full one.
    if (!Seers || !Contains(*Seers, _entity))
    {
        return;
    }
    Seers->RemoveAll([_entity](const TWeakObjectPtr<ABQ_AI>& Listed) { return Listed.Get() == _entity; });
    if (HasLiveRobot(*Seers))
    {
        return;
    }
    // Built once for the whole squad, in the world of the robot that reported last. Each robot
    // gets this same order, while culling later shrinks the copy kept in searchZones.
    const FAIOrder Seek = BuildSearchZone(lastPlayerPos, ZoneHalfSize, ZoneNeighbours, _entity, ZoneStep);
    // Replaces whatever was left of an earlier zone. It comes before the member lookup, so the
    // zone is stored even for a squad without registered robots.
    searchZones.Add(Squad, Seek.seekPos);
    const TArray<TWeakObjectPtr<ABQ_AI>>* Members = squadMembers.Find(Squad);
    if (!Members)
    {
        return;
    }
    for (const TWeakObjectPtr<ABQ_AI>& Member : *Members)
    {
        if (ABQ_AIController* Controller =
                Member.IsValid() ? Member->GetController<ABQ_AIController>() : nullptr)
        {
            Controller->GiveOrder(Seek, true, true, true);
            Controller->RemoveOrdersOfType(TRACK);
        }
    }
}

FAIOrder AAIHelper::BuildSearchZone(FVector Centre, float HalfSize, int32 NeighbourCount, ABQ_AI* Robot,
                                    float Step)
{
    // Filled in before the checks, so the early returns also hand back a proper SEEK order, only
    // without points. EntityLostPlayer stores that as an empty zone, which IsSearchZoneFinished
    // reports as finished.
    FAIOrder Seek;
    Seek.type = SEEK;
    Seek.deletedWhenPlayerIsSpotted = true;
    Seek.suspicious = true;
    const ANavigationData* Navigation = FindNavigationData(Robot);
    if (!Navigation)
    {
        FEventLog::Get().Warning(
            FString::Printf("AIHelper.BuildSearchZone: the world of %s has no navigation "
                            "data, so the search zone around (%s) is empty",
                            Robot ? *Robot->GetName() : "no robot", *Centre.ToString()));
        return Seek;
    }
    // A step of 0 or less would never leave the first row.
    if (!(Step > 0.0f))
    {
        FEventLog::Get().Error(
            FString::Printf("AIHelper.BuildSearchZone: the step %g is not positive", Step));
        return Seek;
    }
    const float PointsZ = Centre.Z - ZonePointsBelowCentre;
    FNavLocation Projected;
    for (const FVector& Square : GetSearchSquareCentres(Centre, HalfSize, NeighbourCount))
    {
        // The half step puts the points in the middle of their cells and none on the square's
        // lower border.
        for (float Y = Square.Y - HalfSize + Step / 2.0f; Y < Square.Y + HalfSize; Y += Step)
        {
            for (float X = Square.X - HalfSize + Step / 2.0f; X < Square.X + HalfSize; X += Step)
            {
                // The candidate itself is kept, not where the navigation data lies.
                const FVector Candidate(X, Y, PointsZ);
                if (Navigation->ProjectPoint(Candidate, Projected, ZoneProjectionExtent))
                {
                    Seek.seekPos.Add(Candidate);
                }
            }
        }
    }
    return Seek;
}

FVector AAIHelper::ChooseNextSeekPos(FName _squad, FVector _pos)
{
    const TArray<FVector>* Zone = searchZones.Find(_squad);
    if (!Zone || Zone->IsEmpty())
    {
        return _pos;
    }
    // The choice does not take the point out of the zone: asked again from the same place, the
    // squad gets the same point until it is culled or the zone is replaced.
    const FVector* Nearest = &(*Zone)[0];
    float NearestDistance = FVector::Dist(*Nearest, _pos);
    for (const FVector& Point : *Zone)
    {
        const float Distance = FVector::Dist(Point, _pos);
        if (Distance < NearestDistance)
        {
            Nearest = &Point;
            NearestDistance = Distance;
        }
    }
    return *Nearest;
}

bool AAIHelper::SearchZoneHasPoint(FName _squad, FVector _pos)
{
    const TArray<FVector>* Zone = searchZones.Find(_squad);
    // Height counts in the distance, and the limit itself is outside: a point offset by (30, 40,
    // 0) has the squared distance 2500 and does not match.
    return Zone && Zone->ContainsByPredicate(
                       [&_pos](const FVector& Point)
                       { return FVector::DistSquared(Point, _pos) < SearchPointRadiusSquared; });
}

bool AAIHelper::IsSearchZoneFinished(FName _squad)
{
    const TArray<FVector>* Zone = searchZones.Find(_squad);
    // A squad that never had a zone, one with an empty zone and one whose points are all culled
    // give the same answer.
    return !Zone || Zone->IsEmpty();
}

void AAIHelper::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    for (const auto& Seers : squadSeers)
    {
        if (HasLiveRobot(Seers.Value) || IsNamedByACamera(Seers.Key))
        {
            // Repeated in each frame in which the condition holds, so new TRACK orders carry the
            // latest lastPlayerPos.
            AlertSquad(Seers.Key, Seers.Value);
        }
    }
    for (const auto& Zone : searchZones)
    {
        if (!Zone.Value.IsEmpty())
        {
            // The call looks the zone up again by its key and removes points inside it. It must
            // not add or remove a key of searchZones, since this loop is still walking the map.
            CullSeenSearchPoints(Zone.Key, CullingSightDistance, CullingAngle, CullingNearDistance);
        }
    }
}

bool AAIHelper::IsNamedByACamera(FName Squad) const
{
    // What the camera perceives does not matter: naming the squad is enough.
    return cameras.ContainsByPredicate([Squad](const TWeakObjectPtr<ACameraDetection>& Camera)
                                       { return Camera.IsValid() && Camera->Squad == Squad; });
}

void AAIHelper::AlertSquad(FName Squad, const TArray<TWeakObjectPtr<ABQ_AI>>& Seers)
{
    const TArray<TWeakObjectPtr<ABQ_AI>>* Members = squadMembers.Find(Squad);
    if (!Members)
    {
        return;
    }
    for (const TWeakObjectPtr<ABQ_AI>& Member : *Members)
    {
        const ABQ_AI* Robot = Member.Get();
        ABQ_AIController* Controller = Robot ? Robot->GetController<ABQ_AIController>() : nullptr;
        // The controller test comes first, so the robot is known not to be null when it is
        // compared with the seers.
        if (!Controller || Contains(Seers, Robot))
        {
            continue;
        }
        if (Robot->trackPlayer)
        {
            FAIOrder Track;
            Track.type = TRACK;
            Track.deletedWhenPlayerIsSpotted = true;
            Track.trackPos = lastPlayerPos;
            Controller->GiveOrder(std::move(Track), true, true, true);
        }
        // Independent of trackPlayer: a robot with only this flag set stops searching without
        // getting a TRACK order.
        if (Robot->activateSearchZone)
        {
            Controller->RemoveOrdersOfType(CHECK);
            Controller->RemoveOrdersOfType(SEEK);
        }
    }
}

void AAIHelper::CullSeenSearchPoints(FName Squad, float SightDistance, float Angle, float NearDistance)
{
    const TArray<TWeakObjectPtr<ABQ_AI>>* Members = squadMembers.Find(Squad);
    TArray<FVector>* Zone = searchZones.Find(Squad);
    if (!Members || !Zone)
    {
        return;
    }
    // Kept between frames, so that the culling allocates nothing once the squads are known.
    TArray<FSearchPointWatcher>& Watchers = cullingWatchers;
    Watchers.Reset();
    // Taken from the first live robot and used for all traces of the squad. It stays null when no
    // robot is left, and the zone is then kept as it is.
    const UWorld* World = nullptr;
    for (const TWeakObjectPtr<ABQ_AI>& Member : *Members)
    {
        if (const ABQ_AI* Robot = Member.Get())
        {
            World = World ? World : Robot->GetWorld();
            Watchers.Add(MakeSearchPointWatcher(*Robot));
        }
    }
    if (World)
    {
        // The cosine is taken once here for all points and watchers of the call.
        CullSearchPoints(*World, *Zone, Watchers, {SightDistance, std::cos(double(Angle)), NearDistance});
    }
}
