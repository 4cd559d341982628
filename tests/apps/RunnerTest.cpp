/*
 * Runs the whole bq00 runner in-process through RunBq00 and judges it by its exit code and the
 * text it leaves on two streams. Most tests go through a helper that captures both streams as
 * strings, with the fixture project put in front of their arguments. Together they cover version
 * output, a played map, repeatability, the JSON log file and the failure paths, where a caller
 * relies on a distinct exit code and a single line of error text.
 */
#include "apps/bq00/Runner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
struct FRun
{
    ERunnerExit Exit;
    std::string Out;
    std::string Err;
};

// The run has ended before either stream is read, so Out and Err hold its complete output.
FRun RunRunner(std::vector<FString> Arguments)
{
    std::ostringstream Out;
    std::ostringstream Err;
    const ERunnerExit Exit = RunBq00(Arguments, Out, Err);
    return {Exit, Out.str(), Err.str()};
}

// Puts the content directory ahead of the caller's arguments; {"--seconds", "1"} becomes
// --content, the directory, --seconds, 1.
std::vector<FString> InFixture(std::vector<FString> Arguments)
{
    Arguments.insert(Arguments.begin(), {"--content", BQ_TEST_FIXTURES_DIR "/runner"});
    return Arguments;
}
} // namespace

TEST(AppRunner, PrintsTheVersionInformation)
{
    const FRun Result = RunRunner({"--version"});
    EXPECT_EQ(Result.Exit, ERunnerExit::Success);
    for (const char* Line : {"ProductName: Brindle_Quarry", "FileDescription: Brindle_Quarry",
                             "InternalName: BQ_00", "OriginalFilename: BQ_00-Win64-Shipping.exe"})
    {
        EXPECT_NE(Result.Out.find(Line), std::string::npos) << Line;
    }
}

TEST(AppRunner, PlaysTheDefaultMapAndLogsSpawnsAndDestructions)
{
    // No --map is given, so the map comes from the fixture project's own default.
    const FRun Result = RunRunner(InFixture({"--seconds", "1"}));
    ASSERT_EQ(Result.Exit, ERunnerExit::Success) << Result.Err;
    EXPECT_NE(Result.Out.find("Spawn"), std::string::npos) << Result.Out;
    EXPECT_NE(Result.Out.find("Destroy"), std::string::npos) << Result.Out;
    EXPECT_NE(Result.Out.find("Fades"), std::string::npos) << Result.Out;
}

TEST(AppRunner, SameOptionsGiveTheSameLog)
{
    // Frames and seed are both fixed, so any difference between the logs comes from state carried
    // over between runs or from something unseeded.
    const FRun First = RunRunner(InFixture({"--frames", "40", "--seed", "3"}));
    const FRun Second = RunRunner(InFixture({"--frames", "40", "--seed", "3"}));
    ASSERT_EQ(First.Exit, ERunnerExit::Success) << First.Err;
    EXPECT_EQ(First.Out, Second.Out);
}

TEST(AppRunner, WritesJsonLinesToTheLogFile)
{
    const std::filesystem::path LogPath = std::filesystem::temp_directory_path() / "bq00-runner-test.jsonl";
    const FRun Result = RunRunner(InFixture({"--frames", "60", "--log", FString(LogPath.string())}));
    ASSERT_EQ(Result.Exit, ERunnerExit::Success) << Result.Err;
    EXPECT_TRUE(Result.Out.empty()) << "the log goes to the file, not the terminal";
    std::ifstream Log(LogPath);
    std::string Line;
    int Lines = 0;
    while (std::getline(Log, Line))
    {
        // A line that is not complete JSON makes parse throw, which fails the test, so this also
        // checks that there is one whole event to a line.
        const nlohmann::json Event = nlohmann::json::parse(Line);
        EXPECT_TRUE(Event.contains("kind") && Event.contains("time") && Event.contains("frame")) << Line;
        ++Lines;
    }
    EXPECT_GT(Lines, 0);
    std::filesystem::remove(LogPath);
}

// A stream whose every write fails, as standard output does on a full disk.
class FFullStreamBuffer : public std::streambuf
{
protected:
    // Returning eof tells the stream that the character was not taken; the ostream then sets its
    // badbit, which is how the runner can notice the failure.
    int_type overflow(int_type /*Character*/) override { return traits_type::eof(); }
    // Block writes need their own override: a count of 0, less than was asked for, marks the
    // stream bad in the same way.
    std::streamsize xsputn(const char* /*Text*/, std::streamsize /*Count*/) override { return 0; }
};

TEST(AppRunner, ALogThatCannotBeWrittenEndsTheRunWithItsOwnExitCode)
{
    FFullStreamBuffer Full;
    // The ostream keeps a pointer to the buffer without owning it, so Full is declared first and
    // outlives it.
    std::ostream Out(&Full);
    std::ostringstream Err;
    EXPECT_EQ(RunBq00(InFixture({"--frames", "600"}), Out, Err), ERunnerExit::Output);
    const std::string Message = Err.str();
    // rfind with position 0 can match at the start alone, so this is a test for the prefix.
    EXPECT_EQ(Message.rfind("bq00: cannot write the event log to the standard output", 0), 0u) << Message;
    // One newline means the failure is reported once, not again for further events of the 600
    // frames.
    EXPECT_EQ(std::count(Message.begin(), Message.end(), '\n'), 1) << Message;

    // On Linux /dev/full opens normally and fails on writing with "No space left on device", so
    // this reaches the write error and not a failure to open.
    const FRun File = RunRunner(InFixture({"--frames", "60", "--log", "/dev/full"}));
    EXPECT_EQ(File.Exit, ERunnerExit::Output);
    EXPECT_EQ(File.Err, "bq00: cannot write the event log to /dev/full: No space left on device\n");
}

TEST(AppRunner, FailuresHaveTheirOwnExitCodesAndOneLineMessages)
{
    struct FCase
    {
        std::vector<FString> Arguments;
        ERunnerExit Exit;
        const char* MessagePart;
    };
    const FCase Cases[] = {
        {{"--frames", "x"}, ERunnerExit::Usage, "'x' is not a number"},
        {{"--what"}, ERunnerExit::Usage, "unknown option '--what'"},
        {{"--w\xc3\xa4t"}, ERunnerExit::Usage, "unknown option '--w\\u00e4t'"},
        {{"--map", ""}, ERunnerExit::Usage, "--map must not be empty"},
        {{"--content", BQ_TEST_FIXTURES_DIR "/runner/Maps/Short.json"},
         ERunnerExit::Usage,
         "Short.json: not a directory"},
        {InFixture({"--map", "/Game/DoesNotExist"}), ERunnerExit::Content, "/Game/DoesNotExist"},
        {InFixture({"--map", "/Game/Maps/Broken"}), ERunnerExit::Content, "InitialLifeSpan"},
        {{"--content", "/nonexistent/project"},
         ERunnerExit::Usage,
         "--content /nonexistent/project: no such directory"},
    };
    for (const FCase& Case : Cases)
    {
        const FRun Result = RunRunner(Case.Arguments);
        EXPECT_EQ(Result.Exit, Case.Exit) << Result.Err;
        EXPECT_NE(Result.Err.find(Case.MessagePart), std::string::npos) << Result.Err;
        EXPECT_EQ(std::count(Result.Err.begin(), Result.Err.end(), '\n'), 1) << Result.Err;
    }
}
