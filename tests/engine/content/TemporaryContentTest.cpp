#include "tests/support/engine/TemporaryContent.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace
{
// The entries of the system's temporary directory that this process's content roots made.
int32 CountTemporaryRootsOfThisProcess()
{
    const std::string Prefix = "bq_content_" + std::to_string(getpid()) + "_";
    int32 Count = 0;
    for (const auto& Entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path()))
    {
        Count += Entry.path().filename().string().rfind(Prefix, 0) == 0 ? 1 : 0;
    }
    return Count;
}

// A parameterised test's name holds slashes ("Roots/TemporaryContentCleanup.Case/0").
class TemporaryContentCleanup : public ::testing::TestWithParam<int32>
{
};

TEST_P(TemporaryContentCleanup, LeavesNothingBehindInTheTemporaryDirectory)
{
    {
        const FTemporaryContent Content;
        Content.Write("Maps/Deep/Test.json", "{}");
        EXPECT_TRUE(std::filesystem::exists(Content.GetRoot().ToStd() + "/Maps/Deep/Test.json"));
        EXPECT_EQ(CountTemporaryRootsOfThisProcess(), 1);
    }
    EXPECT_EQ(CountTemporaryRootsOfThisProcess(), 0);
}

INSTANTIATE_TEST_SUITE_P(Roots, TemporaryContentCleanup, ::testing::Values(1, 2));
} // namespace
