#include "apps/bq00/Runner.h"
#include "engine/content/ProjectConfig.h"
#include "engine/core/MathUtility.h"
#include "tests/support/engine/TemporaryContent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace
{
constexpr int32 SoakFrames = 5000;

// A player who hits the project's mapped keys at random: presses and releases, and axis values, over the
// frames of the run. The keys come from the project's own mappings, whatever they are.
std::string RandomInputScript(int32 Seed)
{
    FProjectConfig Config;
    FString Error;
    EXPECT_TRUE(FProjectConfig::Load(BQ_CONTENT_DIR, "content", Config, Error)) << *Error;
    TArray<FKey> Keys;
    for (const FInputActionKeyMapping& Mapping : Config.Input.ActionMappings)
    {
        Keys.AddUnique(Mapping.Key);
    }
    for (const FInputAxisKeyMapping& Mapping : Config.Input.AxisMappings)
    {
        Keys.AddUnique(Mapping.Key);
    }
    EXPECT_FALSE(Keys.IsEmpty());
    FMath::SRand(Seed);
    TArray<FKey> Held;
    nlohmann::json Events = nlohmann::json::array();
    for (int32 Frame = 1; Frame <= SoakFrames && !Keys.IsEmpty(); ++Frame)
    {
        if (FMath::Rand() % 4 != 0)
        {
            continue;
        }
        const FKey& Key = Keys[FMath::RandRange(0, Keys.Num() - 1)];
        nlohmann::json Event = {{"Frame", Frame}};
        if (Key.IsFloatAxis())
        {
            Event["Axis"] = Key.ToString().ToStd();
            Event["Value"] = FMath::FRandRange(-1.0f, 1.0f);
        }
        else if (Held.Contains(Key))
        {
            Event["Release"] = Key.ToString().ToStd();
            Held.Remove(Key);
        }
        else
        {
            Event["Press"] = Key.ToString().ToStd();
            Held.Add(Key);
        }
        Events.push_back(Event);
    }
    return nlohmann::json({{"Events", Events}}).dump();
}

std::string ReadFile(const FString& Path)
{
    std::ifstream File(Path.ToStd(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(File)), std::istreambuf_iterator<char>());
}

// The default map, whatever it holds, under random input: no error, and the same log twice over. Both plays
// run in this process, so the second is also a second start of the engine after a shutdown.
TEST(AppSoak, TheDefaultMapUnderRandomInputPlaysWithoutErrorsAndTheSameLogTwice)
{
    const FTemporaryContent Files;
    Files.Write("Input.json", FString(RandomInputScript(20240611)));
    std::string Logs[2];
    for (int32 Play = 0; Play < 2; ++Play)
    {
        const FString LogPath = Files.GetRoot() + FString::Printf("/Play%d.jsonl", Play);
        std::ostringstream Out;
        std::ostringstream Err;
        const ERunnerExit Exit =
            RunBq00({"--content", BQ_CONTENT_DIR, "--input", Files.GetRoot() + "/Input.json", "--frames",
                     FString::FromInt(SoakFrames), "--seed", "11", "--log", LogPath},
                    Out, Err);
        ASSERT_EQ(Exit, ERunnerExit::Success) << Err.str();
        Logs[Play] = ReadFile(LogPath);
    }
    EXPECT_FALSE(Logs[0].empty());
    EXPECT_TRUE(Logs[0] == Logs[1]) << "the two plays' logs differ";
}
} // namespace
