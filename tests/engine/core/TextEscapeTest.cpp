/*
 * Checks that EscapeText leaves printable ASCII alone, backslashes included, and makes other
 * characters visible.
 */
#include "engine/core/TextEscape.h"

#include <gtest/gtest.h>

#include <string>

TEST(CoreTextEscape, ShowsEveryCharacterOutsidePrintableAsciiEscapedWhole)
{
    using namespace std::string_literals;
    const struct
    {
        std::string Text;
        const char* Shown;
    } Cases[] = {
        {"Door_2 /Game/Maps\\Test 'x'", "Door_2 /Game/Maps\\Test 'x'"},
        {"A\0B"s, "A\\u0000B"},
        {"Tab\tLine\nReturn\r\x7f", "Tab\\tLine\\nReturn\\r\\u007f"},
        {"D\xc3\xa9j\xc3\xa0", "D\\u00e9j\\u00e0"},
        {"\xe2\x82\xac \xf0\x9f\x98\x80", "\\u20ac \\U0001f600"},
        // Not UTF-8: a cut-off sequence, a stray continuation byte, an overlong form, a surrogate.
        {"\xc3", "\\xc3"},
        {"a\x80z", "a\\x80z"},
        {"\xc0\xaf", "\\xc0\\xaf"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
    };
    for (const auto& Case : Cases)
    {
        EXPECT_EQ(EscapeText(Case.Text).ToStd(), Case.Shown);
    }
}
