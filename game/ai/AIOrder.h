#pragma once

#include "engine/core/Array.h"
#include "engine/core/Rotator.h"
#include "engine/core/Vector.h"
#include "engine/object/EnumAsByte.h"
#include "engine/object/ScriptStruct.h"

// The kinds of order a robot can hold. SEEK is the zero value, so a default order is a SEEK order.
enum EAIOrderType
{
    SEEK,
    TRACK,
    GOTO,
    CHECK,
};
DECLARE_ENUM_REFLECTION(EAIOrderType)

// One order of a robot's queue: a value copied whole, all zero by default. Content decides what a robot does
// with it; the module only builds, stores, merges and removes orders.
struct FAIOrder
{
    GENERATED_STRUCT_BODY(FAIOrder)

    TEnumAsByte<EAIOrderType> type = SEEK;
    // ClearOrders removes the orders that have it set.
    bool deletedWhenPlayerIsSpotted = false;
    // The points to search (SEEK).
    TArray<FVector> seekPos;
    // Where to go (TRACK): the player's last known position.
    FVector trackPos;
    FVector gotoPos;
    float stopTime = 0.0f;
    bool hasArrived = false;
    float timer = 0.0f;
    FRotator baseRotation;
    bool suspicious = false;
};
