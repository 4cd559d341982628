#pragma once

#include "engine/core/String.h"

#include <optional>
#include <vector>

// The runner's command line.
struct FRunnerOptions
{
    FString MapPath;
    FString ContentDir;
    FString LogFile;
    // A script of the player's input (see FInputScript); none: no input.
    FString InputFile;
    std::optional<int64> Frames;
    std::optional<double> Seconds;
    double DeltaSeconds = 1.0 / 60.0;
    int32 Seed = 1;
    bool bShowVersion = false;
    bool bShowHelp = false;

    // The number of frames to play: --frames, else --seconds at the frame delta (rounded up), else ten
    // seconds' worth or, when that is longer, up to two seconds past the input script's last frame (0 for
    // none), so that a scripted play runs to its end.
    int64 GetFrameCount(int64 LastScriptedFrame = 0) const;
};

// Parses the arguments (without the program name); on a usage error returns false with the reason.
bool ParseRunnerOptions(const std::vector<FString>& Arguments, FRunnerOptions& OutOptions, FString& OutError);

FString GetRunnerUsage();
