/*
 * Plays fixture maps in which a test actor opens another level partway through, then checks what
 * the runner logged around that moment. The actor compares its world's frame counter with a frame
 * set in the map and asks for the travel from its tick. RunMap plays ten frames with a fixed input
 * script, reads the JSON log back and flattens it to short strings, which the tests search in
 * order. One test travels to a map that exists, the other to one that does not.
 */
#include "apps/bq00/Runner.h"
#include "engine/object/Reflection.h"
#include "engine/world/GameplayStatics.h"
#include "engine/world/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

// Opens its Destination in the world's frame TravelFrame, as content does at the end of a route.
class ARunnerTestTraveller : public AActor
{
    GENERATED_BODY(ARunnerTestTraveller, AActor)
public:
    // The travel is requested from Tick, so the actor has to opt in to ticking.
    ARunnerTestTraveller() { PrimaryActorTick.bCanEverTick = true; }

    FName Destination;
    int32 TravelFrame = 0;

    void Tick(float DeltaSeconds) override
    {
        Super::Tick(DeltaSeconds);
        // Equality, not "at or after", asks for the travel in a single frame; a failed travel is
        // therefore not retried on each later frame while the old world plays on.
        if (GetWorld()->GetFrameCounter() == TravelFrame)
        {
            UGameplayStatics::OpenLevel(this, Destination);
        }
    }
};
IMPLEMENT_CLASS(ARunnerTestTraveller, "/Script/AppTests")
void ARunnerTestTraveller::RegisterReflection(TClassBuilder<ARunnerTestTraveller>& Builder)
{
    // Registering the two fields lets the map files set them by name.
    Builder.Property("Destination", &ARunnerTestTraveller::Destination, UP::EditAnywhere)
        .Property("TravelFrame", &ARunnerTestTraveller::TravelFrame, UP::EditAnywhere);
}

namespace
{
using ::testing::Contains;
using ::testing::ElementsAre;

struct FTravelRun
{
    ERunnerExit Exit;
    std::string Err;
    // "<frame> <kind> <text>" for every event of the run's JSON lines.
    std::vector<std::string> Events;
};

FTravelRun RunMap(const char* MapPath)
{
    // One log per process: ctest runs these tests side by side.
    const std::filesystem::path LogPath = std::filesystem::temp_directory_path() /
                                          ("bq00-runner-travel-test-" + std::to_string(getpid()) + ".jsonl");
    // Ten frames of 0.025 seconds make a quarter of a second of play.
    const std::vector<FString> Arguments = {
        "--content", BQ_TEST_FIXTURES_DIR "/runner",
        "--log",     FString(LogPath.string()),
        "--map",     MapPath,
        "--frames",  "10",
        "--dt",      "0.025",
        "--input",   BQ_TEST_FIXTURES_DIR "/runner/Input/JumpAndWalk.json"};
    std::ostringstream Out;
    std::ostringstream Err;
    // Members in a braced list are initialised from left to right, so the run finishes before
    // Err.str() reads its messages. With the exit code placed after the text, Err would be read
    // too early.
    FTravelRun Run{RunBq00(Arguments, Out, Err), Err.str(), {}};
    std::ifstream Log(LogPath);
    for (std::string Line; std::getline(Log, Line);)
    {
        const nlohmann::json Event = nlohmann::json::parse(Line);
        // An event of kind Travel in frame 2 becomes "2 Travel /Game/Maps/InputEcho". A missing or
        // mistyped field throws and fails the test.
        Run.Events.push_back(std::to_string(Event["frame"].get<long long>()) + " " +
                             Event["kind"].get<std::string>() + " " + Event["text"].get<std::string>());
    }
    std::filesystem::remove(LogPath);
    return Run;
}

TEST(AppRunnerTravel, PlaysOnInTheNewWorldCountingFramesAcrossTheTravel)
{
    const FTravelRun Run = RunMap("/Game/Maps/TravelStart");
    ASSERT_EQ(Run.Exit, ERunnerExit::Success) << Run.Err;
    const auto Travel = std::find(Run.Events.begin(), Run.Events.end(), "2 Travel /Game/Maps/InputEcho");
    // This must stop the test on failure, since the next check steps past the iterator and reads
    // what it finds.
    ASSERT_NE(Travel, Run.Events.end()) << "the travel at the end of frame 2";
    EXPECT_EQ(*std::next(Travel), "2 Spawn EchoGameMode_C_0") << "the new map's game mode";
    // The script's keys reach the new world's pawn at the frames the script gives.
    std::vector<std::string> Echoes;
    for (const std::string& Event : Run.Events)
    {
        // The spaces around the word pick out the event kind; the travel event, where InputEcho
        // follows a slash, does not match.
        if (Event.find(" InputEcho ") != std::string::npos)
        {
            Echoes.push_back(Event);
        }
    }
    // The frames go on from 3 after the travel in frame 2. Had counting started again in the new
    // world, the script's keys would arrive at other frames.
    EXPECT_THAT(Echoes, ElementsAre("3 InputEcho Jump pressed", "4 InputEcho Jump released",
                                    "4 InputEcho MoveForward 1.0", "8 InputEcho MoveForward 1.5",
                                    "9 InputEcho MoveForward 0.5"));
}

TEST(AppRunnerTravel, ATravelToAMissingMapIsAnErrorDuringPlayAndPlayGoesOn)
{
    const FTravelRun Run = RunMap("/Game/Maps/TravelNowhere");
    // The run goes to its end, yet its exit code still tells the caller that an error came up
    // during play.
    EXPECT_EQ(Run.Exit, ERunnerExit::Play);
    EXPECT_THAT(Run.Events,
                Contains("2 Error OpenLevel Nowhere: the content has no map named 'Nowhere'; play "
                         "stays in TravelNowhere"));
    EXPECT_THAT(Run.Events, Contains(::testing::EndsWith("Input Release W"))) << "the run plays to its end";
}
} // namespace
