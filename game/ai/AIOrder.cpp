/*
 * Makes the order kinds and the order record known to the reflection system, so that content can
 * build, read and change orders by name. The strings are what content refers to, so changing one
 * breaks that link even when the member keeps its name.
 */
#include "game/ai/AIOrder.h"

#include "engine/object/Reflection.h"
#include "game/BQ_00.h"

// The enum is unscoped, hence the Regular form and the bare enumerators.
IMPLEMENT_ENUM(EAIOrderType, BQ_00_PACKAGE, UEnum::ECppForm::Regular,
               {{"SEEK", SEEK}, {"TRACK", TRACK}, {"GOTO", GOTO}, {"CHECK", CHECK}})

IMPLEMENT_STRUCT(FAIOrder, BQ_00_PACKAGE)

void FAIOrder::RegisterReflection(TStructBuilder<FAIOrder>& Builder)
{
    // All fields are writable, so content can keep its progress in the order itself.
    Builder.Property("type", &FAIOrder::type, UP::BlueprintReadWrite)
        .Property("deletedWhenPlayerIsSpotted", &FAIOrder::deletedWhenPlayerIsSpotted, UP::BlueprintReadWrite)
        .Property("seekPos", &FAIOrder::seekPos, UP::BlueprintReadWrite)
        .Property("trackPos", &FAIOrder::trackPos, UP::BlueprintReadWrite)
        .Property("gotoPos", &FAIOrder::gotoPos, UP::BlueprintReadWrite)
        .Property("stopTime", &FAIOrder::stopTime, UP::BlueprintReadWrite)
        .Property("hasArrived", &FAIOrder::hasArrived, UP::BlueprintReadWrite)
        .Property("timer", &FAIOrder::timer, UP::BlueprintReadWrite)
        .Property("baseRotation", &FAIOrder::baseRotation, UP::BlueprintReadWrite)
        .Property("suspicious", &FAIOrder::suspicious, UP::BlueprintReadWrite);
}
