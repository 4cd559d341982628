/*
 * Checks how keys are looked up by name and how input mappings travel from JSON files into
 * FProjectConfig::Input. The key tests need no files. The mapping tests load either the project's
 * own content at BQ_CONTENT_DIR or a temporary folder that holds a small DefaultEngine.json and,
 * where the test needs one, a DefaultInput.json. The error suite pairs broken input files with the
 * full message that FProjectConfig::Load must give back.
 */
#include "engine/content/ProjectConfig.h"
#include "tests/support/engine/TemporaryContent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
TEST(InputKeys, ThePlatformsKeysAreKnownByNameWithoutRegardToCase)
{
    // The literal is all lower case while the key is E_AccentAigu, so this holds only if the
    // lookup ignores case.
    EXPECT_EQ(FKey("e_accentaigu"), EKeys::E_AccentAigu);
    EXPECT_TRUE(EKeys::Ampersand.GetFName() == FName("Ampersand"));
    // The case-sensitive comparison pins the spelling that ToString gives back, which a comparison
    // of names would not show.
    EXPECT_TRUE(EKeys::Quote.ToString().Equals("Quote", ESearchCase::CaseSensitive));
    EXPECT_TRUE(FKey("SpaceBar").IsValid());
    // An unknown name still makes an FKey; only IsValid tells it from a real key, just as for a
    // default-made one.
    EXPECT_FALSE(FKey("Banana").IsValid());
    EXPECT_FALSE(FKey().IsValid());
}

TEST(InputKeys, MouseMovementSticksAndTriggerTravelAreAxes)
{
    for (const FKey& Axis :
         {EKeys::MouseX, EKeys::MouseY, EKeys::Gamepad_LeftY, EKeys::Gamepad_RightTriggerAxis})
    {
        EXPECT_TRUE(Axis.IsFloatAxis()) << *Axis.ToString();
    }
    // Gamepad_RightTrigger is a button, while the travel of the same trigger is the separate key
    // Gamepad_RightTriggerAxis above. The unknown key "Banana" must answer false as well.
    for (const FKey& Button : {EKeys::W, EKeys::LeftMouseButton, EKeys::Gamepad_RightTrigger, FKey("Banana")})
    {
        EXPECT_FALSE(Button.IsFloatAxis()) << *Button.ToString();
    }
}

// Gives the first mapping that matches both name and key, or null when there is none. The name
// alone would not do, since MoveForward is mapped to W with scale 1 and to S with scale -1. The
// result points into Settings, so it must not outlive that array.
const FInputAxisKeyMapping* FindAxisMapping(const FInputSettings& Settings, const char* AxisName, FKey Key)
{
    return Settings.AxisMappings.FindByPredicate(
        [&](const FInputAxisKeyMapping& Mapping)
        { return Mapping.AxisName == FName(AxisName) && Mapping.Key == Key; });
}

TEST(InputMappings, TheProjectMapsItsActionsAndAxesWithTheirScales)
{
    FProjectConfig Config;
    FString Error;
    ASSERT_TRUE(FProjectConfig::Load(BQ_CONTENT_DIR, "content", Config, Error)) << Error;
    const FInputSettings& Input = Config.Input;

    // Only the presence of each action is asked for, so the project may map further actions
    // without failing this test.
    for (const char* Action : {"Crouch", "Sprint", "Fire", "Use", "Aim", "ChangeVisionMode"})
    {
        EXPECT_TRUE(Input.ActionMappings.ContainsByPredicate([&](const FInputActionKeyMapping& Mapping)
                                                             { return Mapping.ActionName == FName(Action); }))
            << Action;
    }
    // Name and key are tested on the same mapping: each of the three keys has to lead to
    // ChangeVisionMode, not just appear somewhere in the list.
    for (const FKey& VisionKey : {EKeys::Ampersand, EKeys::E_AccentAigu, EKeys::Quote})
    {
        EXPECT_TRUE(Input.ActionMappings.ContainsByPredicate(
            [&](const FInputActionKeyMapping& Mapping)
            { return Mapping.ActionName == FName("ChangeVisionMode") && Mapping.Key == VisionKey; }));
    }
    struct FExpectedAxis
    {
        const char* AxisName;
        FKey Key;
        float Scale;
    };
    for (const FExpectedAxis& Expected :
         {FExpectedAxis{"MoveForward", EKeys::W, 1.0f}, FExpectedAxis{"MoveForward", EKeys::S, -1.0f},
          FExpectedAxis{"MoveRight", EKeys::D, 1.0f}, FExpectedAxis{"Turn", EKeys::MouseX, 1.0f},
          FExpectedAxis{"TurnRate", EKeys::Left, -1.0f}, FExpectedAxis{"LookUp", EKeys::MouseY, -1.0f},
          FExpectedAxis{"LookUpRate", EKeys::Gamepad_RightY, 1.0f}})
    {
        const FInputAxisKeyMapping* Mapping = FindAxisMapping(Input, Expected.AxisName, Expected.Key);
        // This must stop the test on null, because the next line reads through the pointer.
        ASSERT_NE(Mapping, nullptr) << Expected.AxisName << " " << *Expected.Key.ToString();
        // Exact comparison of floats works here because 1 and -1 have exact float values.
        EXPECT_EQ(Mapping->Scale, Expected.Scale) << Expected.AxisName;
    }
}

// The engine file has to load without error in the tests below, so that a failure can only come
// from the input file.
FString ValidEngineConfig()
{
    return "{\"GameMapsSettings\": {\"GameDefaultMap\": \"/Game/M\", \"GlobalDefaultGameMode\": "
           "\"/Script/E.G\"}}";
}

TEST(InputMappings, AProjectWithoutAnInputFileMapsNoKeys)
{
    // No DefaultInput.json is written here; the load must still succeed and leave both lists
    // empty.
    FTemporaryContent Content;
    Content.Write("Config/DefaultEngine.json", ValidEngineConfig());
    FProjectConfig Config;
    FString Error;
    ASSERT_TRUE(FProjectConfig::Load(Content.GetRoot(), "content", Config, Error)) << Error;
    EXPECT_TRUE(Config.Input.ActionMappings.IsEmpty());
    EXPECT_TRUE(Config.Input.AxisMappings.IsEmpty());
}

TEST(InputMappings, AScaleLeftOutIsOne)
{
    FTemporaryContent Content;
    Content.Write("Config/DefaultEngine.json", ValidEngineConfig());
    Content.Write("Config/DefaultInput.json",
                  "{\"InputSettings\": {\"AxisMappings\": [{\"AxisName\": \"Turn\", \"Key\": \"MouseX\"}]}}");
    FProjectConfig Config;
    FString Error;
    ASSERT_TRUE(FProjectConfig::Load(Content.GetRoot(), "content", Config, Error)) << Error;
    // Guards the reads of element 0 below, which need a mapping to be there.
    ASSERT_EQ(Config.Input.AxisMappings.Num(), 1);
    EXPECT_EQ(Config.Input.AxisMappings[0].Scale, 1.0f);
    EXPECT_EQ(Config.Input.AxisMappings[0].Key, EKeys::MouseX);
}

// Text is the whole DefaultInput.json of a case, and Error is the whole message expected for it.
struct FMappingErrorCase
{
    const char* Text;
    const char* Error;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print a failing parameter, so
// it has to stay in the namespace of FMappingErrorCase.
void PrintTo(const FMappingErrorCase& Case, std::ostream* Stream)
{
    *Stream << Case.Text;
}

class InputMappingErrors : public ::testing::TestWithParam<FMappingErrorCase>
{
};

TEST_P(InputMappingErrors, NameTheFileAndTheField)
{
    FTemporaryContent Content;
    Content.Write("Config/DefaultEngine.json", ValidEngineConfig());
    Content.Write("Config/DefaultInput.json", GetParam().Text);
    FProjectConfig Config;
    FString Error;
    EXPECT_FALSE(FProjectConfig::Load(Content.GetRoot(), "content", Config, Error));
    // The message starts with "content", the name passed to Load, and not with the path of the
    // temporary folder, which keeps the expected texts fixed.
    EXPECT_TRUE(Error.Equals(GetParam().Error)) << *Error;
}

// Indexes in the messages count from 0: in the third case the first mapping is valid, and the
// second has a text as its scale, which gives AxisMappings[1].Scale. An input file holding just {}
// is an error, although having no input file at all is allowed. The number -1e999 lies beyond the
// largest double, about 1.8e308, and is quoted as it was written.
INSTANTIATE_TEST_SUITE_P(
    Files, InputMappingErrors,
    ::testing::Values(
        FMappingErrorCase{
            "{\"InputSettings\": {\"ActionMappings\": [{\"ActionName\": \"Fire\", \"Key\": \"Trigger\"}]}}",
            "content/Config/DefaultInput.json: InputSettings.ActionMappings[0].Key: unknown key "
            "'Trigger'"},
        FMappingErrorCase{
            "{\"InputSettings\": {\"ActionMappings\": [{\"Key\": \"E\"}]}}",
            "content/Config/DefaultInput.json: InputSettings.ActionMappings[0].ActionName: missing"},
        FMappingErrorCase{
            "{\"InputSettings\": {\"AxisMappings\": [{\"AxisName\": \"Turn\", \"Key\": \"MouseX\"}, "
            "{\"AxisName\": \"Turn\", \"Key\": \"MouseY\", \"Scale\": \"fast\"}]}}",
            "content/Config/DefaultInput.json: InputSettings.AxisMappings[1].Scale: expected a number, "
            "got a string"},
        FMappingErrorCase{
            "{\"InputSettings\": {\"AxisMappings\": {}}}",
            "content/Config/DefaultInput.json: InputSettings.AxisMappings: expected an array of "
            "mappings, got an object"},
        FMappingErrorCase{"{\"InputSettings\": {\"ActionMappings\": [], \"Bindings\": []}}",
                          "content/Config/DefaultInput.json: InputSettings.Bindings: unknown field"},
        FMappingErrorCase{"{}", "content/Config/DefaultInput.json: InputSettings: missing"},
        FMappingErrorCase{
            "{\"InputSettings\": {\"ActionMappings\": [{\"ActionName\": \"Fire\", \"Key\": \"\"}]}}",
            "content/Config/DefaultInput.json: InputSettings.ActionMappings[0].Key: the key name is empty"},
        FMappingErrorCase{
            "{\"InputSettings\": {\"AxisMappings\": [{\"AxisName\": \"Turn\", \"Key\": \"MouseX\", "
            "\"Scale\": -1e999}]}}",
            "content/Config/DefaultInput.json: InputSettings.AxisMappings[0].Scale: -1e999 is out of range "
            "for a "
            "double"},
        FMappingErrorCase{"{\"InputSettings\": {\"ActionMappings\": []}, \"InputSettings\": {}}",
                          "content/Config/DefaultInput.json: InputSettings: repeated key"}));
} // namespace
