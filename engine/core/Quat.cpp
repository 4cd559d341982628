#include "engine/core/Quat.h"

#include "engine/core/Rotator.h"
#include "engine/core/String.h"

#include <ostream>

namespace
{
FVector VectorPart(const FQuat& q)
{
    return {q.X, q.Y, q.Z};
}

// Any unit vector perpendicular to unit vector `v`.
FVector AnyPerpendicular(const FVector& v)
{
    const FVector helper = FMath::Abs(v.X) < 0.9f ? FVector::ForwardVector : FVector::RightVector;
    return (v ^ helper).GetSafeNormal();
}

// atan2 in degrees, with -0 folded into 0 so identity-like rotations print as plain zeros.
float Atan2Degrees(float y, float x)
{
    const float degrees = FMath::RadiansToDegrees(FMath::Atan2(y, x));
    return degrees == 0.0f ? 0.0f : degrees;
}

bool ComponentsNear(const FQuat& a, const FQuat& b, float tolerance)
{
    return FMath::Abs(a.X - b.X) <= tolerance && FMath::Abs(a.Y - b.Y) <= tolerance &&
           FMath::Abs(a.Z - b.Z) <= tolerance && FMath::Abs(a.W - b.W) <= tolerance;
}
} // namespace

FQuat::FQuat(const FVector& axis, float angleRadians)
{
    float halfSin = 0.0f;
    FMath::SinCos(&halfSin, &W, angleRadians * 0.5f);
    X = axis.X * halfSin;
    Y = axis.Y * halfSin;
    Z = axis.Z * halfSin;
}

FQuat::FQuat(const FRotator& rotator) : FQuat(rotator.Quaternion()) {}

FQuat FQuat::operator*(const FQuat& q) const
{
    // Hamilton product.
    return {W * q.X + X * q.W + Y * q.Z - Z * q.Y, W * q.Y - X * q.Z + Y * q.W + Z * q.X,
            W * q.Z + X * q.Y - Y * q.X + Z * q.W, W * q.W - X * q.X - Y * q.Y - Z * q.Z};
}

bool FQuat::Equals(const FQuat& q, float tolerance) const
{
    return ComponentsNear(*this, q, tolerance) || ComponentsNear(*this, q * -1.0f, tolerance);
}

FVector FQuat::RotateVector(const FVector& v) const
{
    // v' = v + 2w(q x v) + 2 q x (q x v), expanded to two cross products.
    const FVector axis = VectorPart(*this);
    const FVector twiceCross = (axis ^ v) * 2.0f;
    return v + twiceCross * W + (axis ^ twiceCross);
}

FVector FQuat::UnrotateVector(const FVector& v) const
{
    return Inverse().RotateVector(v);
}

void FQuat::Normalize(float tolerance)
{
    const float squareSum = SizeSquared();
    *this = squareSum >= tolerance ? *this * FMath::InvSqrt(squareSum) : Identity;
}

FQuat FQuat::GetNormalized(float tolerance) const
{
    FQuat result = *this;
    result.Normalize(tolerance);
    return result;
}

bool FQuat::IsNormalized() const
{
    return FMath::Abs(1.0f - SizeSquared()) < THRESH_QUAT_NORMALIZED;
}

FVector FQuat::GetAxisX() const
{
    return {1.0f - 2.0f * (Y * Y + Z * Z), 2.0f * (X * Y + W * Z), 2.0f * (X * Z - W * Y)};
}

FVector FQuat::GetAxisY() const
{
    return {2.0f * (X * Y - W * Z), 1.0f - 2.0f * (X * X + Z * Z), 2.0f * (Y * Z + W * X)};
}

FVector FQuat::GetAxisZ() const
{
    return {2.0f * (X * Z + W * Y), 2.0f * (Y * Z - W * X), 1.0f - 2.0f * (X * X + Y * Y)};
}

float FQuat::GetAngle() const
{
    return 2.0f * FMath::Acos(W);
}

FRotator FQuat::Rotator() const
{
    // Read the angles off the rotated axes: forward gives yaw and pitch, right and up give roll.
    const FVector forward = GetAxisX();
    const FVector right = GetAxisY();
    const float horizontal = forward.Size2D();
    const float pitch = Atan2Degrees(forward.Z, horizontal);
    // Below this the forward vector is too close to vertical for its heading to be trusted.
    constexpr float GimbalThreshold = 1.e-3f;
    if (horizontal < GimbalThreshold)
    {
        // Looking straight up or down: with roll 0 the right vector is (-sin yaw, cos yaw, 0).
        return FRotator(pitch, Atan2Degrees(-right.X, right.Y), 0.0f);
    }
    const float yaw = Atan2Degrees(forward.Y, forward.X);
    const float roll = Atan2Degrees(-right.Z, GetAxisZ().Z);
    return FRotator(pitch, yaw, roll);
}

FQuat FQuat::Slerp(const FQuat& a, const FQuat& b, float alpha)
{
    // q and -q are the same rotation; pick the sign that takes the short way.
    float cosAngle = a | b;
    const FQuat target = cosAngle < 0.0f ? b * -1.0f : b;
    cosAngle = FMath::Abs(cosAngle);
    if (cosAngle > 0.9999f)
    {
        // Nearly parallel: sin(angle) is too small to divide by, and a straight blend is as good.
        return (a * (1.0f - alpha) + target * alpha).GetNormalized();
    }
    const float angle = FMath::Acos(cosAngle);
    const float invSin = 1.0f / FMath::Sin(angle);
    const float weightA = FMath::Sin((1.0f - alpha) * angle) * invSin;
    const float weightB = FMath::Sin(alpha * angle) * invSin;
    return (a * weightA + target * weightB).GetNormalized();
}

float FQuat::AngularDistance(const FQuat& q) const
{
    const float cosHalf = FMath::Abs(*this | q);
    return 2.0f * FMath::Acos(cosHalf);
}

FQuat FQuat::FindBetweenNormals(const FVector& from, const FVector& to)
{
    const float w = 1.0f + (from | to);
    if (w < KINDA_SMALL_NUMBER)
    {
        // Opposite directions: any half turn about a perpendicular axis will do.
        const FVector axis = AnyPerpendicular(from);
        return FQuat(axis.X, axis.Y, axis.Z, 0.0f);
    }
    const FVector axis = from ^ to;
    return FQuat(axis.X, axis.Y, axis.Z, w).GetNormalized();
}

FQuat FQuat::FindBetweenVectors(const FVector& from, const FVector& to)
{
    return FindBetweenNormals(from.GetSafeNormal(), to.GetSafeNormal());
}

FString FQuat::ToString() const
{
    return FString::Printf("X=%.6f Y=%.6f Z=%.6f W=%.6f", X, Y, Z, W);
}

std::ostream& operator<<(std::ostream& stream, const FQuat& q)
{
    return stream << q.ToString();
}
