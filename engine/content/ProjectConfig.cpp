/*
 * Reads the project's configuration files into one FProjectConfig, driven by the ConfigFiles
 * table. Load goes through the files, ReadConfigFile through the sections of one, and each
 * section's function fills its own part of the settings. Errors are gathered across sections and
 * files, so one attempt reports as many as it can.
 */
#include "engine/content/ProjectConfig.h"

#include "engine/content/ContentPath.h"
#include "engine/content/ContentReader.h"
#include "engine/input/InputSettingsConfig.h"
#include "engine/navigation/NavMeshBuildSettingsConfig.h"
#include "engine/physics/CollisionProfileConfig.h"

#include <filesystem>

namespace
{
// One section of a configuration file, read into the settings it holds.
struct FConfigSection
{
    const char* Name;
    // Must report failures to the reader: ReadConfigFile ignores the returned bool and judges by
    // the reader's errors.
    bool (*Read)(FContentReader& Reader, const nlohmann::json& Section, FProjectConfig& Out);
    bool bOptional = false;
};

struct FConfigFile
{
    const char* RelativePath;
    TArray<FConfigSection> Sections;
    // A project may leave the file out.
    bool bOptional = false;
};

bool ReadGameMapsSettings(FContentReader& Reader, const nlohmann::json& Section, FProjectConfig& Out)
{
    const FString Field = "GameMapsSettings";
    if (!Reader.ExpectFields(Section, Field, {"GameDefaultMap", "GlobalDefaultGameMode"}))
    {
        return false;
    }
    const nlohmann::json* Map = Reader.Require(Section, Field, "GameDefaultMap");
    // Both fields are required before either is tested, so that a section lacking both gets two
    // errors.
    const nlohmann::json* GameMode = Reader.Require(Section, Field, "GlobalDefaultGameMode");
    if (!Map || !GameMode || !Reader.Import(*Map, JoinField(Field, "GameDefaultMap"), Out.GameDefaultMap) ||
        !Reader.Import(*GameMode, JoinField(Field, "GlobalDefaultGameMode"), Out.GlobalDefaultGameMode))
    {
        return false;
    }
    // Only the form of the map's path is checked; the parsed result is dropped and the map is not
    // loaded. The game mode stays a path too, which FindGameModeClass loads when a map needs it.
    FContentPath MapPath;
    FString PathError;
    return FContentPath::Parse(Out.GameDefaultMap, MapPath, PathError) ||
           Reader.Fail(JoinField(Field, "GameDefaultMap"), PathError);
}

bool ReadCollisionProfileSection(FContentReader& Reader, const nlohmann::json& Section, FProjectConfig& Out)
{
    return ReadCollisionProfiles(Reader, Section, Out.CollisionProfiles);
}

bool ReadNavigationSection(FContentReader& Reader, const nlohmann::json& Section, FProjectConfig& Out)
{
    return ReadNavMeshBuildSettings(Reader, Section, Out.Navigation);
}

bool ReadInputSettingsSection(FContentReader& Reader, const nlohmann::json& Section, FProjectConfig& Out)
{
    return ReadInputSettings(Reader, Section, Out.Input);
}

// The trailing true marks a section or a file as optional. The input file may be missing, but once
// it exists it must contain "InputSettings".
const FConfigFile ConfigFiles[] = {
    {EngineConfigFile,
     {{"GameMapsSettings", &ReadGameMapsSettings},
      {"CollisionProfiles", &ReadCollisionProfileSection, true},
      {"NavigationSystem", &ReadNavigationSection, true}}},
    {InputConfigFile, {{"InputSettings", &ReadInputSettingsSection}}, true},
};

bool ReadConfigFile(const FConfigFile& File, FContentReader& Reader, const FString& FilePath,
                    FProjectConfig& Out)
{
    nlohmann::json Document;
    FString ReadError;
    if (!ReadJsonFile(FilePath, Document, ReadError))
    {
        return Reader.Fail(FString(), ReadError);
    }
    if (!Reader.ExpectObject(Document, FString()))
    {
        return false;
    }
    TArray<const char*> SectionNames;
    // The accepted names come from the table, so a section added there is accepted here without
    // further change.
    for (const FConfigSection& Section : File.Sections)
    {
        SectionNames.Add(Section.Name);
    }
    Reader.ExpectFields(Document, FString(), SectionNames);
    for (const FConfigSection& Section : File.Sections)
    {
        // An absent optional section leaves its settings as they were in Out; an absent required
        // one goes on to Require, which records the error.
        if (Section.bOptional && !Document.contains(Section.Name))
        {
            continue;
        }
        if (const nlohmann::json* Value = Reader.Require(Document, FString(), Section.Name))
        {
            Section.Read(Reader, *Value, Out);
        }
    }
    return !Reader.HasErrors();
}
} // namespace

// On failure Out may already hold the sections that were read, so callers must go by the result.
bool FProjectConfig::Load(const FString& RootDirectory, const FString& DisplayRoot, FProjectConfig& Out,
                          FString& OutError)
{
    FString Errors;
    for (const FConfigFile& File : ConfigFiles)
    {
        const FString FilePath = RootDirectory + "/" + File.RelativePath;
        // Only optional files are tested for existence. A missing required file goes on to
        // ReadJsonFile, whose failure becomes the error.
        if (File.bOptional && !std::filesystem::exists(*FilePath))
        {
            continue;
        }
        // Each file gets its own reader, so its errors carry its own display path. There is no
        // resolver, so the settings cannot refer to loaded objects or classes.
        FContentReader Reader(DisplayRoot + "/" + File.RelativePath, nullptr);
        if (!ReadConfigFile(File, Reader, FilePath, Out))
        {
            Errors += (Errors.IsEmpty() ? FString() : FString("\n")) + Reader.GetErrorText();
        }
    }
    OutError = Errors;
    return Errors.IsEmpty();
}
