#include "engine/core/MathUtility.h"

namespace
{
// Starts at 1, as the platform's C library does before any srand call.
uint32 GRandSeed = 1;
} // namespace

int32 FMath::Rand()
{
    GRandSeed = GRandSeed * 214013u + 2531011u;
    return static_cast<int32>((GRandSeed >> 16) & 0x7FFFu);
}

void FMath::SRand(int32 seed)
{
    GRandSeed = static_cast<uint32>(seed);
}

int32 FMath::GetRandSeed()
{
    return static_cast<int32>(GRandSeed);
}

float FMath::FRand()
{
    return static_cast<float>(Rand()) / static_cast<float>(RAND_MAX_VALUE + 1);
}

int32 FMath::RandRange(int32 minValue, int32 maxValue)
{
    const int64 range = static_cast<int64>(maxValue) - minValue + 1;
    if (range <= 0)
    {
        return minValue;
    }
    const auto offset = static_cast<int64>(static_cast<double>(FRand()) * static_cast<double>(range));
    return static_cast<int32>(minValue + Min(offset, range - 1));
}

float FMath::FRandRange(float minValue, float maxValue)
{
    return minValue + (maxValue - minValue) * FRand();
}

bool FMath::RandBool()
{
    // Through RandRange so the answer comes from the high bits; the LCG's low bit just alternates.
    return RandRange(0, 1) == 1;
}
