#pragma once

#include "engine/core/String.h"

// What the engine knows of the running project.
struct FApp
{
    // The project name the primary game module supplies.
    static FString GetProjectName();
};
