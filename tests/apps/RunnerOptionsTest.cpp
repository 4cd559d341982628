/*
 * Exercises ParseRunnerOptions from argument list to filled FRunnerOptions or error text. The
 * cases fix three things: the values that options leave behind, the frame count worked out from
 * them and the last scripted frame, and the wording of usage errors. Helpers turn a readable
 * command line into arguments, and a fresh options object for each case keeps one case's settings
 * out of the next.
 */
#include "apps/bq00/RunnerOptions.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// Cuts at spaces and knows no quoting, so a value that holds a space, or is empty, cannot be
// written in these command lines.
std::vector<FString> Split(const char* CommandLine)
{
    TArray<FString> Parts;
    FString(CommandLine).ParseIntoArray(Parts, " ");
    return std::vector<FString>(Parts.begin(), Parts.end());
}

bool Parse(const char* CommandLine, FRunnerOptions& Options, FString& Error)
{
    return ParseRunnerOptions(Split(CommandLine), Options, Error);
}
} // namespace

TEST(AppRunnerOptions, ReadsEveryOption)
{
    FRunnerOptions Options;
    FString Error;
    ASSERT_TRUE(Parse("--map /Game/Maps/Test --frames 30 --dt 0.02 --seed 7 --log out.jsonl --content c",
                      Options, Error))
        << *Error;
    EXPECT_TRUE(Options.MapPath.Equals("/Game/Maps/Test"));
    EXPECT_EQ(Options.GetFrameCount(), 30);
    EXPECT_DOUBLE_EQ(Options.DeltaSeconds, 0.02);
    EXPECT_EQ(Options.Seed, 7);
    EXPECT_TRUE(Options.LogFile.Equals("out.jsonl"));
    EXPECT_TRUE(Options.ContentDir.Equals("c"));
}

TEST(AppRunnerOptions, FrameCountFollowsSecondsAndDeltaAndWithoutThemTheScriptsEnd)
{
    struct FCase
    {
        const char* CommandLine;
        int64 LastScriptedFrame;
        int64 Frames;
    };
    // The default delta is a 60th of a second. Without a length the run lasts 10 seconds or until
    // 2 seconds past the script, whichever is longer: a script ending at 100 gives 220, so 600
    // wins, while 1200 gives 1200 + 120 = 1320. At --dt 0.5 the script's 40 + 4 = 44 beats 10 /
    // 0.5 = 20. A part frame rounds up, 1 / 0.3 giving 4. An explicit length ignores the script,
    // and the last sum stops at the int64 maximum instead of wrapping.
    const FCase Cases[] = {
        {"", 0, 600},
        {"--seconds 1", 0, 60},
        {"--seconds 1 --dt 0.3", 0, 4},
        {"--seconds 0", 0, 0},
        {"--frames 0", 0, 0},
        {"", 100, 600},
        {"", 1200, 1320},
        {"--dt 0.5", 40, 44},
        {"--seconds 1", 1200, 60},
        {"--frames 5", 1200, 5},
        {"", std::numeric_limits<int64>::max() - 1, std::numeric_limits<int64>::max()},
    };
    for (const FCase& Case : Cases)
    {
        FRunnerOptions Options;
        FString Error;
        ASSERT_TRUE(Parse(Case.CommandLine, Options, Error)) << Case.CommandLine << ": " << *Error;
        EXPECT_EQ(Options.GetFrameCount(Case.LastScriptedFrame), Case.Frames)
            << Case.CommandLine << " after a script ending at frame " << Case.LastScriptedFrame;
    }
}

TEST(AppRunnerOptions, RejectsUsageErrorsWithTheReason)
{
    struct FCase
    {
        const char* CommandLine;
        const char* ErrorPart;
    };
    // Bad text, overflow and non-finite numbers have separate messages. 1e300 seconds is a valid
    // double, so it fails later, when the frames are counted; 1e-30 as the delta fails there too,
    // since the default 10 seconds would need 1e31 frames.
    const FCase Cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"--map", "--map needs a value"},
        {"--frames ten", "'ten' is not a number"},
        {"--frames 5 --seconds 1", "cannot both"},
        {"--frames -1", "must not be negative"},
        {"--dt 0", "--dt must be above 0"},
        {"--seed 1.5", "not a number"},
        {"--seed 99999999999", "--seed: '99999999999' is out of range"},
        {"--frames 99999999999999999999", "--frames: '99999999999999999999' is out of range"},
        {"--seconds 1e400", "--seconds: '1e400' is out of range"},
        {"--seconds inf", "--seconds: 'inf' is not finite"},
        {"--seconds nan", "--seconds: 'nan' is not finite"},
        {"--seconds -inf", "--seconds: '-inf' is not finite"},
        {"--seconds 1e300",
         "--seconds 1e+300 at --dt 0.0166667 is out of range: more frames than a run can count"},
        {"--dt 1e-30",
         "--seconds 10 (the default) at --dt 1e-30 is out of range: more frames than a run can count"},
        {"--dt 1e-300", "--dt 1e-300 is out of range for a frame delta"},
        {"--dt 1e300", "--dt 1e+300 is out of range for a frame delta"},
        {"--dt inf", "--dt: 'inf' is not finite"},
    };
    for (const FCase& Case : Cases)
    {
        FRunnerOptions Options;
        FString Error;
        EXPECT_FALSE(Parse(Case.CommandLine, Options, Error)) << Case.CommandLine;
        EXPECT_TRUE(Error.Contains(Case.ErrorPart)) << Case.CommandLine << " gave: " << *Error;
    }
}

TEST(AppRunnerOptions, AnEmptyValueIsAUsageErrorNamingTheOption)
{
    for (const char* Option : {"--map", "--content", "--log", "--input", "--frames"})
    {
        FRunnerOptions Options;
        FString Error;
        // The arguments are passed as a list because Split cannot be relied on to yield an empty
        // one. For --frames, emptiness has to be reported ahead of the number check.
        EXPECT_FALSE(ParseRunnerOptions({Option, ""}, Options, Error)) << Option;
        EXPECT_TRUE(Error.Equals(FString(Option) + " must not be empty")) << *Error;
    }
}
