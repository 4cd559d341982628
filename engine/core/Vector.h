/*
 * Provides three-float vector arithmetic, with the operators as constexpr one-liners so that
 * constants can be computed at compile time. The named products and compound assignments are built
 * on the basic operators, and lengths and distances on the squared sizes. Work that needs the
 * string or rotator types is declared here and defined in Vector.cpp, which keeps those headers
 * out of this one.
 */
#pragma once

#include "engine/core/CoreTypes.h"
#include "engine/core/MathUtility.h"

#include <iosfwd>

class FString;
// A declaration is enough for a return type; callers that use the rotator need its full header.
struct FRotator;

// A point or direction in centimetres: X forward, Y right, Z up.
struct FVector
{
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;

    // Declared const here and defined constexpr below the struct, since a type is incomplete
    // inside its own body.
    static const FVector ZeroVector;
    static const FVector OneVector;
    static const FVector UpVector;
    static const FVector ForwardVector;
    static const FVector RightVector;

    constexpr FVector() = default;
    constexpr FVector(float x, float y, float z) : X(x), Y(y), Z(z) {}
    // Explicit, so a lone float does not silently turn into a vector.
    constexpr explicit FVector(float all) : X(all), Y(all), Z(all) {}

    constexpr FVector operator+(const FVector& v) const { return {X + v.X, Y + v.Y, Z + v.Z}; }
    constexpr FVector operator-(const FVector& v) const { return {X - v.X, Y - v.Y, Z - v.Z}; }
    constexpr FVector operator*(const FVector& v) const { return {X * v.X, Y * v.Y, Z * v.Z}; }
    // Divides without a check, so the caller must rule out zero components in `v`.
    constexpr FVector operator/(const FVector& v) const { return {X / v.X, Y / v.Y, Z / v.Z}; }
    constexpr FVector operator+(float s) const { return {X + s, Y + s, Z + s}; }
    constexpr FVector operator-(float s) const { return {X - s, Y - s, Z - s}; }
    constexpr FVector operator*(float s) const { return {X * s, Y * s, Z * s}; }
    constexpr FVector operator/(float s) const { return {X / s, Y / s, Z / s}; }
    constexpr FVector operator-() const { return {-X, -Y, -Z}; }

    // The result is complete before it is assigned, so a vector may be its own operand, as in v -=
    // v.
    constexpr FVector& operator+=(const FVector& v) { return *this = *this + v; }
    constexpr FVector& operator-=(const FVector& v) { return *this = *this - v; }
    constexpr FVector& operator*=(const FVector& v) { return *this = *this * v; }
    constexpr FVector& operator/=(const FVector& v) { return *this = *this / v; }
    constexpr FVector& operator*=(float s) { return *this = *this * s; }
    constexpr FVector& operator/=(float s) { return *this = *this / s; }

    // Dot product.
    constexpr float operator|(const FVector& v) const { return X * v.X + Y * v.Y + Z * v.Z; }
    // Cross product.
    constexpr FVector operator^(const FVector& v) const
    {
        // Order matters, since swapping the operands flips the sign: ForwardVector ^ RightVector
        // is (0, 0, 1), which is UpVector.
        return {Y * v.Z - Z * v.Y, Z * v.X - X * v.Z, X * v.Y - Y * v.X};
    }
    static constexpr float DotProduct(const FVector& a, const FVector& b) { return a | b; }
    static constexpr FVector CrossProduct(const FVector& a, const FVector& b) { return a ^ b; }

    // Exact comparison; use Equals for a tolerance.
    constexpr bool operator==(const FVector& v) const { return X == v.X && Y == v.Y && Z == v.Z; }
    bool Equals(const FVector& v, float tolerance = KINDA_SMALL_NUMBER) const
    {
        // Each axis is tested on its own and the limit is inclusive: with tolerance 1, a
        // difference of (1, 1, 1) passes although its length is about 1.73.
        return FMath::Abs(X - v.X) <= tolerance && FMath::Abs(Y - v.Y) <= tolerance &&
               FMath::Abs(Z - v.Z) <= tolerance;
    }
    bool IsNearlyZero(float tolerance = KINDA_SMALL_NUMBER) const { return Equals(ZeroVector, tolerance); }
    // Exact, unlike IsNearlyZero; Normalize relies on it to recognise GetSafeNormal's zero result.
    constexpr bool IsZero() const { return X == 0.0f && Y == 0.0f && Z == 0.0f; }

    float& operator[](int32 index);
    float operator[](int32 index) const;

    // Saves the square root; limits compared with it must be squared too.
    constexpr float SizeSquared() const { return X * X + Y * Y + Z * Z; }
    float Size() const { return FMath::Sqrt(SizeSquared()); }
    constexpr float SizeSquared2D() const { return X * X + Y * Y; }
    float Size2D() const { return FMath::Sqrt(SizeSquared2D()); }
    static float Dist(const FVector& a, const FVector& b) { return (b - a).Size(); }
    static constexpr float DistSquared(const FVector& a, const FVector& b) { return (b - a).SizeSquared(); }
    static float Dist2D(const FVector& a, const FVector& b) { return (b - a).Size2D(); }
    static constexpr float DistSquared2D(const FVector& a, const FVector& b)
    {
        return (b - a).SizeSquared2D();
    }

    // Unit vector, or zero when the squared size is at most `tolerance`.
    FVector GetSafeNormal(float tolerance = SMALL_NUMBER) const;
    // Unit vector in the XY plane (Z = 0), or zero when the squared 2D size is at most `tolerance`.
    FVector GetSafeNormal2D(float tolerance = SMALL_NUMBER) const;
    // Normalises in place; false, leaving the vector as it was, when it is too short.
    bool Normalize(float tolerance = SMALL_NUMBER);
    // Keeps the direction and shortens to maxSize at most; a limit below KINDA_SMALL_NUMBER gives
    // zero.
    FVector GetClampedToMaxSize(float maxSize) const;
    FVector GetAbs() const { return {FMath::Abs(X), FMath::Abs(Y), FMath::Abs(Z)}; }
    float GetMax() const { return FMath::Max3(X, Y, Z); }
    float GetMin() const { return FMath::Min3(X, Y, Z); }
    // For (-5, 2, 3) this is 5, while GetMax gives 3.
    float GetAbsMax() const { return GetAbs().GetMax(); }

    // The rotator that points forward along this direction; roll is always 0.
    FRotator Rotation() const;
    FRotator ToOrientationRotator() const;

    // "X=1.000 Y=2.000 Z=3.000"
    FString ToString() const;
};

// Inline lets the source files that include this header share one definition, and constexpr has
// the values ready before dynamic initialisation runs.
inline constexpr FVector FVector::ZeroVector{0.0f, 0.0f, 0.0f};
inline constexpr FVector FVector::OneVector{1.0f, 1.0f, 1.0f};
inline constexpr FVector FVector::UpVector{0.0f, 0.0f, 1.0f};
inline constexpr FVector FVector::ForwardVector{1.0f, 0.0f, 0.0f};
inline constexpr FVector FVector::RightVector{0.0f, 1.0f, 0.0f};

constexpr FVector operator*(float scale, const FVector& v)
{
    return v * scale;
}

uint32 GetTypeHash(const FVector& v);
std::ostream& operator<<(std::ostream& stream, const FVector& v);
