/*
 * Provides two-float vector arithmetic on the same plan as the 3D vector: constexpr operators,
 * compound assignments built on them, and a length taken from the squared size.
 */
#pragma once

#include "engine/core/CoreTypes.h"
#include "engine/core/MathUtility.h"

#include <iosfwd>

class FString;

struct FVector2D
{
    float X = 0.0f;
    float Y = 0.0f;

    static const FVector2D ZeroVector;
    // Both components are 1, so its length is about 1.41 and not 1.
    static const FVector2D UnitVector;

    constexpr FVector2D() = default;
    constexpr FVector2D(float x, float y) : X(x), Y(y) {}
    // Explicit, so that a float is not taken for a vector by accident.
    constexpr explicit FVector2D(float all) : X(all), Y(all) {}

    constexpr FVector2D operator+(const FVector2D& v) const { return {X + v.X, Y + v.Y}; }
    constexpr FVector2D operator-(const FVector2D& v) const { return {X - v.X, Y - v.Y}; }
    constexpr FVector2D operator*(const FVector2D& v) const { return {X * v.X, Y * v.Y}; }
    // Zero components in `v` are not caught here; the caller must rule them out.
    constexpr FVector2D operator/(const FVector2D& v) const { return {X / v.X, Y / v.Y}; }
    constexpr FVector2D operator*(float s) const { return {X * s, Y * s}; }
    constexpr FVector2D operator/(float s) const { return {X / s, Y / s}; }
    constexpr FVector2D operator-() const { return {-X, -Y}; }
    constexpr FVector2D& operator+=(const FVector2D& v) { return *this = *this + v; }
    constexpr FVector2D& operator-=(const FVector2D& v) { return *this = *this - v; }
    constexpr FVector2D& operator*=(float s) { return *this = *this * s; }
    constexpr FVector2D& operator/=(float s) { return *this = *this / s; }

    // Dot product.
    constexpr float operator|(const FVector2D& v) const { return X * v.X + Y * v.Y; }
    // Exact comparison; use Equals for a tolerance.
    constexpr bool operator==(const FVector2D& v) const { return X == v.X && Y == v.Y; }
    bool Equals(const FVector2D& v, float tolerance = KINDA_SMALL_NUMBER) const
    {
        // An axis-by-axis test, inclusive at the limit: with tolerance 0.5, a difference of (0.5,
        // 0.5) passes.
        return FMath::Abs(X - v.X) <= tolerance && FMath::Abs(Y - v.Y) <= tolerance;
    }
    // Exact, so a tiny remainder from arithmetic counts as non-zero.
    constexpr bool IsZero() const { return X == 0.0f && Y == 0.0f; }

    constexpr float SizeSquared() const { return X * X + Y * Y; }
    float Size() const { return FMath::Sqrt(SizeSquared()); }
    // Unit vector, or zero when the squared size is at most `tolerance`.
    FVector2D GetSafeNormal(float tolerance = SMALL_NUMBER) const;

    // "X=1.000 Y=2.000"
    FString ToString() const;
};

// Defined out here because the struct is incomplete inside its own body.
inline constexpr FVector2D FVector2D::ZeroVector{0.0f, 0.0f};
inline constexpr FVector2D FVector2D::UnitVector{1.0f, 1.0f};

constexpr FVector2D operator*(float scale, const FVector2D& v)
{
    return v * scale;
}

std::ostream& operator<<(std::ostream& stream, const FVector2D& v);
