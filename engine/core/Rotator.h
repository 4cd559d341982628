#pragma once

#include "engine/core/CoreTypes.h"
#include "engine/core/MathUtility.h"
#include "engine/core/Quat.h"
#include "engine/core/Vector.h"

#include <iosfwd>

class FString;

// Orientation in degrees. Yaw turns about Z (90 takes +X to +Y), Pitch about Y (positive looks up
// towards +Z), Roll about X (positive lowers the right side, +Y towards -Z). Applied roll, pitch, yaw.
struct FRotator
{
    float Pitch = 0.0f;
    float Yaw = 0.0f;
    float Roll = 0.0f;

    static const FRotator ZeroRotator;

    constexpr FRotator() = default;
    constexpr FRotator(float pitch, float yaw, float roll) : Pitch(pitch), Yaw(yaw), Roll(roll) {}
    explicit FRotator(const FQuat& quat);

    constexpr FRotator operator+(const FRotator& r) const
    {
        return {Pitch + r.Pitch, Yaw + r.Yaw, Roll + r.Roll};
    }
    constexpr FRotator operator-(const FRotator& r) const
    {
        return {Pitch - r.Pitch, Yaw - r.Yaw, Roll - r.Roll};
    }
    constexpr FRotator operator*(float s) const { return {Pitch * s, Yaw * s, Roll * s}; }
    constexpr FRotator operator-() const { return {-Pitch, -Yaw, -Roll}; }
    constexpr FRotator& operator+=(const FRotator& r) { return *this = *this + r; }
    constexpr FRotator& operator-=(const FRotator& r) { return *this = *this - r; }
    constexpr FRotator& operator*=(float s) { return *this = *this * s; }
    // Exact comparison of the stored angles; Equals treats 0 and 360 as the same.
    constexpr bool operator==(const FRotator& r) const
    {
        return Pitch == r.Pitch && Yaw == r.Yaw && Roll == r.Roll;
    }
    bool Equals(const FRotator& r, float tolerance = KINDA_SMALL_NUMBER) const;
    bool IsNearlyZero(float tolerance = KINDA_SMALL_NUMBER) const;
    bool IsZero() const;

    // To (-180, 180].
    static float NormalizeAxis(float angle);
    // To [0, 360).
    static float ClampAxis(float angle);
    FRotator GetNormalized() const;
    void Normalize() { *this = GetNormalized(); }
    // All axes to [0, 360).
    FRotator Clamp() const;
    FRotator GetDenormalized() const { return Clamp(); }
    FRotator GetInverse() const;

    // Unit forward direction.
    FVector Vector() const;
    FQuat Quaternion() const;
    FVector RotateVector(const FVector& v) const;
    FVector UnrotateVector(const FVector& v) const;

    // "P=0.000000 Y=90.000000 R=0.000000"
    FString ToString() const;
};

inline constexpr FRotator FRotator::ZeroRotator{0.0f, 0.0f, 0.0f};

constexpr FRotator operator*(float scale, const FRotator& r)
{
    return r * scale;
}

uint32 GetTypeHash(const FRotator& r);
std::ostream& operator<<(std::ostream& stream, const FRotator& r);
