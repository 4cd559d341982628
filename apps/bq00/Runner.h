#pragma once

#include "engine/core/String.h"

#include <ostream>
#include <vector>

// The runner's exit codes: each kind of failure has its own.
enum class ERunnerExit : int
{
    Success = 0,
    Usage = 2,
    Content = 3,
    Play = 4,
    // The event log could not be written (a full disk, a closed pipe).
    Output = 5,
};

// Plays a map headless as the command line asks, writing the event log to Out (or to the --log file) and
// one-line failure messages to Err.
ERunnerExit RunBq00(const std::vector<FString>& Arguments, std::ostream& Out, std::ostream& Err);
