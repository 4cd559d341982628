/*
 * Gives the engine its fixed-width integer names, the check that stops the process on programming
 * errors, and the hash functions for basic types. Each GetTypeHash overload reduces its value to
 * 32 bits: wide integers mix their two halves, enums and pointers go through the integer version,
 * and floating-point values hash their bits. Values that compare equal within one type must hash
 * equal, which is why zero gets its own branch.
 */
#pragma once

#include <concepts>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

using int8 = std::int8_t;
using int16 = std::int16_t;
using int32 = std::int32_t;
using int64 = std::int64_t;
using uint8 = std::uint8_t;
using uint16 = std::uint16_t;
using uint32 = std::uint32_t;
using uint64 = std::uint64_t;

// Lies outside every valid index, as those start at 0.
inline constexpr int32 INDEX_NONE = -1;
inline constexpr int32 MAX_int32 = INT32_MAX;
inline constexpr int32 MIN_int32 = INT32_MIN;

// Text is UTF-8 char throughout, so TEXT only marks literals for readers used to wide-char platforms.
#define TEXT(x) x

enum class ESearchCase
{
    CaseSensitive,
    IgnoreCase
};

enum class ESearchDir
{
    FromStart,
    FromEnd
};

[[noreturn]] inline void BqCheckFailed(const char* file, int line, const char* condition, const char* message)
{
    std::fprintf(stderr, "%s:%d: check failed: %s: %s\n", file, line, condition, message);
    // Flushed by hand because abort need not flush open streams.
    std::fflush(stderr);
    std::abort();
}

// For programming errors only: the process stops, so callers never see a half-done operation.
#define BQ_CHECK(cond, msg)                                                                                  \
    do                                                                                                       \
    {                                                                                                        \
        if (!(cond))                                                                                         \
        {                                                                                                    \
            ::BqCheckFailed(__FILE__, __LINE__, #cond, msg);                                                 \
        }                                                                                                    \
    } while (0)

// The order of the arguments matters, so (1, 2) and (2, 1) are mixed differently. Overflow wraps,
// as the type is unsigned.
constexpr uint32 HashCombine(uint32 a, uint32 b)
{
    return a ^ (b + 0x9e3779b9u + (a << 6) + (a >> 2));
}

template <std::integral T> constexpr uint32 GetTypeHash(T value)
{
    if constexpr (sizeof(T) <= sizeof(uint32))
    {
        // Negative values are sign-extended: int8 -1 hashes to 0xFFFFFFFF, uint8 255 to 255.
        return static_cast<uint32>(value);
    }
    else
    {
        const auto wide = static_cast<uint64>(value);
        // Both halves count, so values that differ only above bit 31 still feed different input to
        // the mix.
        return HashCombine(static_cast<uint32>(wide), static_cast<uint32>(wide >> 32));
    }
}

template <typename T>
requires std::is_enum_v<T>
constexpr uint32 GetTypeHash(T value)
{
    // The integer overload must be declared above, because argument-dependent lookup finds nothing
    // for a built-in type.
    return GetTypeHash(static_cast<std::underlying_type_t<T>>(value));
}

template <typename T> uint32 GetTypeHash(T* pointer)
{
    // Low bits of heap pointers are mostly zero from alignment; drop them to spread buckets.
    const auto address = reinterpret_cast<std::uintptr_t>(pointer);
    // Address 0x1000 goes on as 0x100.
    return GetTypeHash(static_cast<uint64>(address >> 4));
}

inline uint32 GetTypeHash(float value)
{
    // +0 and -0 compare equal, so they must hash equal.
    if (value == 0.0f)
    {
        return 0;
    }
    uint32 bits = 0;
    // memcpy reads the bits without breaking the aliasing rules.
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

inline uint32 GetTypeHash(double value)
{
    // Covers -0.0 as well, whose sign bit would otherwise change the hash.
    if (value == 0.0)
    {
        return 0;
    }
    uint64 bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    return GetTypeHash(bits);
}
