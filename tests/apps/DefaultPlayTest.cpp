#include "apps/bq00/Runner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using ::testing::Contains;
using ::testing::IsSupersetOf;

namespace
{
const std::filesystem::path LogPath = std::filesystem::temp_directory_path() / "bq00-default-play-test.jsonl";

// The game's content is looked up once per process, so the play runs in a child process of its own.
[[noreturn]] void PlayDefaultMapWithDefaultScript()
{
    std::ostringstream Out;
    std::ostringstream Err;
    const ERunnerExit Exit =
        RunBq00({"--content", BQ_CONTENT_DIR, "--input", BQ_CONTENT_DIR "/Input/DefaultPlay.json",
                 "--seconds", "8", "--log", FString(LogPath.string())},
                Out, Err);
    std::exit(Exit == ERunnerExit::Success ? 0 : 1);
}

// "Kind Text" of each event of the play, in order.
std::vector<std::string> EventsOfPlay()
{
    std::vector<std::string> Events;
    std::ifstream Log(LogPath);
    for (std::string Line; std::getline(Log, Line);)
    {
        const nlohmann::json Event = nlohmann::json::parse(Line);
        Events.push_back(Event["kind"].get<std::string>() + " " + Event["text"].get<std::string>());
    }
    return Events;
}

TEST(AppDefaultPlay, ThePlayerIsTakenOverCrouchesUnderTheCeilingStandsUpWhenFreeAndHitsTheTarget)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(PlayDefaultMapWithDefaultScript(), testing::ExitedWithCode(0), "");

    const std::vector<std::string> Events = EventsOfPlay();
    std::filesystem::remove(LogPath);
    EXPECT_THAT(Events, Contains("Destroy PlayerCharacterBlueprint_C_0")) << "the spawned pawn gives way";
    EXPECT_THAT(Events, IsSupersetOf({"Input Press W", "Input Axis MouseX", "Input Press C",
                                      "Input Release C", "Input Press LeftShift",
                                      "Input Press RightMouseButton", "Input Press LeftMouseButton"}))
        << "the script walks, turns, crouches, sprints, aims and fires";
    const auto Blocked = std::find(Events.begin(), Events.end(), "DebugMessage touche");
    ASSERT_NE(Blocked, Events.end());
    EXPECT_NE(std::find(Blocked + 1, Events.end(), "DebugMessage touche"), Events.end()) << "retried";
    const auto Free = std::find(Blocked, Events.end(), "DebugMessage touche rien");
    ASSERT_NE(Free, Events.end());
    EXPECT_THAT(std::vector<std::string>(Free, Events.end()),
                IsSupersetOf({"Sound S_GunShot", "Montage AM_RecoilAiming", "Sound S_BulletImpact",
                              "DebugMessage 75"}))
        << "the aimed shot hits the target character";
}
} // namespace
