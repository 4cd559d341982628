/*
 * Compares and hashes text byte by byte, with case folding limited to ASCII. Both orders run
 * through CompareBy and differ only in the fold applied to each byte. Lengths come from the views,
 * so a zero byte is compared like any other.
 */
#include "engine/core/CString.h"

#include "engine/core/Char.h"

#include <algorithm>

namespace
{
// Takes unsigned bytes, so UTF-8 bytes from 0x80 up sort after ASCII whether or not char is
// signed.
int32 Order(unsigned char a, unsigned char b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

int32 CompareBy(std::string_view a, std::string_view b, char (*fold)(char))
{
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i)
    {
        const int32 order =
            Order(static_cast<unsigned char>(fold(a[i])), static_cast<unsigned char>(fold(b[i])));
        if (order != 0)
        {
            return order;
        }
    }
    // When the common part is equal, the shorter text comes first: "ab" before "abc".
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

char Identity(char c)
{
    return c;
}

char Lower(char c)
{
    return FChar::ToLower(c);
}
} // namespace

int32 FCString::Strcmp(std::string_view a, std::string_view b)
{
    return CompareBy(a, b, &Identity);
}

int32 FCString::Stricmp(std::string_view a, std::string_view b)
{
    // Folding to lower case also decides where punctuation falls: "_" (95) sorts after "Z" (90) in
    // Strcmp, but before it here, where "Z" counts as "z" (122).
    return CompareBy(a, b, &Lower);
}

int32 FCString::Compare(std::string_view a, std::string_view b, ESearchCase searchCase)
{
    return searchCase == ESearchCase::IgnoreCase ? Stricmp(a, b) : Strcmp(a, b);
}

bool FCString::CharsEqual(char a, char b, ESearchCase searchCase)
{
    return searchCase == ESearchCase::IgnoreCase ? FChar::ToLower(a) == FChar::ToLower(b) : a == b;
}

uint32 FCString::HashIgnoreCase(std::string_view text)
{
    // FNV-1a over the lower-cased bytes.
    uint32 hash = 2166136261u;
    for (const char c : text)
    {
        // Without the unsigned cast, a negative char would flip the upper 24 bits too.
        hash ^= static_cast<unsigned char>(FChar::ToLower(c));
        hash *= 16777619u;
    }
    return hash;
}
