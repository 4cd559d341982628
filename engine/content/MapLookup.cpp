/*
 * Turns the level name given for travel into a content path. Names with a leading slash pass
 * through unchecked; a short name is searched for in the whole directory tree under the registry's
 * root, and exactly one match is accepted.
 */
#include "engine/content/MapLookup.h"

#include "engine/content/ContentPath.h"
#include "engine/content/ContentRegistry.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// The content paths of the assets of that name under the root, sorted, so the answer never depends on the
// order in which the file system lists them.
std::vector<std::string> FindAssetsNamed(const FString& RootDirectory, const FString& AssetName)
{
    namespace fs = std::filesystem;
    std::vector<std::string> Paths;
    std::error_code Error;
    const fs::path Root(RootDirectory.ToStd());
    // With the error_code forms, a missing root or an unreadable directory ends the walk without
    // an exception, keeping the paths found so far.
    for (fs::recursive_directory_iterator It(Root, Error), End; !Error && It != End; It.increment(Error))
    {
        const fs::path& File = It->path();
        if (It->is_regular_file(Error) && File.extension() == ".json" &&
            FString(File.stem().string()).Equals(AssetName, ESearchCase::IgnoreCase))
        {
            // "<root>/Maps/Quarry.json" becomes "Maps/Quarry.json" relative to the root, then
            // "/Game/Maps/Quarry".
            Paths.push_back("/Game/" + File.lexically_relative(Root).replace_extension().generic_string());
        }
    }
    std::sort(Paths.begin(), Paths.end());
    return Paths;
}
} // namespace

bool FindMapByName(const FContentRegistry& Registry, const FString& LevelName, FString& OutMapPath,
                   FString& OutError)
{
    if (LevelName.StartsWith("/"))
    {
        OutMapPath = LevelName;
        return true;
    }
    FString Reason;
    if (!IsValidContentName(LevelName, Reason))
    {
        OutError = "'" + LevelName + "' is not a map name: " + Reason;
        return false;
    }
    const std::vector<std::string> Paths = FindAssetsNamed(Registry.GetRootDirectory(), LevelName);
    if (Paths.size() == 1)
    {
        OutMapPath = FString(Paths.front());
        return true;
    }
    if (Paths.empty())
    {
        OutError = "the content has no map named '" + LevelName + "'";
        return false;
    }
    // Lists every candidate so that the caller can pick a full path, as in "/Game/Maps/Quarry,
    // /Game/Old/Quarry".
    FString Listed;
    for (const std::string& Path : Paths)
    {
        Listed += (Listed.IsEmpty() ? "" : ", ") + FString(Path);
    }
    OutError = "'" + LevelName + "' names several assets: " + Listed;
    return false;
}
