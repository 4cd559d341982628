#include "apps/bq00/FrameCount.h"

#include <cmath>

bool SecondsToFrames(double Seconds, double DeltaSeconds, int64& OutFrames)
{
    // 2^63, exactly a double: every whole number below it converts to an int64.
    constexpr double FrameLimit = 9223372036854775808.0;
    const double Frames = std::ceil(Seconds / DeltaSeconds - 1e-6);
    if (!std::isfinite(Seconds) || Seconds < 0.0 || !(Frames < FrameLimit))
    {
        return false;
    }
    OutFrames = std::max<int64>(0, int64(Frames));
    return true;
}
