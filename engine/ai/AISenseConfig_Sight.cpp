/*
 * Registers the sight settings with reflection and ties this configuration to the sight sense.
 */
#include "engine/ai/AISenseConfig_Sight.h"

#include "engine/ai/AISense.h"
#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(UAISenseConfig_Sight, "/Script/AIModule")
void UAISenseConfig_Sight::RegisterReflection(TClassBuilder<UAISenseConfig_Sight>& Builder)
{
    Builder.Property("SightRadius", &UAISenseConfig_Sight::SightRadius, UP::EditAnywhere)
        .Property("LoseSightRadius", &UAISenseConfig_Sight::LoseSightRadius, UP::EditAnywhere)
        .Property("PeripheralVisionAngleDegrees", &UAISenseConfig_Sight::PeripheralVisionAngleDegrees,
                  UP::EditAnywhere)
        .Property("DetectionByAffiliation", &UAISenseConfig_Sight::DetectionByAffiliation, UP::EditAnywhere);
}

TSubclassOf<UAISense> UAISenseConfig_Sight::GetSenseImplementation() const
{
    // The answer does not depend on the instance, so two sight configurations count as the same
    // sense however much their radii differ.
    return UAISense_Sight::StaticClass();
}
