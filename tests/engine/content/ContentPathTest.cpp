/*
 * Checks how FContentPath::Parse splits a /Game/ path into package, asset and object names, and
 * which paths it refuses with which reason. Two tables drive the parameterized tests: one row
 * gives a path with its expected parts, or a path with the reason for its refusal. The helpers for
 * generated class names and native type paths are checked separately at the end.
 */
#include "engine/content/ContentPath.h"

#include <gtest/gtest.h>

namespace
{
struct FPathCase
{
    const char* Path;
    const char* PackagePath;
    const char* AssetName;
    // Empty when the path has no dot after the asset name.
    const char* ObjectName;
    // Relative to the content root: /Game/ is dropped and .json added, and an object name leaves
    // no trace in it.
    const char* RelativeFile;
};

// GoogleTest finds this overload through the argument's namespace and shows the path in its
// output; without it the struct would be printed as raw bytes.
void PrintTo(const FPathCase& Case, std::ostream* Stream)
{
    *Stream << Case.Path;
}

class ContentPathMapping : public ::testing::TestWithParam<FPathCase>
{
};

TEST_P(ContentPathMapping, NamesThePackageAssetObjectAndFile)
{
    const FPathCase& Case = GetParam();
    FContentPath Path;
    FString Error;
    // Stops here on failure, as the parts of Path mean nothing after a refused parse.
    ASSERT_TRUE(FContentPath::Parse(Case.Path, Path, Error)) << Error;
    EXPECT_TRUE(Path.PackagePath.Equals(Case.PackagePath));
    EXPECT_TRUE(Path.AssetName.Equals(Case.AssetName));
    EXPECT_TRUE(Path.ObjectName.Equals(Case.ObjectName));
    EXPECT_TRUE(Path.GetRelativeFilePath().Equals(Case.RelativeFile));
}

// In the crosshair row the last segment splits at its dot: the part before it is the asset, the
// part after it the object, and the file is still FirstPersonCrosshair.json. The last row shows
// that hyphens, digits and underscores are allowed in a name.
INSTANTIATE_TEST_SUITE_P(
    Paths, ContentPathMapping,
    ::testing::Values(
        FPathCase{"/Game/BrindleQuarry/Player/Blueprints/PlayerCharacterBlueprint",
                  "/Game/BrindleQuarry/Player/Blueprints/PlayerCharacterBlueprint",
                  "PlayerCharacterBlueprint", "",
                  "BrindleQuarry/Player/Blueprints/PlayerCharacterBlueprint.json"},
        FPathCase{"/Game/BrindleQuarry/Player/Blueprints/PlayerCharacterBlueprint.PlayerCharacterBlueprint_C",
                  "/Game/BrindleQuarry/Player/Blueprints/PlayerCharacterBlueprint",
                  "PlayerCharacterBlueprint", "PlayerCharacterBlueprint_C",
                  "BrindleQuarry/Player/Blueprints/PlayerCharacterBlueprint.json"},
        FPathCase{"/Game/FirstPerson/Textures/FirstPersonCrosshair.FirstPersonCrosshair",
                  "/Game/FirstPerson/Textures/FirstPersonCrosshair", "FirstPersonCrosshair",
                  "FirstPersonCrosshair", "FirstPerson/Textures/FirstPersonCrosshair.json"},
        FPathCase{"/Game/Test-Map_2", "/Game/Test-Map_2", "Test-Map_2", "", "Test-Map_2.json"}));

struct FRejectedCase
{
    const char* Path;
    // Just the end of the message; the test puts the quoted path and the fixed words in front of
    // it.
    const char* Reason;
};

void PrintTo(const FRejectedCase& Case, std::ostream* Stream)
{
    *Stream << Case.Path;
}

class ContentPathRejection : public ::testing::TestWithParam<FRejectedCase>
{
};

TEST_P(ContentPathRejection, RefusesPathsThatCouldLeaveTheContentRoot)
{
    FContentPath Path;
    FString Error;
    EXPECT_FALSE(FContentPath::Parse(GetParam().Path, Path, Error));
    // The sum starts with an FString because two plain character pointers cannot be added.
    EXPECT_TRUE(
        Error.Equals(FString("'") + GetParam().Path + "' is not a content path: " + GetParam().Reason))
        << Error;
}

// Some rows break more than one rule and so fix the order of checks. "/Game\Maps\Test" does not
// begin with /Game/ either, yet the backslash is what gets reported. A dot separates the object
// name only in the last segment, and the first dot there counts: "Test.A.B" leaves "A.B" as object
// name, where the second dot is not allowed, and "Test." leaves an empty one.
INSTANTIATE_TEST_SUITE_P(
    Paths, ContentPathRejection,
    ::testing::Values(
        FRejectedCase{"/Game/../Secret", "'..' segments are not allowed"},
        FRejectedCase{"/Game/Maps/../../etc/passwd", "'..' segments are not allowed"},
        FRejectedCase{"/Game/./Maps", "'.' segments are not allowed"},
        FRejectedCase{"/etc/passwd", "it does not begin with /Game/"},
        FRejectedCase{"Game/Maps/Test", "it does not begin with /Game/"},
        FRejectedCase{"", "it does not begin with /Game/"},
        FRejectedCase{"/Game\\Maps\\Test", "it contains a backslash"},
        FRejectedCase{"/Game/Maps//Test", "it has an empty segment"},
        FRejectedCase{"/Game/Maps/", "it has an empty segment"},
        FRejectedCase{"/Game/", "it has an empty segment"},
        FRejectedCase{"/Game/Maps/Te:st", "':' is not allowed in a name"},
        FRejectedCase{"/Game/Ma.ps/Test", "'.' is not allowed in a name"},
        FRejectedCase{"/Game/Maps/Test.", "its object name is not valid: it has an empty segment"},
        FRejectedCase{"/Game/Maps/Test.A.B", "its object name is not valid: '.' is not allowed in a name"}));

TEST(ContentPath, GeneratedClassAndNativePaths)
{
    EXPECT_TRUE(GetGeneratedClassName("PlayerCharacterBlueprint").Equals("PlayerCharacterBlueprint_C"));
    EXPECT_TRUE(IsNativeTypePath("/Script/BQ_00.BQ_00Character"));
    // Contains /Script/ but does not begin with it, so a plain substring search would give the
    // wrong answer.
    EXPECT_FALSE(IsNativeTypePath("/Game/Script/Thing"));
}
} // namespace
