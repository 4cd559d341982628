/*
 * Checks FindMapByName, which turns a level name typed in short form into a full map path. Each
 * case runs against the same small content tree, built afresh in a temporary folder, and compares
 * the result, the path and the error together.
 */
#include "engine/content/MapLookup.h"
#include "engine/content/ContentRegistry.h"
#include "tests/support/engine/TemporaryContent.h"

#include <gtest/gtest.h>

namespace
{
struct FLookupCase
{
    const char* LevelName;
    // The map path found, or empty when the lookup fails.
    const char* MapPath;
    // The whole message, or empty when the lookup succeeds.
    const char* Error;
};

void PrintTo(const FLookupCase& Case, std::ostream* Out)
{
    *Out << Case.LevelName;
}

class ContentMapLookup : public ::testing::TestWithParam<FLookupCase>
{
};

TEST_P(ContentMapLookup, FindsTheOneAssetOfAShortNameOrTakesAPath)
{
    FTemporaryContent Content;
    // Twin exists in two folders on purpose, to make that short name ambiguous.
    for (const char* File : {"Maps/Quarry.json", "Maps/Levels/Vault.json", "A/Twin.json", "B/Twin.json"})
    {
        Content.Write(File, R"({"Kind": "Map"})");
    }
    // Not a .json file, so looking up "Notes" must fail.
    Content.Write("Maps/Notes.txt", "not an asset");
    const FContentRegistry Registry(Content.GetRoot());
    FString MapPath;
    FString Error;
    const bool bFound = FindMapByName(Registry, GetParam().LevelName, MapPath, Error);
    // An empty expected path marks a case that should fail.
    EXPECT_EQ(bFound, GetParam().MapPath[0] != '\0') << Error;
    EXPECT_TRUE(MapPath.Equals(GetParam().MapPath)) << MapPath;
    EXPECT_TRUE(Error.Equals(GetParam().Error)) << Error;
}

// "vAULT" finds Vault.json, so case is ignored and the file's own spelling returned.
// "/Game/Somewhere/Else" has no file and still succeeds: a full path is passed through unchecked.
// Cases are named by index because test names cannot hold slashes.
INSTANTIATE_TEST_SUITE_P(
    Names, ContentMapLookup,
    ::testing::Values(FLookupCase{"Quarry", "/Game/Maps/Quarry", ""},
                      FLookupCase{"vAULT", "/Game/Maps/Levels/Vault", ""},
                      FLookupCase{"/Game/Somewhere/Else", "/Game/Somewhere/Else", ""},
                      FLookupCase{"Twin", "", "'Twin' names several assets: /Game/A/Twin, /Game/B/Twin"},
                      FLookupCase{"Notes", "", "the content has no map named 'Notes'"},
                      FLookupCase{"Maps/Quarry", "",
                                  "'Maps/Quarry' is not a map name: '/' is not allowed in a name"},
                      FLookupCase{"", "", "'' is not a map name: a name cannot be empty"}),
    [](const ::testing::TestParamInfo<FLookupCase>& Info) { return "Case" + std::to_string(Info.index); });
} // namespace
