/*
 * Registers the way point and its record with reflection and turns a placed way point into a
 * record. The area, timer and step are set in the editor; MakeRecord joins them with the actor's
 * placement for the patrol zones.
 */
#include "game/ai/AIWayPoint.h"

#include "engine/object/Reflection.h"
#include "game/BQ_00.h"

IMPLEMENT_STRUCT(FAIWayPointData, BQ_00_PACKAGE)

void FAIWayPointData::RegisterReflection(TStructBuilder<FAIWayPointData>& Builder)
{
    Builder.Property("pos", &FAIWayPointData::pos, UP::BlueprintReadWrite)
        .Property("area", &FAIWayPointData::area, UP::BlueprintReadWrite)
        .Property("baseRotation", &FAIWayPointData::baseRotation, UP::BlueprintReadWrite)
        .Property("timer", &FAIWayPointData::timer, UP::BlueprintReadWrite);
}

IMPLEMENT_CLASS(AAIWayPoint, BQ_00_PACKAGE)

void AAIWayPoint::RegisterReflection(TClassBuilder<AAIWayPoint>& Builder)
{
    Builder.Property("transform", &AAIWayPoint::transform, UP::BlueprintReadOnly)
        .Property("area", &AAIWayPoint::area, UP::EditAnywhere | UP::BlueprintReadOnly)
        .Property("timer", &AAIWayPoint::timer, UP::EditAnywhere | UP::BlueprintReadOnly)
        .Property("orderInPath", &AAIWayPoint::orderInPath, UP::EditAnywhere);
}

AAIWayPoint::AAIWayPoint()
{
    // A way point has no work per frame.
    PrimaryActorTick.bCanEverTick = false;
    transform = CreateDefaultSubobject<USceneComponent>(FName("transform"));
}

FAIWayPointData AAIWayPoint::MakeRecord() const
{
    // Filled by value, so the record does not follow the way point when it is moved or edited
    // later; that takes a new scan.
    FAIWayPointData Record;
    Record.pos = GetActorLocation();
    Record.area = area;
    Record.baseRotation = GetActorRotation();
    Record.timer = timer;
    Record.orderInPath = orderInPath;
    return Record;
}
