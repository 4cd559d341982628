#pragma once

#include "engine/core/Array.h"
#include "engine/core/CoreTypes.h"

#include <compare>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

// UTF-8 text over std::string. Like the platform's string, ==, < and GetTypeHash ignore ASCII case;
// use Equals or Compare with ESearchCase::CaseSensitive for exact comparison.
class FString
{
public:
    FString() = default;
    FString(const char* text) : Data(text != nullptr ? text : "") {}
    FString(std::string text) : Data(std::move(text)) {}
    FString(std::string_view text) : Data(text) {}

    const char* operator*() const { return Data.c_str(); }
    const std::string& ToStd() const { return Data; }
    std::string_view View() const { return Data; }

    int32 Len() const { return static_cast<int32>(Data.size()); }
    bool IsEmpty() const { return Data.empty(); }
    void Empty() { Data.clear(); }
    bool IsValidIndex(int32 index) const { return index >= 0 && index < Len(); }
    char& operator[](int32 index);
    const char& operator[](int32 index) const;

    bool Equals(const FString& other, ESearchCase searchCase = ESearchCase::CaseSensitive) const;
    // <0, 0 or >0, like strcmp.
    int32 Compare(const FString& other, ESearchCase searchCase = ESearchCase::CaseSensitive) const;
    bool operator==(const FString& other) const { return Equals(other, ESearchCase::IgnoreCase); }
    std::weak_ordering operator<=>(const FString& other) const;

    FString& operator+=(const FString& other);
    FString& operator+=(const char* other);
    FString& operator+=(char other);
    void AppendChar(char c) { Data.push_back(c); }

    static FString Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static FString FromInt(int64 value);
    // Fixed notation without trailing zeros but with at least one decimal: "1.0", "0.5", "-2.25".
    static FString SanitizeFloat(double value);
    static FString Chr(char c) { return FString(std::string(1, c)); }

    FString ToLower() const;
    FString ToUpper() const;
    void ToLowerInline();
    void ToUpperInline();

    bool StartsWith(const FString& prefix, ESearchCase searchCase = ESearchCase::IgnoreCase) const;
    bool EndsWith(const FString& suffix, ESearchCase searchCase = ESearchCase::IgnoreCase) const;
    bool Contains(const FString& sub, ESearchCase searchCase = ESearchCase::IgnoreCase,
                  ESearchDir searchDir = ESearchDir::FromStart) const;
    // FromStart searches from `startPosition` on; FromEnd finds the last match that begins before it.
    int32 Find(const FString& sub, ESearchCase searchCase = ESearchCase::IgnoreCase,
               ESearchDir searchDir = ESearchDir::FromStart, int32 startPosition = INDEX_NONE) const;
    bool FindChar(char c, int32& outIndex) const;
    bool FindLastChar(char c, int32& outIndex) const;

    // Counts are clamped to the string, so out-of-range requests give shorter or empty results.
    FString Left(int32 count) const;
    FString Right(int32 count) const;
    FString Mid(int32 start, int32 count = MAX_int32) const;
    FString LeftChop(int32 count) const;
    FString RightChop(int32 count) const;

    // Splits around the first (or last) `delimiter`; false, with outputs untouched, when absent.
    bool Split(const FString& delimiter, FString* outLeft, FString* outRight,
               ESearchCase searchCase = ESearchCase::IgnoreCase,
               ESearchDir searchDir = ESearchDir::FromStart) const;
    // Replaces the content of `out` with the pieces between `delimiter`s; returns their number.
    int32 ParseIntoArray(TArray<FString>& out, const char* delimiter, bool bCullEmpty = true) const;
    FString Replace(const FString& from, const FString& to,
                    ESearchCase searchCase = ESearchCase::IgnoreCase) const;
    // Returns the number of replacements.
    int32 ReplaceInline(const FString& from, const FString& to,
                        ESearchCase searchCase = ESearchCase::IgnoreCase);

    FString TrimStart() const;
    FString TrimEnd() const;
    FString TrimStartAndEnd() const;
    void TrimStartAndEndInline();
    // Optional sign, digits and at most one '.', with at least one digit ("-1.5", "+3", ".5").
    bool IsNumeric() const;

private:
    std::string Data;
};

FString operator+(const FString& a, const FString& b);
FString operator+(const FString& a, const char* b);
FString operator+(const char* a, const FString& b);
FString operator+(const FString& a, char b);
FString operator+(char a, const FString& b);

std::ostream& operator<<(std::ostream& stream, const FString& text);

uint32 GetTypeHash(const FString& text);

FString LexToString(int32 value);
FString LexToString(int64 value);
FString LexToString(float value);
FString LexToString(double value);
FString LexToString(bool value);
FString LexToString(const FString& value);

template <> struct std::hash<FString>
{
    std::size_t operator()(const FString& text) const { return GetTypeHash(text); }
};
