#pragma once

#include "engine/core/Color.h"
#include "engine/core/String.h"

// An on-screen debug message of the robot AI: a new line for 5 seconds, when an engine runs.
void ShowAIDebugMessage(const FString& Message, FColor Color);
