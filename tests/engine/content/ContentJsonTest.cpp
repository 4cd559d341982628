/*
 * Tests the JSON reader for content files, both what it refuses and what it keeps. The
 * parameterised test feeds it bad documents and expects the field where reading stopped, a
 * message, and an output left as it was. The plain tests confirm that members stay in file order
 * and that nesting right up to the limit is accepted. Texts for the depth cases are built by
 * Nested.
 */
#include "engine/content/ContentJson.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Wraps Inner in Depth pairs of brackets: Nested(3) is [[[1]]], and a depth of 0 gives Inner
// alone. Depth must not be negative, since the cast to size_t would make it enormous.
std::string Nested(int32 Depth, const std::string& Inner = "1")
{
    return std::string(size_t(Depth), '[') + Inner + std::string(size_t(Depth), ']');
}

struct FRefusedCase
{
    // Owned, unlike the two pointers below, because some texts are put together at run time.
    std::string Text;
    const char* Field;
    const char* Message;
};

// Cut to 60 characters because one document has 100000 brackets on each side.
void PrintTo(const FRefusedCase& Case, std::ostream* Stream)
{
    *Stream << Case.Text.substr(0, 60);
}

class ContentJsonRefusal : public ::testing::TestWithParam<FRefusedCase>
{
};

TEST_P(ContentJsonRefusal, NamesTheFieldWhereTheReadingStopped)
{
    // A marker that no case contains, to show that a refusal leaves the output alone.
    nlohmann::ordered_json Document = "untouched";
    FContentJsonError Error;

    EXPECT_FALSE(ParseContentJson(GetParam().Text, Document, Error));
    EXPECT_TRUE(Error.Field.Equals(GetParam().Field, ESearchCase::CaseSensitive)) << *Error.Field;
    EXPECT_TRUE(Error.Message.Equals(GetParam().Message, ESearchCase::CaseSensitive)) << *Error.Message;
    EXPECT_EQ(Document, "untouched") << "nothing of a refused document is kept";
}

const std::string LimitPath = []
{
    std::string Path = "A";
    // In {"A": [[...]]} the object is level 1 and A's array level 2, so 63 indexes lead to level
    // 65, the first beyond a limit of 64.
    for (int32 Level = 1; Level < MaxContentNestingDepth; ++Level)
    {
        Path += "[0]";
    }
    return Path;
}();

// A path into a root array starts with the index, as in [2]. Keys with a NUL or an accent are
// escaped in the field name. A syntax error has an empty field, as its message gives line and
// column instead.
INSTANTIATE_TEST_SUITE_P(
    Documents, ContentJsonRefusal,
    ::testing::Values(
        FRefusedCase{R"({"Kind": "Map", "Actors": [{"HP": 1e400}]})", "Actors[0].HP",
                     "1e400 is out of range for a double"},
        FRefusedCase{R"([1, 2, -1.5e99999])", "[2]", "-1.5e99999 is out of range for a double"},
        FRefusedCase{R"({"Actors": [{"Class": "A"}], "Actors": []})", "Actors", "repeated key"},
        FRefusedCase{R"({"A": {"B": 1, "C": 2, "B": 3}})", "A.B", "repeated key"},
        FRefusedCase{"{\"N\\u0000ul\u00e9\": 1, \"N\\u0000ul\u00e9\": 2}", "N\\u0000ul\\u00e9",
                     "repeated key"},
        FRefusedCase{"{\"A\": " + Nested(MaxContentNestingDepth) + "}", LimitPath.c_str(),
                     "nested more than 64 levels deep"},
        // Deep enough to have overflowed the stack of every recursive reader.
        FRefusedCase{"{\"A\": " + Nested(100000) + "}", LimitPath.c_str(), "nested more than 64 levels deep"},
        FRefusedCase{"{\"A\": 1,\n \"B\": }", "",
                     "parse error at line 2, column 7: syntax error while parsing value - unexpected '}'; "
                     "expected '[', '{', or a literal"}));

TEST(ContentJson, ObjectsKeepTheirMembersInFileOrder)
{
    nlohmann::ordered_json Document;
    FContentJsonError Error;
    ASSERT_TRUE(ParseContentJson(R"({"Zeta": 1, "Alpha": {"b": [], "a": null}, "Mid": [true, "x", 2.5]})",
                                 Document, Error))
        << *Error.Message;

    std::string Keys;
    for (auto It = Document.begin(); It != Document.end(); ++It)
    {
        Keys += It.key() + " ";
    }
    // Sorting would have put Alpha first; the nested object is checked the same way, with b before
    // a.
    EXPECT_EQ(Keys, "Zeta Alpha Mid ");
    EXPECT_EQ(Document["Alpha"].begin().key(), "b");
    EXPECT_EQ(Document["Mid"].dump(), R"([true,"x",2.5])");
}

TEST(ContentJson, NestingUpToTheLimitIsRead)
{
    nlohmann::ordered_json Document;
    FContentJsonError Error;
    // Exactly at the limit. In the second document the object takes one level itself, so its array
    // may be one less deep: 1 + 63 = 64.
    EXPECT_TRUE(ParseContentJson(Nested(MaxContentNestingDepth), Document, Error)) << *Error.Message;
    EXPECT_TRUE(ParseContentJson("{\"A\": " + Nested(MaxContentNestingDepth - 1) + "}", Document, Error))
        << *Error.Message;
}
} // namespace
