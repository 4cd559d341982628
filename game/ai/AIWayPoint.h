#pragma once

#include "engine/object/ScriptStruct.h"
#include "engine/world/Actor.h"

// A snapshot of a way point, taken when the squad coordinator scans the world. All zero by default.
struct FAIWayPointData
{
    GENERATED_STRUCT_BODY(FAIWayPointData)

    // The way point's world location and rotation when the record was taken.
    FVector pos;
    FString area;
    FRotator baseRotation;
    float timer = 0.0f;
    // The way point's step in its zone's path; content does not see it.
    int32 orderInPath = 0;
};

// A place in a robot patrol, without behaviour: it belongs to an area (a patrol zone, by name) and may carry
// its step in that zone's ordered path (0 starts the path, then 1, 2, 3...; several way points may share a
// step).
class AAIWayPoint : public AActor
{
    GENERATED_BODY(AAIWayPoint, AActor)

public:
    AAIWayPoint();

    // The way point's only scene component, so its root: it carries the placement in the level.
    USceneComponent* transform = nullptr;
    FString area = "default";
    // Handed on to content in the record.
    float timer = 2.0f;
    int32 orderInPath = 0;

    // The way point as it stands now; zero location and rotation without a root component.
    FAIWayPointData MakeRecord() const;
};
