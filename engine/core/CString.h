#pragma once

#include "engine/core/CoreTypes.h"

#include <string_view>

// Comparison and hashing of raw text, shared by FString and FName.
struct FCString
{
    // Byte-wise order; returns <0, 0 or >0.
    static int32 Strcmp(std::string_view a, std::string_view b);
    // Order after ASCII lower-casing; returns <0, 0 or >0.
    static int32 Stricmp(std::string_view a, std::string_view b);
    static int32 Compare(std::string_view a, std::string_view b, ESearchCase searchCase);
    static bool CharsEqual(char a, char b, ESearchCase searchCase);
    // Hash that agrees with Stricmp: texts differing only in ASCII case hash the same.
    static uint32 HashIgnoreCase(std::string_view text);
};
