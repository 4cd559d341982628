/*
 * Checks that FProjectConfig::Load reads the default map and game mode from
 * Config/DefaultEngine.json below a given root, and that a failure names the file and the field at
 * fault. The good case uses the shared fixtures; the others write their own file, or none, into
 * temporary content.
 */
#include "engine/content/ProjectConfig.h"
#include "tests/support/engine/TemporaryContent.h"

#include <gtest/gtest.h>

namespace
{
TEST(ContentProjectConfig, ReadsTheGameMapsSettings)
{
    FProjectConfig Config;
    FString Error;
    // The first argument is the folder to read from, the second only the label put before file
    // names in messages.
    ASSERT_TRUE(FProjectConfig::Load(BQ_TEST_FIXTURES_DIR "/content", "content", Config, Error)) << Error;
    EXPECT_TRUE(Config.GameDefaultMap.Equals("/Game/Maps/TestMap"));
    EXPECT_TRUE(Config.GlobalDefaultGameMode.Equals("/Script/Engine.GameModeBase"));
}

TEST(ContentProjectConfig, MissingFileNamesIt)
{
    FTemporaryContent Content;
    FProjectConfig Config;
    FString Error;
    // The temporary folder's real path never shows in the error; the label "content" takes its
    // place.
    EXPECT_FALSE(FProjectConfig::Load(Content.GetRoot(), "content", Config, Error));
    EXPECT_TRUE(Error.Equals("content/Config/DefaultEngine.json: no such file")) << Error;
}

struct FConfigErrorCase
{
    // The complete text of the config file, which need not be valid JSON.
    const char* Text;
    const char* Error;
};

void PrintTo(const FConfigErrorCase& Case, std::ostream* Stream)
{
    *Stream << Case.Text;
}

class ContentProjectConfigErrors : public ::testing::TestWithParam<FConfigErrorCase>
{
};

TEST_P(ContentProjectConfigErrors, NameTheFileAndTheField)
{
    FTemporaryContent Content;
    Content.Write("Config/DefaultEngine.json", GetParam().Text);
    FProjectConfig Config;
    FString Error;
    EXPECT_FALSE(FProjectConfig::Load(Content.GetRoot(), "content", Config, Error));
    // The message is compared whole, so a case must contain a single fault.
    EXPECT_TRUE(Error.Equals(GetParam().Error)) << Error;
}

// "C:\\\\Maps" passes through two layers of escapes: C++ leaves two backslashes in the file and
// JSON turns them into one, so the value read is C:\Maps. The misspelt GameMapSettings stands
// beside a complete GameMapsSettings, so only the unknown key can fail. In the last row the
// trailing comma is character 90, and the error points at the brace after it, column 91, where
// another key should begin.
INSTANTIATE_TEST_SUITE_P(
    Files, ContentProjectConfigErrors,
    ::testing::Values(
        FConfigErrorCase{
            "{\"GameMapsSettings\": {\"GameDefaultMap\": 3, \"GlobalDefaultGameMode\": \"/Script/E.G\"}}",
            "content/Config/DefaultEngine.json: GameMapsSettings.GameDefaultMap: expected a string, "
            "got an integer"},
        FConfigErrorCase{
            "{\"GameMapsSettings\": {\"GameDefaultMap\": \"/Game/Maps/M\"}}",
            "content/Config/DefaultEngine.json: GameMapsSettings.GlobalDefaultGameMode: missing"},
        FConfigErrorCase{
            "{\"GameMapsSettings\": {\"GameDefaultMap\": \"C:\\\\Maps\", \"GlobalDefaultGameMode\": "
            "\"/Script/E.G\"}}",
            "content/Config/DefaultEngine.json: GameMapsSettings.GameDefaultMap: 'C:\\Maps' is not a "
            "content path: it contains a backslash"},
        FConfigErrorCase{"{}", "content/Config/DefaultEngine.json: GameMapsSettings: missing"},
        FConfigErrorCase{"{\"GameMapSettings\": {}, \"GameMapsSettings\": {\"GameDefaultMap\": \"/Game/M\", "
                         "\"GlobalDefaultGameMode\": \"/Script/E.G\"}}",
                         "content/Config/DefaultEngine.json: GameMapSettings: unknown field"},
        FConfigErrorCase{
            "{\"GameMapsSettings\": {\"GameDefaultMap\": \"/Game/M\", \"GlobalDefaultGameMode\": "
            "\"/Script/E.G\",}}",
            "content/Config/DefaultEngine.json: parse error at line 1, column 91: syntax error while "
            "parsing object key - unexpected '}'; expected string literal"}));
} // namespace
