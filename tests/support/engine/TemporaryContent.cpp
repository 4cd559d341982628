#include "tests/support/engine/TemporaryContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

namespace
{
// The roots not removed yet. A death test's child leaves its test through std::exit, which runs no
// destructor of the test's objects: what the child made is removed with the other static objects.
struct FLiveRoots
{
    std::set<std::string> Roots;
    ~FLiveRoots()
    {
        for (const std::string& Root : Roots)
        {
            std::error_code Ignored;
            std::filesystem::remove_all(Root, Ignored);
        }
    }
};

FLiveRoots& GetLiveRoots()
{
    static FLiveRoots Live;
    return Live;
}
} // namespace

FTemporaryContent::FTemporaryContent()
{
    const ::testing::TestInfo* Test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string Name = Test ? std::string(Test->test_suite_name()) + "." + Test->name() : "content";
    // Parameterised tests are named "Instance/Suite.Case/0": one folder, not a tree whose top stays behind.
    std::replace(Name.begin(), Name.end(), '/', '_');
    // Numbered, so that a test may hold several.
    static int32 Made = 0;
    const std::filesystem::path Path =
        std::filesystem::temp_directory_path() /
        ("bq_content_" + std::to_string(getpid()) + "_" + std::to_string(++Made) + "_" + Name);
    std::filesystem::remove_all(Path);
    std::filesystem::create_directories(Path);
    Root = Path.string();
    GetLiveRoots().Roots.insert(Root.ToStd());
}

FTemporaryContent::~FTemporaryContent()
{
    std::error_code Ignored;
    std::filesystem::remove_all(Root.ToStd(), Ignored);
    GetLiveRoots().Roots.erase(Root.ToStd());
}

void FTemporaryContent::Write(const FString& RelativePath, const FString& Text) const
{
    const std::filesystem::path Path = std::filesystem::path(Root.ToStd()) / RelativePath.ToStd();
    std::filesystem::create_directories(Path.parent_path());
    std::ofstream(Path) << Text.ToStd();
}

void FTemporaryContent::Link(const FString& RelativePath, const FString& Target) const
{
    const std::filesystem::path Path = std::filesystem::path(Root.ToStd()) / RelativePath.ToStd();
    std::filesystem::create_directories(Path.parent_path());
    std::filesystem::create_directory_symlink(std::filesystem::absolute(Target.ToStd()), Path);
}
