#pragma once

#include "engine/core/String.h"

#include <string_view>

// The text as a message shows a name or a path that came from outside: printable ASCII as it is, every other
// character escaped whole, so that a NUL byte cuts nothing off and a non-ASCII character is not halved.
// Tab, line feed and carriage return are "\t", "\n" and "\r"; other control characters
// and characters beyond ASCII are their code point ("\u0000", "\u00e9", "\U0001f600"); a byte that is not
// part of valid UTF-8 is "\xff".
FString EscapeText(std::string_view Text);
