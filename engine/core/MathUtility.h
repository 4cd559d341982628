#pragma once

#include "engine/core/CoreTypes.h"

#include <cmath>

struct FVector;
struct FRotator;

inline constexpr float PI = 3.1415926535897932f;
inline constexpr float HALF_PI = PI / 2.0f;
inline constexpr float TWO_PI = PI * 2.0f;
inline constexpr float INV_PI = 1.0f / PI;
inline constexpr float SMALL_NUMBER = 1.e-8f;
inline constexpr float KINDA_SMALL_NUMBER = 1.e-4f;
inline constexpr float BIG_NUMBER = 3.4e+38f;
// How far a quaternion's squared size may stray from 1 and still count as normalised.
inline constexpr float THRESH_QUAT_NORMALIZED = 0.01f;

// Scalar maths in single precision, plus the engine's random stream.
struct FMath
{
    template <typename T> static constexpr T Abs(T value) { return value < T(0) ? -value : value; }
    template <typename T> static constexpr T Min(T a, T b) { return a < b ? a : b; }
    template <typename T> static constexpr T Max(T a, T b) { return a < b ? b : a; }
    template <typename T> static constexpr T Min3(T a, T b, T c) { return Min(Min(a, b), c); }
    template <typename T> static constexpr T Max3(T a, T b, T c) { return Max(Max(a, b), c); }
    template <typename T> static constexpr T Clamp(T value, T minValue, T maxValue)
    {
        return value < minValue ? minValue : (maxValue < value ? maxValue : value);
    }
    template <typename T> static constexpr T Square(T value) { return value * value; }
    // -1, 0 or 1.
    template <typename T> static constexpr T Sign(T value)
    {
        return value > T(0) ? T(1) : (value < T(0) ? T(-1) : T(0));
    }
    // Works for any type with T + T, T - T and T * float (vectors, rotators, colours).
    template <typename T, typename U> static constexpr T Lerp(const T& a, const T& b, const U& alpha)
    {
        return static_cast<T>(a + (b - a) * alpha);
    }

    static float Sqrt(float value) { return std::sqrt(value); }
    static float InvSqrt(float value) { return 1.0f / std::sqrt(value); }
    static float Sin(float value) { return std::sin(value); }
    static float Cos(float value) { return std::cos(value); }
    static void SinCos(float* outSin, float* outCos, float value)
    {
        *outSin = std::sin(value);
        *outCos = std::cos(value);
    }
    static float Tan(float value) { return std::tan(value); }
    // Inputs are clamped to [-1, 1] so rounding error never yields NaN.
    static float Asin(float value) { return std::asin(Clamp(value, -1.0f, 1.0f)); }
    static float Acos(float value) { return std::acos(Clamp(value, -1.0f, 1.0f)); }
    static float Atan(float value) { return std::atan(value); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Fmod(float x, float y) { return std::fmod(x, y); }
    static float Exp(float value) { return std::exp(value); }
    static float Pow(float base, float exponent) { return std::pow(base, exponent); }
    static float Loge(float value) { return std::log(value); }
    static bool IsNaN(float value) { return std::isnan(value); }
    static bool IsFinite(float value) { return std::isfinite(value); }

    static int32 FloorToInt(float value) { return static_cast<int32>(std::floor(value)); }
    static int32 CeilToInt(float value) { return static_cast<int32>(std::ceil(value)); }
    // Halves round up (towards +infinity): -1.5 gives -1.
    static int32 RoundToInt(float value) { return FloorToInt(value + 0.5f); }
    static int32 TruncToInt(float value) { return static_cast<int32>(value); }
    static float FloorToFloat(float value) { return std::floor(value); }
    static float CeilToFloat(float value) { return std::ceil(value); }
    static float RoundToFloat(float value) { return std::floor(value + 0.5f); }
    static float TruncToFloat(float value) { return std::trunc(value); }
    // Always in [0, 1): Frac(-0.25) is 0.75.
    static float Frac(float value) { return value - std::floor(value); }

    static bool IsNearlyEqual(float a, float b, float tolerance = KINDA_SMALL_NUMBER)
    {
        return Abs(a - b) <= tolerance;
    }
    static bool IsNearlyZero(float value, float tolerance = KINDA_SMALL_NUMBER)
    {
        return Abs(value) <= tolerance;
    }

    static constexpr float DegreesToRadians(float degrees) { return degrees * (PI / 180.0f); }
    static constexpr float RadiansToDegrees(float radians) { return radians * (180.0f / PI); }

    // Eases towards `target`, covering the fraction deltaTime * speed of the gap; speed <= 0 jumps.
    static float FInterpTo(float current, float target, float deltaTime, float interpSpeed);
    // Moves towards `target` by at most deltaTime * speed; speed <= 0 jumps.
    static float FInterpConstantTo(float current, float target, float deltaTime, float interpSpeed);
    static FVector VInterpTo(const FVector& current, const FVector& target, float deltaTime,
                             float interpSpeed);
    static FVector VInterpConstantTo(const FVector& current, const FVector& target, float deltaTime,
                                     float interpSpeed);
    // Takes the short way round on each axis.
    static FRotator RInterpTo(const FRotator& current, const FRotator& target, float deltaTime,
                              float interpSpeed);
    static FRotator RInterpConstantTo(const FRotator& current, const FRotator& target, float deltaTime,
                                      float interpSpeed);

    // Random stream reproducing the target platform's C library generator: same recurrence, seed 1 at start,
    // results in [0, RAND_MAX_VALUE]. One stream for the process, so a seed replays a whole run.
    static constexpr int32 RAND_MAX_VALUE = 0x7FFF;
    static int32 Rand();
    static void SRand(int32 seed);
    static int32 GetRandSeed();
    // Rand() / (RAND_MAX_VALUE + 1): in [0, 1) with 32768 steps.
    static float FRand();
    // Inclusive on both ends; scales FRand() so high bits pick the value. Returns min when max < min.
    static int32 RandRange(int32 minValue, int32 maxValue);
    static float FRandRange(float minValue, float maxValue);
    static bool RandBool();
};
