#include "tests/support/engine/TemporaryContent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

FTemporaryContent::FTemporaryContent()
{
    const ::testing::TestInfo* Test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string Name = Test ? std::string(Test->test_suite_name()) + "." + Test->name() : "content";
    const std::filesystem::path Path =
        std::filesystem::temp_directory_path() / ("bq_content_" + std::to_string(getpid()) + "_" + Name);
    std::filesystem::remove_all(Path);
    std::filesystem::create_directories(Path);
    Root = Path.string();
}

FTemporaryContent::~FTemporaryContent()
{
    std::error_code Ignored;
    std::filesystem::remove_all(Root.ToStd(), Ignored);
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
