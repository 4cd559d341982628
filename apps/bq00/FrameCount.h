#pragma once

#include "engine/core/CoreTypes.h"

// The number of frames of the fixed delta that it takes for game time to reach Seconds (rounded up, with a
// small tolerance that keeps 1.0 s at 1/60 from becoming 61 frames through rounding). False when Seconds is
// not a finite number of at least 0 or the count does not fit a frame number.
bool SecondsToFrames(double Seconds, double DeltaSeconds, int64& OutFrames);
