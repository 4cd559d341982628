#include "apps/bq00/RunnerOptions.h"

#include <gtest/gtest.h>

namespace
{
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

TEST(AppRunnerOptions, FrameCountFollowsSecondsAndDelta)
{
    struct FCase
    {
        const char* CommandLine;
        int64 Frames;
    };
    const FCase Cases[] = {
        {"", 600}, {"--seconds 1", 60}, {"--seconds 1 --dt 0.3", 4}, {"--seconds 0", 0}, {"--frames 0", 0},
    };
    for (const FCase& Case : Cases)
    {
        FRunnerOptions Options;
        FString Error;
        ASSERT_TRUE(Parse(Case.CommandLine, Options, Error)) << Case.CommandLine << ": " << *Error;
        EXPECT_EQ(Options.GetFrameCount(), Case.Frames) << Case.CommandLine;
    }
}

TEST(AppRunnerOptions, RejectsUsageErrorsWithTheReason)
{
    struct FCase
    {
        const char* CommandLine;
        const char* ErrorPart;
    };
    const FCase Cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"--map", "--map needs a value"},
        {"--frames ten", "'ten' is not a number"},
        {"--frames 5 --seconds 1", "cannot both"},
        {"--frames -1", "must not be negative"},
        {"--dt 0", "--dt must be above 0"},
        {"--seed 1.5", "not a number"},
    };
    for (const FCase& Case : Cases)
    {
        FRunnerOptions Options;
        FString Error;
        EXPECT_FALSE(Parse(Case.CommandLine, Options, Error)) << Case.CommandLine;
        EXPECT_TRUE(Error.Contains(Case.ErrorPart)) << Case.CommandLine << " gave: " << *Error;
    }
}
