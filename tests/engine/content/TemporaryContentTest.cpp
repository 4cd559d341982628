/*
 * Checks that a temporary content root exists while its object lives, and that its top directory
 * is gone once the object is destroyed. The inner scope ends both objects, so the path to look for
 * has to be saved before that scope closes.
 */
#include "tests/support/engine/TemporaryContent.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// The entry of the system's temporary directory that holds the root.
std::filesystem::path TopEntryOf(const FString& Root)
{
    const std::filesystem::path Temporary = std::filesystem::temp_directory_path();
    // The first component of the relative path is the entry: for /tmp/a/b under /tmp that is a,
    // giving /tmp/a.
    return Temporary / *std::filesystem::relative(Root.ToStd(), Temporary).begin();
}

// A parameterised test's name holds slashes ("Roots/TemporaryContentCleanup.Case/0").
class TemporaryContentCleanup : public ::testing::TestWithParam<int32>
{
};

TEST_P(TemporaryContentCleanup, LeavesNothingBehindInTheTemporaryDirectory)
{
    std::filesystem::path TopEntry;
    {
        const FTemporaryContent Content;
        const FTemporaryContent Another;
        Content.Write("Maps/Deep/Test.json", "{}");
        EXPECT_TRUE(std::filesystem::exists(Content.GetRoot().ToStd() + "/Maps/Deep/Test.json"));
        EXPECT_NE(Content.GetRoot(), Another.GetRoot());
        TopEntry = TopEntryOf(Content.GetRoot());
    }
    EXPECT_FALSE(std::filesystem::exists(TopEntry)) << TopEntry;
}

INSTANTIATE_TEST_SUITE_P(Roots, TemporaryContentCleanup, ::testing::Values(1, 2));
} // namespace
