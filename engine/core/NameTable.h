#pragma once

#include "engine/core/CoreTypes.h"

#include <string_view>

// The process-wide store behind FName: each case-insensitive text gets one index, and index 0 is "None".
// Built on first use, so FNames can be made from static initialisers in any translation unit.
namespace NameTable
{
int32 FindOrAdd(std::string_view plainName);
// The spelling first stored for `index`.
std::string_view GetPlainName(int32 index);
bool IsValidIndex(int32 index);
} // namespace NameTable
