/*
 * Builds a random scene of squads, boxes and search zones from a seed, and culls a zone with plain
 * loops for comparison. The constructor keeps its own copy of each zone and gives the helper
 * another; culling removes points from the helper's, so RestoreFreshZones must run before a
 * further culling can start from the same points. The seed is set before the first random draw,
 * and the order of draws shapes the scene: adding or moving one changes what is drawn after it.
 */
#include "tests/support/game/SearchZoneScene.h"

#include "engine/core/MathUtility.h"
#include "engine/physics/CollisionScene.h"
#include "engine/world/CapsuleComponent.h"
#include "engine/world/World.h"
#include "game/ai/AIHelper.h"
#include "game/ai/BQ_AI.h"
#include "game/ai/SearchPointCulling.h"
#include "tests/support/engine/CollisionTestScene.h"

#include <cmath>

namespace
{
constexpr float SquareHalfSize = 500.0f;
constexpr float GridStep = 100.0f;

// Drawn from a square, not a disc, at the centre's height: a Radius of 700 can give a point about
// 990 away.
FVector RandomPointAround(const FVector& Centre, float Radius)
{
    return Centre + FVector(FMath::FRandRange(-Radius, Radius), FMath::FRandRange(-Radius, Radius), 0.0f);
}

// The grid points of the centre square and four neighbour squares at twice the half size, at the centre's
// height less 100.
TArray<FVector> LayOutZone(const FVector& Centre, int32 PointsPerZone)
{
    TArray<FVector> Points;
    for (int32 Square = 0; Square < 5; ++Square)
    {
        // The factors make half of pi, so squares 1 to 4 lie at 0, 90, 180 and 270 degrees, their
        // centres 1000 from the zone's: a plus sign whose squares meet at the edges.
        const float Angle = float(Square - 1) * 0.7853982f * 2.0f;
        const FVector SquareCentre =
            Square == 0 ? Centre
                        : Centre + FVector(std::cos(Angle), std::sin(Angle), 0.0f) * (SquareHalfSize * 2.0f);
        // Starting half a step inside the edge gives 10 points a side, from -450 to 450 around the
        // square's centre: 100 a square and 500 a zone.
        for (float Y = SquareCentre.Y - SquareHalfSize + GridStep / 2; Y < SquareCentre.Y + SquareHalfSize;
             Y += GridStep)
        {
            for (float X = SquareCentre.X - SquareHalfSize + GridStep / 2;
                 X < SquareCentre.X + SquareHalfSize; X += GridStep)
            {
                Points.Add(FVector(X, Y, Centre.Z - 100.0f));
            }
        }
    }
    // Asking for 500 or more keeps them all; asking for 200 drops 300 at random. RandRange
    // includes both ends, hence the - 1.
    while (Points.Num() > PointsPerZone)
    {
        Points.RemoveAt(FMath::RandRange(0, Points.Num() - 1));
    }
    return Points;
}
} // namespace

FSearchZoneScene::FSearchZoneScene(UWorld& World, const FSearchZoneSceneLayout& Layout)
{
    FMath::SRand(Layout.Seed);
    Helper = World.SpawnActor<AAIHelper>(AAIHelper::StaticClass(), FTransform::Identity);
    // The squads' zones side by side, far enough apart that each squad searches its own.
    const float AreaHalfSize = 2500.0f * float(Layout.Squads);
    for (int32 Box = 0; Box < Layout.Boxes; ++Box)
    {
        const FVector HalfExtent(FMath::FRandRange(25.0f, 125.0f), FMath::FRandRange(25.0f, 125.0f),
                                 FMath::FRandRange(50.0f, 200.0f));
        SpawnCollisionTestBox(World, RandomPointAround(FVector(0, 0, HalfExtent.Z), AreaHalfSize),
                              HalfExtent);
    }
    FActorSpawnParameters AnyWhere;
    // Random places may overlap a box or another robot; without this such a spawn could be
    // refused, and the code below needs the robot.
    AnyWhere.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
    for (int32 Squad = 0; Squad < Layout.Squads; ++Squad)
    {
        const FName SquadName(FString::Printf("Squad%d", Squad));
        // Each squad gets a strip 5000 wide: four squads have centres at X = -7500, -2500, 2500
        // and 7500. The squares reach 1500 from the centre, which leaves 2000 between neighbouring
        // zones.
        const FVector Centre(-AreaHalfSize + 2500.0f + 5000.0f * float(Squad), FMath::FRandRange(-2000, 2000),
                             100.0f);
        for (int32 Robot = 0; Robot < Layout.RobotsPerSquad; ++Robot)
        {
            const FRotator Facing(0.0f, FMath::FRandRange(-180.0f, 180.0f), 0.0f);
            ABQ_AI* Member = World.SpawnActor<ABQ_AI>(ABQ_AI::StaticClass(),
                                                      RandomPointAround(Centre, 700.0f), Facing, AnyWhere);
            Member->squad = SquadName;
            // The odd ones: of four robots, 1 and 3.
            if (Layout.bSeeThroughRobots && Robot % 2 == 1)
            {
                Member->GetCapsuleComponent()->SetCollisionResponseToChannel(ECC_Camera, ECR_Ignore);
            }
            Helper->AddEntity(Member);
        }
        FreshZones.Add(SquadName, LayOutZone(Centre, Layout.PointsPerZone));
    }
    RestoreFreshZones();
    World.GetCollisionScene().RebuildTraceTree();
}

void FSearchZoneScene::RestoreFreshZones() const
{
    for (const auto& Zone : FreshZones)
    {
        // Replaces what the helper holds under that name, so a culled zone is whole again.
        Helper->searchZones.Add(Zone.Key, Zone.Value);
    }
}

void CullSeenSearchPointsLiterally(AAIHelper& Helper, FName Squad, float SightDistance, float Angle,
                                   float NearDistance)
{
    const TArray<TWeakObjectPtr<ABQ_AI>>* Members = Helper.squadMembers.Find(Squad);
    TArray<FVector>* Zone = Helper.searchZones.Find(Squad);
    // Without members, a zone or a live first member, the zone is left as it is. The first member
    // also supplies the world for the traces.
    if (!Members || Members->IsEmpty() || !Zone || !(*Members)[0].IsValid())
    {
        return;
    }
    const UWorld& World = *(*Members)[0]->GetWorld();
    for (const TWeakObjectPtr<ABQ_AI>& Member : *Members)
    {
        const FSearchPointWatcher Robot = MakeSearchPointWatcher(*Member.Get());
        // From the last, so that a removal shifts only points already tested. The next robot goes
        // through just the points that this one left.
        for (int32 Index = Zone->Num() - 1; Index >= 0; --Index)
        {
            const FVector Point = (*Zone)[Index];
            // A trace that nothing stops spares the point from this robot. The robot's own capsule
            // normally stops it; for a see-through robot only a box does.
            if (!IsSearchPointTraceBlocked(World, Point, Robot))
            {
                continue;
            }
            const float Distance = FVector::Dist(Robot.Location, Point);
            const double Facing = FVector::DotProduct(Robot.Forward, Point - Robot.Location);
            // This close, facing does not matter: a point behind the robot goes too.
            if (Distance < NearDistance)
            {
                Zone->RemoveAt(Index);
            }
            else if ((Distance < SightDistance) && (Facing > std::cos(double(Angle))))
            {
                Zone->RemoveAt(Index);
            }
        }
    }
}
