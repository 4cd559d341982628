#pragma once

#include "engine/ai/AISenseConfig.h"

// Sight: an actor comes into sight within SightRadius and stays in sight within LoseSightRadius, inside the
// cone of PeripheralVisionAngleDegrees (the half angle) around the view direction, in line of sight.
class UAISenseConfig_Sight : public UAISenseConfig
{
    GENERATED_BODY(UAISenseConfig_Sight, UAISenseConfig)

public:
    float SightRadius = 3000.0f;
    float LoseSightRadius = 3500.0f;
    float PeripheralVisionAngleDegrees = 90.0f;
    // Enemies only, unless told otherwise.
    FAISenseAffiliationFilter DetectionByAffiliation{true, false, false};

    TSubclassOf<UAISense> GetSenseImplementation() const override;
};
