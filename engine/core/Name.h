#pragma once

#include "engine/core/CoreTypes.h"
#include "engine/core/String.h"

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

enum EName
{
    NAME_None
};

// FName numbers are stored one higher than they print, so "Door_0" (stored 1) differs from "Door" (0).
inline constexpr int32 NAME_NO_NUMBER_INTERNAL = 0;
constexpr int32 NAME_EXTERNAL_TO_INTERNAL(int32 number)
{
    return number + 1;
}
constexpr int32 NAME_INTERNAL_TO_EXTERNAL(int32 number)
{
    return number - 1;
}

// Interned, case-insensitive identifier: an index into one global table plus a number suffix.
// The table keeps the first spelling met for a text, so FName("door") after FName("Door") shows "Door".
// "Door_2" is stored as plain name "Door" with internal number 3. An empty text or "None" gives NAME_None.
class FName
{
public:
    constexpr FName() = default;
    constexpr FName(EName) {}
    FName(const char* text);
    FName(std::string_view text);
    FName(const std::string& text);
    FName(const FString& text);
    // Takes the whole text as the plain name and `internalNumber` as the number.
    FName(std::string_view plainName, int32 internalNumber);
    FName(const char* plainName, int32 internalNumber);
    constexpr FName(FName base, int32 internalNumber) : Index(base.Index), Number(internalNumber) {}

    FString ToString() const;
    FString GetPlainNameString() const;
    int32 GetNumber() const { return Number; }
    void SetNumber(int32 internalNumber) { Number = internalNumber; }
    int32 GetComparisonIndex() const { return Index; }
    bool IsNone() const { return Index == 0 && Number == NAME_NO_NUMBER_INTERNAL; }
    bool IsValid() const;

    bool operator==(const FName& other) const { return Index == other.Index && Number == other.Number; }
    // Fast order by table index (i.e. first-creation order), not alphabetical; see LexicalLess.
    bool operator<(const FName& other) const
    {
        return Index != other.Index ? Index < other.Index : Number < other.Number;
    }
    // Alphabetical, ignoring ASCII case, then by number.
    bool LexicalLess(const FName& other) const;

private:
    void Init(std::string_view plainName, int32 internalNumber);

    int32 Index = 0;
    int32 Number = NAME_NO_NUMBER_INTERNAL;
};

uint32 GetTypeHash(const FName& name);
std::ostream& operator<<(std::ostream& stream, const FName& name);

template <> struct std::hash<FName>
{
    std::size_t operator()(const FName& name) const { return GetTypeHash(name); }
};
