/*
 * Holds the fixed texts that PrintVersion in Runner.cpp writes when --version is given.
 */
#pragma once

// The executable's version information.
struct FVersionInfo
{
    static constexpr const char* ProductName = "Brindle_Quarry";
    static constexpr const char* FileDescription = "Brindle_Quarry";
    static constexpr const char* InternalName = "BQ_00";
    static constexpr const char* OriginalFilename = "BQ_00-Win64-Shipping.exe";
};
