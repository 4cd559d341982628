#pragma once

#include "engine/core/String.h"

#include <nlohmann/json.hpp>

#include <string_view>

// Content documents nest arrays and objects at most this deep, so that everything that reads content may
// recurse once a level without running out of stack.
inline constexpr int32 MaxContentNestingDepth = 64;

// Why a document does not parse: the field where it went wrong (empty for the document as a whole and for a
// syntax error, which gives its line and column) and what is wrong there.
struct FContentJsonError
{
    FString Field;
    FString Message;
};

// Parses a content document. Objects keep their members in file order, so that values are applied, and
// errors listed, as their author wrote them. Besides JSON syntax, it refuses while it reads, naming the
// field: a key repeated in its object (the library would keep the last one silently), nesting deeper than
// MaxContentNestingDepth and a number beyond the range of a double.
bool ParseContentJson(std::string_view Text, nlohmann::ordered_json& Out, FContentJsonError& OutError);
