#pragma once

#include <cctype>
#include <string>

// A table case's description as a test name: letters and digits kept, everything else an underscore.
inline std::string MakeCaseName(const char* Description)
{
    std::string Name = Description;
    for (char& Letter : Name)
    {
        Letter = std::isalnum(static_cast<unsigned char>(Letter)) ? Letter : '_';
    }
    return Name;
}
