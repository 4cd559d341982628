#pragma once

#include "engine/object/NamedRegistry.h"

#include "engine/core/String.h"

#include <string_view>

// A fuzz target: reads one input as the system reads outside files (a content file of a kind, the project's
// configuration, an input script). It must return normally for every input; what it finds wrong the system
// reports as an error, and a crash or undefined behaviour is what fuzzing is after.
using FFuzzTarget = void (*)(std::string_view Input);

// The fuzz targets by name: libFuzzer runs one of them (make fuzz), the corpus replay test runs all.
class FFuzzTargets : public TNamedRegistry<FFuzzTarget, FFuzzTargets>
{
public:
    static constexpr const char* EntryKind = "fuzz target";
};

// IMPLEMENT_FUZZ_TARGET(Map, &FuzzMap) in the target's source file.
#define IMPLEMENT_FUZZ_TARGET(Name, Function)                                                                \
    static const FFuzzTargets::FRegistration BQ_FuzzTarget_##Name(FName(#Name), Function);
