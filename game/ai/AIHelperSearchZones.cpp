// The coordinator's search zones and squad alerting: the zone a squad searches once it has lost the player,
// the orders that alert squads, and the culling of the points that robots have come near.

#include "game/ai/AIHelper.h"

#include "game/ai/BQ_AI.h"
#include "game/ai/BQ_AIController.h"
#include "game/ai/CameraDetection.h"
#include "game/ai/SearchPointCulling.h"

#include <cmath>

namespace
{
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
    return Robots.ContainsByPredicate([Robot](const TWeakObjectPtr<ABQ_AI>& Listed)
                                      { return Listed.Get() == Robot; });
}

bool HasLiveRobot(const TArray<TWeakObjectPtr<ABQ_AI>>& Robots)
{
    return Robots.ContainsByPredicate([](const TWeakObjectPtr<ABQ_AI>& Listed) { return Listed.IsValid(); });
}
} // namespace

FVector AAIHelper::ChooseNextSeekPos(FName _squad, FVector _pos)
{
    const TArray<FVector>* Zone = searchZones.Find(_squad);
    if (!Zone || Zone->IsEmpty())
    {
        return _pos;
    }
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
    return Zone && Zone->ContainsByPredicate(
                       [&_pos](const FVector& Point)
                       { return FVector::DistSquared(Point, _pos) < SearchPointRadiusSquared; });
}

bool AAIHelper::IsSearchZoneFinished(FName _squad)
{
    const TArray<FVector>* Zone = searchZones.Find(_squad);
    return !Zone || Zone->IsEmpty();
}

void AAIHelper::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    for (const auto& Seers : squadSeers)
    {
        if (HasLiveRobot(Seers.Value) || IsNamedByACamera(Seers.Key))
        {
            AlertSquad(Seers.Key, Seers.Value);
        }
    }
    for (const auto& Zone : searchZones)
    {
        if (!Zone.Value.IsEmpty())
        {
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
        CullSearchPoints(*World, *Zone, Watchers, {SightDistance, std::cos(double(Angle)), NearDistance});
    }
}
