/*
 * Fills the navigation mesh settings from a JSON section, all or nothing. One table pairs each
 * field name with its member, and both the check for accepted names and the reading loop run over
 * it. Each number is checked alone first, then CheckTogether compares them with one another, and
 * only then is the caller's struct overwritten.
 */
#include "engine/navigation/NavMeshBuildSettingsConfig.h"

#include "engine/content/ContentReader.h"

namespace
{
const FString SectionName = "NavigationSystem";
// Recast counts an agent's height in cells, from 3 up to what a span's height holds.
constexpr float MinHeightCells = 3.0f;
constexpr float MaxHeightCells = 255.0f;

struct FSettingField
{
    const char* Name;
    float FNavMeshBuildSettings::*Member;
};

// A new row is enough to have a field accepted and read; a limit that depends on another field
// belongs in CheckTogether.
constexpr FSettingField SettingFields[] = {
    {"AgentRadius", &FNavMeshBuildSettings::AgentRadius},
    {"AgentHeight", &FNavMeshBuildSettings::AgentHeight},
    {"AgentMaxStepHeight", &FNavMeshBuildSettings::AgentMaxStepHeight},
    {"AgentMaxSlope", &FNavMeshBuildSettings::AgentMaxSlope},
    {"CellSize", &FNavMeshBuildSettings::CellSize},
    {"CellHeight", &FNavMeshBuildSettings::CellHeight},
    {"TileSize", &FNavMeshBuildSettings::TileSize},
};

// Expects values already known to be above 0, since it divides by CellHeight. It stops at the
// first rule broken.
bool CheckTogether(FContentReader& Reader, const FNavMeshBuildSettings& Settings)
{
    if (Settings.AgentMaxSlope >= 90.0f)
    {
        return Reader.Fail(JoinField(SectionName, "AgentMaxSlope"), "must be below 90 degrees");
    }
    if (Settings.AgentMaxStepHeight >= Settings.AgentHeight)
    {
        return Reader.Fail(JoinField(SectionName, "AgentMaxStepHeight"), "must be below AgentHeight");
    }
    // The defaults give 176 / 5 = 35.2 cells; a CellHeight of 0.5 would give 352 and be refused.
    const float HeightCells = Settings.AgentHeight / Settings.CellHeight;
    if (HeightCells < MinHeightCells || HeightCells > MaxHeightCells)
    {
        return Reader.Fail(JoinField(SectionName, "AgentHeight"),
                           FString::Printf("%g is %g cells of CellHeight %g; it must be 3 to 255",
                                           Settings.AgentHeight, HeightCells, Settings.CellHeight));
    }
    return true;
}
} // namespace

bool ReadNavMeshBuildSettings(FContentReader& Reader, const nlohmann::json& Section,
                              FNavMeshBuildSettings& Out)
{
    TArray<const char*> Names;
    for (const FSettingField& Setting : SettingFields)
    {
        Names.Add(Setting.Name);
    }
    if (!Reader.ExpectFields(Section, SectionName, Names))
    {
        return false;
    }
    // Starting from the caller's values lets absent fields keep them, and working on a copy leaves
    // Out untouched on failure.
    FNavMeshBuildSettings Settings = Out;
    bool bRead = true;
    for (const FSettingField& Setting : SettingFields)
    {
        const auto Value = Section.find(Setting.Name);
        if (Value == Section.end())
        {
            continue;
        }
        const FString Field = JoinField(SectionName, Setting.Name);
        float Number = 0.0f;
        if (!Reader.Import(*Value, Field, Number))
        {
            bRead = false;
        }
        else if (!(Number > 0.0f))
        {
            // The negated comparison above also catches NaN, which a plain "<= 0" would let
            // through. The loop goes on, so later fields are still checked.
            bRead = Reader.Fail(Field, FString::Printf("%g must be above 0", Number));
        }
        else
        {
            Settings.*Setting.Member = Number;
        }
    }
    if (!bRead || !CheckTogether(Reader, Settings))
    {
        return false;
    }
    Out = Settings;
    return true;
}
