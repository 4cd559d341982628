#include "fuzz/targets/FuzzContent.h"

#include "engine/content/ContentRegistry.h"
#include "engine/log/EventLog.h"
#include "engine/world/Engine.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace
{
// Links each folder of the source root into the fuzz root, unless a folder of that name is there already.
void LinkFolders(const std::filesystem::path& Source, const std::filesystem::path& Root)
{
    for (const auto& Entry : std::filesystem::directory_iterator(Source))
    {
        const std::filesystem::path Link = Root / Entry.path().filename();
        if (Entry.is_directory() && !std::filesystem::exists(Link))
        {
            std::filesystem::create_directory_symlink(Entry.path(), Link);
        }
    }
}
} // namespace

FFuzzContent& FFuzzContent::Get()
{
    static FFuzzContent Content;
    return Content;
}

FFuzzContent::FFuzzContent()
{
    const std::filesystem::path Path =
        std::filesystem::temp_directory_path() / ("bq_fuzz_" + std::to_string(getpid()));
    std::filesystem::remove_all(Path);
    std::filesystem::create_directories(Path);
    // The project's content first: its configuration and maps are the ones that inputs play with.
    LinkFolders(BQ_CONTENT_DIR, Path);
    LinkFolders(BQ_FUZZ_FIXTURE_CONTENT_DIR, Path);
    Root = Path.string();
}

FFuzzContent::~FFuzzContent()
{
    std::error_code Ignored;
    std::filesystem::remove_all(Root.ToStd(), Ignored);
}

FString FFuzzContent::Write(const FString& RelativePath, std::string_view Input) const
{
    const std::filesystem::path Path = std::filesystem::path(Root.ToStd()) / RelativePath.ToStd();
    std::filesystem::create_directories(Path.parent_path());
    std::ofstream(Path, std::ios::binary | std::ios::trunc)
        .write(Input.data(), std::streamsize(Input.size()));
    return Path.string();
}

FFuzzEngine::FFuzzEngine()
{
    FEventLog::Get().Clear();
    UEngine::Init(std::make_unique<FContentRegistry>(FFuzzContent::Get().GetRoot()));
}

FFuzzEngine::~FFuzzEngine()
{
    UEngine::Shutdown();
    // Errors are what most inputs make; a long fuzzing run must not keep them.
    FEventLog::Get().Clear();
}
