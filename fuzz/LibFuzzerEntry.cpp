#include "fuzz/targets/FuzzTargets.h"

#include <cstddef>
#include <cstdint>

// libFuzzer's entry for the target this executable is built for (BQ_FUZZ_TARGET).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const FFuzzTarget Target = *FFuzzTargets::Find(FName(BQ_FUZZ_TARGET));
    Target(std::string_view(reinterpret_cast<const char*>(Data), Size));
    return 0;
}
