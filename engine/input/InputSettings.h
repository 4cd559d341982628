#pragma once

#include "engine/core/Array.h"
#include "engine/input/InputCoreTypes.h"

// A key that fires an action.
struct FInputActionKeyMapping
{
    FName ActionName;
    FKey Key;
};

// A key that feeds an axis: its value (1 while a button is down) times the scale.
struct FInputAxisKeyMapping
{
    FName AxisName;
    float Scale = 1.0f;
    FKey Key;
};

// The project's input mappings: which keys feed which actions and axes.
struct FInputSettings
{
    TArray<FInputActionKeyMapping> ActionMappings;
    TArray<FInputAxisKeyMapping> AxisMappings;
};
