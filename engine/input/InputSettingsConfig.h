#pragma once

#include "engine/input/InputSettings.h"

#include <nlohmann/json_fwd.hpp>

class FContentReader;

// A key by the platform's key name ("LeftMouseButton"); an empty or unknown name is an error of the field.
bool ReadKey(FContentReader& Reader, const nlohmann::ordered_json& Value, const FString& Field, FKey& OutKey);

// The section "InputSettings" of the input configuration:
// {"ActionMappings": [{"ActionName": "Fire", "Key": "LeftMouseButton"}],
//  "AxisMappings": [{"AxisName": "MoveForward", "Key": "S", "Scale": -1.0}]}.
// Both lists may be left out; a scale left out is 1. Keys are the platform's key names; errors name the
// mapping's field, and a mapping with an error is left out.
bool ReadInputSettings(FContentReader& Reader, const nlohmann::ordered_json& Section,
                       FInputSettings& OutSettings);
