/*
 * Turns text into a table index plus a number, and back. A constructor given only text runs
 * SplitNumber to part a trailing "_digits" from the plain name, while those given a number as well
 * take the text whole; both end in Init, which gets the index from NameTable. ToString reverses
 * the split, so a suffix is split off only if printing it gives the same digits back.
 */
#include "engine/core/Name.h"

#include "engine/core/CString.h"
#include "engine/core/Char.h"
#include "engine/core/NameTable.h"

#include <charconv>
#include <ostream>

namespace
{
struct FSplitName
{
    // A view into the text passed to SplitNumber, valid only while that text lives.
    std::string_view Plain;
    int32 Number = NAME_NO_NUMBER_INTERNAL;
};

// Digits without a leading zero (a lone "0" is fine), small enough that number + 1 fits in int32.
bool ParseSuffixDigits(std::string_view digits, int32& outExternal)
{
    // "Door_01" stays whole, because as number 1 it would print as "Door_1".
    if (digits.empty() || (digits.size() > 1 && digits.front() == '0'))
    {
        return false;
    }
    for (const char c : digits)
    {
        if (!FChar::IsDigit(c))
        {
            return false;
        }
    }
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), outExternal);
    return error == std::errc() && end == digits.data() + digits.size() && outExternal < MAX_int32;
}

FSplitName SplitNumber(std::string_view text)
{
    // Only the last underscore counts: "A_1_2" gives "A_1" with stored number 3. A leading one, as
    // in "_5", is no separator, since the plain name would be empty.
    const size_t underscore = text.rfind('_');
    int32 external = 0;
    if (underscore == std::string_view::npos || underscore == 0 ||
        !ParseSuffixDigits(text.substr(underscore + 1), external))
    {
        return {text, NAME_NO_NUMBER_INTERNAL};
    }
    return {text.substr(0, underscore), NAME_EXTERNAL_TO_INTERNAL(external)};
}
} // namespace

// A null pointer counts as empty text, since a string_view must not be built from null.
FName::FName(const char* text) : FName(std::string_view(text != nullptr ? text : "")) {}

FName::FName(std::string_view text)
{
    const FSplitName split = SplitNumber(text);
    Init(split.Plain, split.Number);
}

FName::FName(const std::string& text) : FName(std::string_view(text)) {}

FName::FName(const FString& text) : FName(text.View()) {}

FName::FName(std::string_view plainName, int32 internalNumber)
{
    Init(plainName, internalNumber);
}

FName::FName(const char* plainName, int32 internalNumber)
    : FName(std::string_view(plainName != nullptr ? plainName : ""), internalNumber)
{
}

void FName::Init(std::string_view plainName, int32 internalNumber)
{
    // Index 0 holds "None", which the table also finds for any other casing of it.
    Index = plainName.empty() ? 0 : NameTable::FindOrAdd(plainName);
    Number = internalNumber;
}

FString FName::ToString() const
{
    if (Number == NAME_NO_NUMBER_INTERNAL)
    {
        return GetPlainNameString();
    }
    return GetPlainNameString() + "_" + FString::FromInt(NAME_INTERNAL_TO_EXTERNAL(Number));
}

FString FName::GetPlainNameString() const
{
    return FString(NameTable::GetPlainName(Index));
}

bool FName::IsValid() const
{
    return NameTable::IsValidIndex(Index);
}

bool FName::LexicalLess(const FName& other) const
{
    const int32 order =
        FCString::Stricmp(NameTable::GetPlainName(Index), NameTable::GetPlainName(other.Index));
    return order != 0 ? order < 0 : Number < other.Number;
}

uint32 GetTypeHash(const FName& name)
{
    // Combines the same two fields that == compares, so equal names hash alike.
    return HashCombine(GetTypeHash(name.GetComparisonIndex()), GetTypeHash(name.GetNumber()));
}

std::ostream& operator<<(std::ostream& stream, const FName& name)
{
    return stream << name.ToString();
}
