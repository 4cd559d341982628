#pragma once

#include "engine/object/Delegate.h"

// The module's delegate types without parameters.
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnUse)
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnEnter)
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnExit)
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnManualStep)
