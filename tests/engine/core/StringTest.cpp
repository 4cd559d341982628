/*
 * Checks FString comparison, searching, cutting, replacing, parsing and formatting. Operators such
 * as == and <, the hash and the searching methods ignore case unless told otherwise, while Equals
 * and the table-driven Compare calls can be exact. Results are therefore checked with Equals where
 * spelling matters, since == would accept the wrong case. Several tests run a table of inputs and
 * print the failing row.
 */
#include "engine/core/String.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unordered_set>

using ::testing::ElementsAre;

TEST(CoreString, EqualityIgnoresCaseButEqualsCanBeExact)
{
    const FString door = "Door";
    EXPECT_EQ(door, FString("DOOR"));
    EXPECT_EQ(door, "door");
    EXPECT_NE(door, "Doors");
    EXPECT_TRUE(door.Equals("Door"));
    EXPECT_FALSE(door.Equals("door"));
    EXPECT_TRUE(door.Equals("dOOR", ESearchCase::IgnoreCase));
    EXPECT_NE(FString("a"), FString(""));
}

TEST(CoreString, CompareOrdersByteWiseOrIgnoringCase)
{
    struct FCase
    {
        const char* A;
        const char* B;
        ESearchCase SearchCase;
        int Sign;
    };
    // 'Z' is byte 90 and 'a' is 97, so "Zeta" comes first byte-wise but last once case is ignored.
    // The '_' row fixes the direction of folding: 95 lies below 'a' but above 'A' (65), so letters
    // have to be folded to lower case for it to sort first.
    const FCase cases[] = {
        {"abc", "abd", ESearchCase::CaseSensitive, -1},    {"abc", "ab", ESearchCase::CaseSensitive, 1},
        {"ABC", "abc", ESearchCase::CaseSensitive, -1},    {"ABC", "abc", ESearchCase::IgnoreCase, 0},
        {"Zeta", "alpha", ESearchCase::CaseSensitive, -1}, {"Zeta", "alpha", ESearchCase::IgnoreCase, 1},
        {"", "", ESearchCase::CaseSensitive, 0},           {"_", "a", ESearchCase::IgnoreCase, -1},
    };
    for (const FCase& c : cases)
    {
        const int32 result = FString(c.A).Compare(c.B, c.SearchCase);
        // This turns the result into -1, 0 or 1, so callers may rely on its sign but not on its
        // size.
        EXPECT_EQ((result > 0) - (result < 0), c.Sign) << c.A << " vs " << c.B;
    }
}

TEST(CoreString, LessThanIgnoresCase)
{
    EXPECT_LT(FString("alpha"), FString("Beta"));
    EXPECT_LT(FString("Alpha"), FString("beta"));
    // Neither spelling is less than the other, so ordering agrees with == and sorted containers
    // treat both as one key.
    EXPECT_FALSE(FString("ALPHA") < FString("alpha"));
    EXPECT_FALSE(FString("alpha") < FString("ALPHA"));
    EXPECT_GT(FString("b"), FString("A"));
}

TEST(CoreString, HashAgreesWithCaseInsensitiveEquality)
{
    // Strings that are equal under == must share a hash, or a hashed container could store both
    // spellings. The set below therefore ends up with two entries from four.
    EXPECT_EQ(GetTypeHash(FString("Door")), GetTypeHash(FString("dOOR")));
    EXPECT_NE(GetTypeHash(FString("Door")), GetTypeHash(FString("Doors")));
    std::unordered_set<FString> set{"Door", "DOOR", "door", "Window"};
    EXPECT_EQ(set.size(), 2u);
}

TEST(CoreString, ConcatenatesStringsLiteralsAndChars)
{
    // The expression starts with an FString because C++ cannot add two string literals. The next
    // line covers a literal on the left-hand side.
    FString text = FString("a") + "b" + 'c';
    text = "<" + text + FString(">");
    text += 'x';
    text += "yz";
    text += FString("!");
    EXPECT_TRUE(text.Equals("<abc>xyz!"));
    EXPECT_TRUE(('#' + FString("1")).Equals("#1"));
    EXPECT_EQ(text.Len(), 9);
}

TEST(CoreString, PrintfAndNumberFormatting)
{
    EXPECT_TRUE(FString::Printf("%s=%d", "hp", 42).Equals("hp=42"));
    EXPECT_TRUE(FString::Printf("%s", "").IsEmpty());
    // The format pads 7 with zeros to 300 characters, so the result must not be cut to a short
    // buffer.
    const FString longText = FString::Printf("%0300d", 7);
    EXPECT_EQ(longText.Len(), 300);
    EXPECT_TRUE(longText.EndsWith("07"));
    // The value does not fit in 32 bits, so the digits survive only if the whole path is 64-bit.
    EXPECT_TRUE(FString::FromInt(-9000000000LL).Equals("-9000000000"));
}

TEST(CoreString, SanitizeFloatKeepsOneDecimalAtLeast)
{
    // Whole numbers keep one zero after the point. Widened to double, 0.1f is about 0.1000000015,
    // and that float noise must not reach the text, while 123456.75 has to keep both decimals.
    const std::pair<double, const char*> cases[] = {
        {1.0, "1.0"},     {0.5, "0.5"},  {25.0, "25.0"}, {-2.25, "-2.25"},
        {100.0, "100.0"}, {0.1f, "0.1"}, {0.0, "0.0"},   {123456.75, "123456.75"},
    };
    for (const auto& [value, expected] : cases)
    {
        EXPECT_TRUE(FString::SanitizeFloat(value).Equals(expected))
            << value << " gave " << FString::SanitizeFloat(value);
    }
}

TEST(CoreString, CaseConversionIsAsciiOnly)
{
    EXPECT_TRUE(FString("Hello, World 1!").ToUpper().Equals("HELLO, WORLD 1!"));
    EXPECT_TRUE(FString("Hello, World 1!").ToLower().Equals("hello, world 1!"));
    // Only the plain t between the two-byte letters changes. Altering a single byte of those
    // sequences would turn them into other characters or invalid text.
    EXPECT_TRUE(FString("\xC3\xA9t\xC3\xA9").ToUpper().Equals("\xC3\xA9T\xC3\xA9")); // UTF-8 bytes untouched
}

TEST(CoreString, FindHonoursCaseDirectionAndStart)
{
    const FString text = "abcABCabc";
    struct FCase
    {
        const char* Sub;
        ESearchCase SearchCase;
        ESearchDir SearchDir;
        int32 Start;
        int32 Expected;
    };
    // Ignoring case, "abc" occurs at 0, 3 and 6; INDEX_NONE as Start means no limit. A forward
    // search may match at Start or later. A backward search does not accept a match that begins at
    // Start: 6 gives 3, 3 gives 0, and 0 gives nothing. A Start past the end finds nothing, as
    // does a search text longer than the string.
    const FCase cases[] = {
        {"ABC", ESearchCase::IgnoreCase, ESearchDir::FromStart, INDEX_NONE, 0},
        {"ABC", ESearchCase::CaseSensitive, ESearchDir::FromStart, INDEX_NONE, 3},
        {"abc", ESearchCase::IgnoreCase, ESearchDir::FromEnd, INDEX_NONE, 6},
        {"abc", ESearchCase::CaseSensitive, ESearchDir::FromStart, 1, 6},
        {"abc", ESearchCase::IgnoreCase, ESearchDir::FromStart, 1, 3},
        {"abc", ESearchCase::IgnoreCase, ESearchDir::FromEnd, 6, 3},
        {"abc", ESearchCase::IgnoreCase, ESearchDir::FromEnd, 3, 0},
        {"abc", ESearchCase::IgnoreCase, ESearchDir::FromEnd, 0, INDEX_NONE},
        {"cab", ESearchCase::IgnoreCase, ESearchDir::FromStart, INDEX_NONE, 2},
        {"abcd", ESearchCase::IgnoreCase, ESearchDir::FromStart, INDEX_NONE, INDEX_NONE},
        {"abcABCabcX", ESearchCase::IgnoreCase, ESearchDir::FromEnd, INDEX_NONE, INDEX_NONE},
        {"c", ESearchCase::IgnoreCase, ESearchDir::FromStart, 100, INDEX_NONE},
    };
    for (const FCase& c : cases)
    {
        EXPECT_EQ(text.Find(c.Sub, c.SearchCase, c.SearchDir, c.Start), c.Expected)
            << c.Sub << " from " << c.Start << (c.SearchDir == ESearchDir::FromEnd ? " backwards" : "");
    }
}

TEST(CoreString, PrefixSuffixAndContainsIgnoreCaseByDefault)
{
    const FString text = "PlayerController";
    EXPECT_TRUE(text.StartsWith("player"));
    EXPECT_FALSE(text.StartsWith("player", ESearchCase::CaseSensitive));
    EXPECT_TRUE(text.EndsWith("CONTROLLER"));
    // The suffix is one character longer than the text, so the length has to be checked before
    // comparing from the end.
    EXPECT_FALSE(text.EndsWith("XPlayerController"));
    EXPECT_TRUE(text.Contains("yerco"));
    EXPECT_FALSE(text.Contains("yerco", ESearchCase::CaseSensitive));
    // An empty prefix matches.
    EXPECT_TRUE(text.StartsWith(""));
}

TEST(CoreString, SubstringsClampToTheString)
{
    const FString text = "Hello";
    // Counts that are negative or too large are clamped. Mid(-2, 4) moves its start to 0 and still
    // takes four characters, giving "Hell" and not "He". LeftChop removes characters from the end
    // and RightChop from the start, so each keeps the side it is named after.
    const std::pair<FString, const char*> cases[] = {
        {text.Left(2), "He"},      {text.Left(10), "Hello"},  {text.Left(-1), ""},
        {text.Right(3), "llo"},    {text.Right(10), "Hello"}, {text.Mid(1, 3), "ell"},
        {text.Mid(3), "lo"},       {text.Mid(7), ""},         {text.Mid(-2, 4), "Hell"},
        {text.LeftChop(2), "Hel"}, {text.LeftChop(9), ""},    {text.RightChop(2), "llo"},
        {text.RightChop(9), ""},
    };
    for (const auto& [actual, expected] : cases)
    {
        EXPECT_TRUE(actual.Equals(expected)) << actual << " instead of " << expected;
    }
}

TEST(CoreString, SplitAtFirstOrLastDelimiter)
{
    FString left;
    FString right;
    ASSERT_TRUE(FString("a.b.c").Split(".", &left, &right));
    EXPECT_TRUE(left.Equals("a"));
    EXPECT_TRUE(right.Equals("b.c"));
    ASSERT_TRUE(FString("a.b.c").Split(".", &left, &right, ESearchCase::IgnoreCase, ESearchDir::FromEnd));
    EXPECT_TRUE(left.Equals("a.b"));
    EXPECT_TRUE(right.Equals("c"));
    // Either half can be declined by passing null, as the right one is here.
    ASSERT_TRUE(FString("keyXXvalue").Split("xx", &left, nullptr));
    EXPECT_TRUE(left.Equals("key"));
    EXPECT_FALSE(FString("keyXXvalue").Split("xx", &left, &right, ESearchCase::CaseSensitive));
    EXPECT_TRUE(left.Equals("key")) << "outputs stay untouched when the delimiter is missing";

    FString path = "dir/file";
    // The string being split is also the left output. Both halves have to be taken before path is
    // overwritten, or "file" would be lost.
    ASSERT_TRUE(path.Split("/", &path, &right));
    EXPECT_TRUE(path.Equals("dir"));
    EXPECT_TRUE(right.Equals("file"));
}

TEST(CoreString, ParseIntoArrayCullsEmptyPiecesOnRequest)
{
    TArray<FString> parts;
    // The text has four pieces: "a", an empty one, "b" and an empty one after the last comma.
    // Culling leaves two. The return value is the number of pieces, and each call replaces what
    // parts held before.
    EXPECT_EQ(FString("a,,b,").ParseIntoArray(parts, ","), 2);
    EXPECT_THAT(parts, ElementsAre("a", "b"));
    EXPECT_EQ(FString("a,,b,").ParseIntoArray(parts, ",", false), 4);
    EXPECT_THAT(parts, ElementsAre("a", "", "b", ""));
    EXPECT_EQ(FString("one::two").ParseIntoArray(parts, "::"), 2);
    EXPECT_THAT(parts, ElementsAre("one", "two"));
    // An empty string is one empty piece, so culling leaves none and keeping empties leaves one.
    EXPECT_EQ(FString("").ParseIntoArray(parts, ","), 0);
    EXPECT_EQ(FString("").ParseIntoArray(parts, ",", false), 1);
    EXPECT_EQ(FString("whole").ParseIntoArray(parts, ";"), 1);
    EXPECT_THAT(parts, ElementsAre("whole"));
}

TEST(CoreString, ReplaceEveryOccurrence)
{
    EXPECT_TRUE(FString("a-B-b").Replace("b", "c").Equals("a-c-c"));
    EXPECT_TRUE(FString("a-B-b").Replace("b", "c", ESearchCase::CaseSensitive).Equals("a-B-c"));
    EXPECT_TRUE(FString("aaa").Replace("a", "aa").Equals("aaaaaa")) << "replacements are not searched again";
    // An empty search text would match at each position without moving forward, so the string has
    // to come back unchanged.
    EXPECT_TRUE(FString("abc").Replace("", "x").Equals("abc"));
    FString text = "x.y.z";
    // ReplaceInline edits the string itself and returns the number of replacements, here the two
    // dots.
    EXPECT_EQ(text.ReplaceInline(".", ""), 2);
    EXPECT_TRUE(text.Equals("xyz"));
}

TEST(CoreString, TrimRemovesOuterWhitespaceOnly)
{
    EXPECT_TRUE(FString(" \t a b \n").TrimStartAndEnd().Equals("a b"));
    EXPECT_TRUE(FString("  a ").TrimStart().Equals("a "));
    EXPECT_TRUE(FString("  a ").TrimEnd().Equals("  a"));
    EXPECT_TRUE(FString(" \t ").TrimStartAndEnd().IsEmpty());
}

TEST(CoreString, IsNumeric)
{
    // A number is an optional single sign, digits and at most one dot, with at least one digit on
    // either side of it. That admits ".5" and "5." but not "." or "-". Exponents, spaces and
    // trailing letters are refused.
    const std::pair<const char*, bool> cases[] = {
        {"0", true},    {"-12", true}, {"+3", true},   {"1.5", true},  {".5", true},
        {"5.", true},   {"", false},   {"-", false},   {".", false},   {"1.2.3", false},
        {"1e5", false}, {" 1", false}, {"12a", false}, {"--1", false},
    };
    for (const auto& [text, expected] : cases)
    {
        EXPECT_EQ(FString(text).IsNumeric(), expected) << '"' << text << '"';
    }
}

TEST(CoreString, IndexingAndViews)
{
    FString text = "abc";
    text[1] = 'X';
    EXPECT_TRUE(text.Equals("aXc"));
    // The * operator gives a null-terminated C string, so the contents are compared and not the
    // pointers.
    EXPECT_STREQ(*text, "aXc");
    EXPECT_EQ(text.View(), "aXc");
    EXPECT_EQ(text.ToStd(), "aXc");
    text.Empty();
    EXPECT_TRUE(text.IsEmpty());
    // A null pointer is accepted and gives an empty string. The cast picks the const char*
    // constructor.
    EXPECT_TRUE(FString(static_cast<const char*>(nullptr)).IsEmpty());
}

// GoogleTest runs suites whose names end in DeathTest before the others, because the checked
// statement is run in a child process.
TEST(CoreStringDeathTest, IndexOutOfRangeAborts)
{
    const FString text = "abc";
    // Index 3 equals the length, so even the position of the terminator is out of bounds.
    EXPECT_DEATH((void)text[3], "FString index out of range");
}
