#pragma once

#include "engine/core/CoreTypes.h"
#include "engine/core/MathUtility.h"
#include "engine/core/Vector.h"

#include <iosfwd>

class FString;
struct FRotator;

// Rotation as a unit quaternion. Products compose right to left:
// (A * B).RotateVector(v) == A.RotateVector(B.RotateVector(v)).
struct FQuat
{
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
    float W = 1.0f;

    static const FQuat Identity;

    constexpr FQuat() = default;
    constexpr FQuat(float x, float y, float z, float w) : X(x), Y(y), Z(z), W(w) {}
    // `axis` must be unit length; a positive angle turns counter-clockwise when looking down onto the axis.
    FQuat(const FVector& axis, float angleRadians);
    explicit FQuat(const FRotator& rotator);

    FQuat operator*(const FQuat& q) const;
    FQuat& operator*=(const FQuat& q) { return *this = *this * q; }
    constexpr FQuat operator*(float s) const { return {X * s, Y * s, Z * s, W * s}; }
    constexpr FQuat operator+(const FQuat& q) const { return {X + q.X, Y + q.Y, Z + q.Z, W + q.W}; }
    constexpr FQuat operator-(const FQuat& q) const { return {X - q.X, Y - q.Y, Z - q.Z, W - q.W}; }
    // 4D dot product.
    constexpr float operator|(const FQuat& q) const { return X * q.X + Y * q.Y + Z * q.Z + W * q.W; }
    // Exact comparison of components; q and -q differ here but are equal under Equals.
    constexpr bool operator==(const FQuat& q) const { return X == q.X && Y == q.Y && Z == q.Z && W == q.W; }
    // True when both rotate alike: q and -q count as equal.
    bool Equals(const FQuat& q, float tolerance = KINDA_SMALL_NUMBER) const;

    FVector RotateVector(const FVector& v) const;
    FVector UnrotateVector(const FVector& v) const;
    // The conjugate, which is the inverse for the unit quaternions used as rotations.
    constexpr FQuat Inverse() const { return {-X, -Y, -Z, W}; }

    constexpr float SizeSquared() const { return *this | *this; }
    float Size() const { return FMath::Sqrt(SizeSquared()); }
    // Scales to unit length; a quaternion too short to say anything becomes Identity.
    void Normalize(float tolerance = SMALL_NUMBER);
    FQuat GetNormalized(float tolerance = SMALL_NUMBER) const;
    bool IsNormalized() const;

    FVector GetAxisX() const;
    FVector GetAxisY() const;
    FVector GetAxisZ() const;
    FVector GetForwardVector() const { return GetAxisX(); }
    FVector GetRightVector() const { return GetAxisY(); }
    FVector GetUpVector() const { return GetAxisZ(); }
    // Rotation angle in radians, in [0, 2*PI].
    float GetAngle() const;

    // At pitch +-90 yaw and roll turn about the same axis; then roll is reported as 0 and yaw takes it all.
    FRotator Rotator() const;

    // Shortest-path spherical interpolation; the result is normalised.
    static FQuat Slerp(const FQuat& a, const FQuat& b, float alpha);
    // Angle in radians, in [0, PI], of the rotation taking one to the other.
    float AngularDistance(const FQuat& q) const;
    // The smallest rotation taking unit vector `from` onto unit vector `to`.
    static FQuat FindBetweenNormals(const FVector& from, const FVector& to);
    static FQuat FindBetweenVectors(const FVector& from, const FVector& to);

    // "X=0.000000 Y=0.000000 Z=0.000000 W=1.000000"
    FString ToString() const;
};

inline constexpr FQuat FQuat::Identity{0.0f, 0.0f, 0.0f, 1.0f};

std::ostream& operator<<(std::ostream& stream, const FQuat& q);
