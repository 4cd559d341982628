/*
 * Checks input scripts at three levels. Whole runs go through RunBq00 with a pawn that logs what
 * the mappings deliver, and the echoes are read back from the log file with their frames. Broken
 * scripts are loaded directly to compare the exact error text. Finally a script is fed frame by
 * frame to a player controller in a test world, and its key states are read after each feed.
 */
#include "apps/bq00/InputScript.h"
#include "apps/bq00/Runner.h"
#include "engine/framework/Pawn.h"
#include "engine/framework/PlayerController.h"
#include "engine/input/InputComponent.h"
#include "engine/input/PlayerInput.h"
#include "engine/log/EventLog.h"
#include "engine/object/Reflection.h"
#include "tests/support/engine/PlayingWorldTest.h"
#include "tests/support/engine/TemporaryContent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using ::testing::ElementsAre;

// Records in the event log ("InputEcho") what the player's input makes of the runner fixture's mappings.
class AInputEchoPawn : public APawn
{
    GENERATED_BODY(AInputEchoPawn, APawn)
public:
    void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override
    {
        // The names must be those of the fixture project's input mappings, since a binding
        // receives nothing for a name that no mapping feeds.
        PlayerInputComponent->BindAction("Jump", IE_Pressed, this, &AInputEchoPawn::JumpPressed);
        PlayerInputComponent->BindAction("Jump", IE_Released, this, &AInputEchoPawn::JumpReleased);
        PlayerInputComponent->BindAxis("MoveForward", this, &AInputEchoPawn::MoveForward);
    }

private:
    void JumpPressed() { FEventLog::Get().Record(FName("InputEcho"), "Jump pressed"); }
    void JumpReleased() { FEventLog::Get().Record(FName("InputEcho"), "Jump released"); }
    void MoveForward(float Value)
    {
        // An axis binding is called on every input update, held or not, so recording changes alone
        // keeps the log to one echo per new value.
        if (Value != Forward)
        {
            Forward = Value;
            FEventLog::Get().Record(FName("InputEcho"), "MoveForward " + FString::SanitizeFloat(Value));
        }
    }

    // Starting from 0 keeps the idle axis out of the log until the first real movement.
    float Forward = 0.0f;
};
IMPLEMENT_CLASS(AInputEchoPawn, "/Script/AppTests")
void AInputEchoPawn::RegisterReflection(TClassBuilder<AInputEchoPawn>& /*Builder*/) {}

namespace
{
// "3 Jump pressed": the frame and text of each echo in the run's JSON lines.
TArray<FString> EchoesOfRun(const std::vector<FString>& Options, ERunnerExit& OutExit, std::string& OutErr)
{
    // One log per process: ctest runs these tests side by side.
    const std::filesystem::path LogPath = std::filesystem::temp_directory_path() /
                                          ("bq00-runner-input-test-" + std::to_string(getpid()) + ".jsonl");
    std::vector<FString> Arguments = {"--content", BQ_TEST_FIXTURES_DIR "/runner", "--log",
                                      FString(LogPath.string())};
    // The caller's options follow the fixed content and log arguments, so a test names just what
    // it varies.
    Arguments.insert(Arguments.end(), Options.begin(), Options.end());
    std::ostringstream Out;
    std::ostringstream Err;
    OutExit = RunBq00(Arguments, Out, Err);
    OutErr = Err.str();
    TArray<FString> Echoes;
    // If the run stopped before writing a log, the stream gives no lines and the echoes stay
    // empty; removing a file that does not exist is no error either.
    std::ifstream Log(LogPath);
    for (std::string Line; std::getline(Log, Line);)
    {
        const nlohmann::json Event = nlohmann::json::parse(Line);
        if (Event["kind"] == "InputEcho")
        {
            // The frame is fetched as long long to fit the %lld conversion, whose argument type is
            // not converted by a variadic call.
            Echoes.Add(FString::Printf("%lld %s", Event["frame"].get<long long>(),
                                       Event["text"].get<std::string>().c_str()));
        }
    }
    std::filesystem::remove(LogPath);
    return Echoes;
}

TEST(AppRunnerInput, AScriptPlaysThroughTheProjectsMappingsAtItsFramesAndTimes)
{
    ERunnerExit Exit;
    std::string Err;
    // Twelve frames of 0.025 s make a run of 0.3 s, which has to be long enough for the script's
    // last event.
    const TArray<FString> Echoes =
        EchoesOfRun({"--map", "/Game/Maps/InputEcho", "--frames", "12", "--dt", "0.025", "--input",
                     BQ_TEST_FIXTURES_DIR "/runner/Input/JumpAndWalk.json"},
                    Exit, Err);

    ASSERT_EQ(Exit, ERunnerExit::Success) << Err;
    // The gap between frames 4 and 8 means that the axis held 1.0 throughout. On frame 4 the
    // released action is echoed ahead of the axis.
    EXPECT_THAT(Echoes, ElementsAre("3 Jump pressed", "4 Jump released", "4 MoveForward 1.0",
                                    "8 MoveForward 1.5", "9 MoveForward 0.5"));
}

TEST(AppRunnerInput, ADeviceOrAFolderIsNotAScript)
{
    FTemporaryContent Scripts;
    // Both paths exist, so the refusal has to come from their kind and not from a failed lookup.
    for (const FString& Path : {FString("/dev/null"), Scripts.GetRoot()})
    {
        ERunnerExit Exit;
        std::string Err;
        EchoesOfRun({"--input", Path}, Exit, Err);

        EXPECT_EQ(Exit, ERunnerExit::Usage);
        EXPECT_EQ(Err, "bq00: " + Path.ToStd() + ": not a regular file\n");
    }
}

TEST(AppRunnerInput, ABrokenScriptIsAUsageErrorNamingTheFileAndTheField)
{
    FTemporaryContent Scripts;
    // The JSON itself is well formed and the frame valid; the unknown key name is the single
    // mistake, and the message must lead to it by index and field.
    Scripts.Write("Bad.json", "{\"Events\": [{\"Frame\": 2, \"Press\": \"Banana\"}]}");
    const FString Path = Scripts.GetRoot() + "/Bad.json";
    ERunnerExit Exit;
    std::string Err;
    EchoesOfRun({"--input", Path}, Exit, Err);

    EXPECT_EQ(Exit, ERunnerExit::Usage);
    EXPECT_EQ(Err, "bq00: " + Path.ToStd() + ": Events[0].Press: unknown key 'Banana'\n");
}

// Text is the script to load; Error is the message expected after the file's path and a colon.
struct FScriptErrorCase
{
    const char* Text;
    const char* Error;
};

// GoogleTest finds this by argument lookup and prints the script text for a failing case, where it
// would otherwise dump the struct's bytes.
void PrintTo(const FScriptErrorCase& Case, std::ostream* Stream)
{
    *Stream << Case.Text;
}

class AppInputScriptErrors : public ::testing::TestWithParam<FScriptErrorCase>
{
};

TEST_P(AppInputScriptErrors, NameTheFileAndTheField)
{
    FTemporaryContent Scripts;
    Scripts.Write("Script.json", GetParam().Text);
    FInputScript Script;
    FString Error;

    // The frame length matters to the cases with a Time: it is the 0.0166667 s quoted in the
    // message about 1e300.
    EXPECT_FALSE(FInputScript::Load(Scripts.GetRoot() + "/Script.json", 1.0 / 60.0, Script, Error));
    EXPECT_TRUE(Error.Equals(Scripts.GetRoot() + "/Script.json: " + GetParam().Error)) << *Error;
}

// The numeric cases fail at different limits. 1e400 does not fit a double; 1e300 does, but at 60
// frames a second it means frame 6e301, beyond a 64-bit count; 1e39 fits a double but exceeds the
// float maximum of about 3.4e38. The key with an escaped NUL must be reported whole and not be
// taken for "W".
INSTANTIATE_TEST_SUITE_P(
    Scripts, AppInputScriptErrors,
    ::testing::Values(
        FScriptErrorCase{"{\"Events\": [{\"Press\": \"W\"}]}", "Events[0]: needs Frame or Time"},
        FScriptErrorCase{"{\"Events\": [{\"Frame\": 1, \"Time\": 2, \"Press\": \"W\"}]}",
                         "Events[0]: give only one of Frame and Time"},
        FScriptErrorCase{"{\"Events\": [{\"Frame\": 0, \"Press\": \"W\"}]}",
                         "Events[0].Frame: frames count from 1"},
        FScriptErrorCase{"{\"Events\": [{\"Time\": -1, \"Press\": \"W\"}]}",
                         "Events[0].Time: must not be negative"},
        FScriptErrorCase{"{\"Events\": [{\"Frame\": 1}]}", "Events[0]: needs Press or Release or Axis"},
        FScriptErrorCase{"{\"Events\": [{\"Frame\": 1, \"Press\": \"MouseX\"}]}",
                         "Events[0].Press: 'MouseX' is an axis: give it an Axis and a Value"},
        FScriptErrorCase{"{\"Events\": [{\"Frame\": 1, \"Axis\": \"W\", \"Value\": 1}]}",
                         "Events[0].Axis: 'W' is not an axis"},
        FScriptErrorCase{"{\"Events\": [{\"Frame\": 1, \"Axis\": \"MouseX\"}]}", "Events[0].Value: missing"},
        FScriptErrorCase{"{\"Events\": [{\"Frame\": 1, \"Press\": \"W\", \"Value\": 1}]}",
                         "Events[0].Value: goes with Axis only"},
        FScriptErrorCase{"{\"Events\": [{\"Frame\": 1, \"Press\": \"W\", \"Hold\": 3}]}",
                         "Events[0].Hold: unknown field"},
        FScriptErrorCase{"{\"Events\": {}}", "Events: expected an array of events, got an object"},
        FScriptErrorCase{"{}", "Events: missing"},
        FScriptErrorCase{"{\"Events\": [{\"Frame\": 1, \"Press\": \"\"}]}",
                         "Events[0].Press: the key name is empty"},
        FScriptErrorCase{"{\"Events\": [{\"Frame\": 1, \"Press\": \"W\\u0000\"}]}",
                         "Events[0].Press: unknown key 'W\\u0000'"},
        FScriptErrorCase{"{\"Events\": [{\"Time\": 1e400, \"Press\": \"W\"}]}",
                         "Events[0].Time: 1e400 is out of range for a double"},
        FScriptErrorCase{
            "{\"Events\": [{\"Time\": 1e300, \"Press\": \"W\"}]}",
            "Events[0].Time: 1e+300 s is out of range: its frame at a delta of 0.0166667 s is more than "
            "a run can count"},
        FScriptErrorCase{"{\"Events\": [{\"Frame\": 2, \"Press\": \"W\"}], \"Events\": []}",
                         "Events: repeated key"},
        FScriptErrorCase{"{\"Events\": [{\"Frame\": 1, \"Axis\": \"MouseX\", \"Value\": 1e39}]}",
                         "Events[0].Value: 1e+39 is out of range for float"}));

class AppInputScriptFeed : public FPlayingWorldTest
{
protected:
    void Load(const char* Text)
    {
        Scripts.Write("Script.json", Text);
        FString Error;
        // A fatal assertion leaves this helper only, so the calling test carries on after a failed
        // load. With a frame length of 0.1 s, times convert to frames easily.
        ASSERT_TRUE(FInputScript::Load(Scripts.GetRoot() + "/Script.json", 0.1, Script, Error)) << *Error;
    }

    FTemporaryContent Scripts;
    FInputScript Script;
};

TEST_F(AppInputScriptFeed, EventsReachThePlayerAtTheirFrameInFileOrder)
{
    APlayerController* Player = Spawn<APlayerController>();
    // Time 0 falls on frame 1 and time 0.25 on frame 3. E's release stands before its press in the
    // file, yet the press on frame 2 has to come first: frames decide, and file order counts
    // within one frame.
    Load("{\"Events\": [{\"Time\": 0.25, \"Release\": \"E\"}, {\"Frame\": 2, \"Press\": \"E\"}, "
         "{\"Time\": 0.25, \"Axis\": \"MouseX\", \"Value\": -2}, {\"Time\": 0, \"Press\": \"W\"}]}");
    TArray<FString> States;
    for (int64 Frame = 1; Frame <= 3; ++Frame)
    {
        // The state is read straight after the feed, with no world tick in between, so it shows
        // what the script alone has set.
        Script.FeedFrame(Frame, Player);
        States.Add(FString::Printf("%d%d %g", Player->PlayerInput->IsPressed(EKeys::W),
                                   Player->PlayerInput->IsPressed(EKeys::E),
                                   Player->PlayerInput->GetKeyValue(EKeys::MouseX)));
    }

    // Each entry is W, E and the mouse axis: W goes down on frame 1, E joins on frame 2, and on
    // frame 3 E is up again while MouseX reads -2.
    EXPECT_THAT(States, ElementsAre("10 0", "11 0", "10 -2"));
    // The last frame is the highest one that has an event, not that of the last event in the file,
    // which is frame 1.
    EXPECT_EQ(Script.GetLastFrame(), 3);
}
} // namespace
