/*
 * Checks how the NavigationSystem section of DefaultEngine.json becomes
 * FProjectConfig::Navigation. One test reads the project's own values; the others go through
 * LoadEngineConfig, which wraps a section in an otherwise valid file. They cover defaults, a
 * missing section and rejected values.
 */
#include "engine/content/ProjectConfig.h"
#include "tests/support/engine/TemporaryContent.h"

#include <gtest/gtest.h>

namespace
{
// A member without outer braces, so that LoadEngineConfig can place it beside the section under
// test.
const char* const GameMaps =
    R"("GameMapsSettings": {"GameDefaultMap": "/Game/Maps/M", "GlobalDefaultGameMode": "/Script/E.G"})";

// A null Navigation leaves the section out altogether, which differs from an empty one.
bool LoadEngineConfig(const char* Navigation, FProjectConfig& Config, FString& Error)
{
    FTemporaryContent Content;
    Content.Write("Config/DefaultEngine.json",
                  FString("{") + GameMaps +
                      (Navigation ? FString(", \"NavigationSystem\": ") + Navigation : FString()) + "}");
    return FProjectConfig::Load(Content.GetRoot(), "content", Config, Error);
}

TEST(NavigationBuildSettings, TheProjectConfigurationSetsTheAgent)
{
    FProjectConfig Config;
    FString Error;
    ASSERT_TRUE(FProjectConfig::Load(BQ_CONTENT_DIR, "content", Config, Error)) << Error;

    EXPECT_EQ(Config.Navigation.AgentRadius, 34.0f);
    EXPECT_EQ(Config.Navigation.AgentHeight, 176.0f);
    EXPECT_EQ(Config.Navigation.AgentMaxStepHeight, 45.0f);
    EXPECT_EQ(Config.Navigation.AgentMaxSlope, 44.0f);
}

TEST(NavigationBuildSettings, FieldsLeftOutKeepTheirDefaults)
{
    FProjectConfig Config;
    FString Error;
    ASSERT_TRUE(LoadEngineConfig(R"({"AgentRadius": 40, "CellSize": 20})", Config, Error)) << Error;

    FNavMeshBuildSettings Expected;
    Expected.AgentRadius = 40.0f;
    Expected.CellSize = 20.0f;
    EXPECT_EQ(Config.Navigation, Expected);

    // Config still holds 40 and 20 from the first load, so this shows that a missing section
    // leaves earlier values alone and does not reset them.
    ASSERT_TRUE(LoadEngineConfig(nullptr, Config, Error)) << Error;
    EXPECT_EQ(Config.Navigation, Expected) << "a missing section changes nothing";
}

struct FSettingsErrorCase
{
    const char* Section;
    const char* Error;
};

void PrintTo(const FSettingsErrorCase& Case, std::ostream* Stream)
{
    *Stream << Case.Section;
}

class NavigationBuildSettingsErrors : public ::testing::TestWithParam<FSettingsErrorCase>
{
};

TEST_P(NavigationBuildSettingsErrors, NameTheFieldAndKeepTheDefaults)
{
    FProjectConfig Config;
    FString Error;

    EXPECT_FALSE(LoadEngineConfig(GetParam().Section, Config, Error));

    EXPECT_EQ(Error, FString("content/Config/DefaultEngine.json: NavigationSystem.") + GetParam().Error);
    // Matters most for the case with AgentRadius 30 and CellSize 0: the radius is valid, yet it
    // must not be kept once the cell size is refused.
    EXPECT_EQ(Config.Navigation, FNavMeshBuildSettings());
}

// Some limits depend on other fields left at their defaults. With AgentHeight 176, a step height
// of 200 is too high, and a CellHeight of 0.5 gives 176 / 0.5 = 352 cells, above the 255 allowed.
INSTANTIATE_TEST_SUITE_P(
    Sections, NavigationBuildSettingsErrors,
    ::testing::Values(
        FSettingsErrorCase{R"({"AgentRadius": "wide"})", "AgentRadius: expected a number, got a string"},
        FSettingsErrorCase{R"({"AgentRadius": 30, "CellSize": 0})", "CellSize: 0 must be above 0"},
        FSettingsErrorCase{R"({"TileSize": -640})", "TileSize: -640 must be above 0"},
        FSettingsErrorCase{R"({"AgentWidth": 30})", "AgentWidth: unknown field"},
        FSettingsErrorCase{R"({"AgentMaxSlope": 90})", "AgentMaxSlope: must be below 90 degrees"},
        FSettingsErrorCase{R"({"AgentMaxStepHeight": 200})", "AgentMaxStepHeight: must be below AgentHeight"},
        FSettingsErrorCase{R"({"CellHeight": 0.5})",
                           "AgentHeight: 176 is 352 cells of CellHeight 0.5; it must be 3 to 255"}));
} // namespace
