/*
 * Passes the arguments after the program name to RunBq00 and returns its exit code.
 */
#include "apps/bq00/Runner.h"

#include <iostream>

int main(int ArgumentCount, char** ArgumentValues)
{
    const std::vector<FString> Arguments(ArgumentValues + 1, ArgumentValues + ArgumentCount);
    return static_cast<int>(RunBq00(Arguments, std::cout, std::cerr));
}
