#pragma once

#include <vector>

// Types register a build entry from a static initialiser at program start; the engine builds them all
// when its object system starts. An entry builds its type once and returns it afterwards.
class FRegisterReflectedType
{
public:
    using FBuild = void (*)();
    explicit FRegisterReflectedType(FBuild Build);
};

// Builds every registered type not built yet (types also build on their first use).
void ProcessRegisteredReflection();
