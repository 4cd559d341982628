#include "engine/core/Rotator.h"

#include "engine/core/String.h"

#include <ostream>

namespace
{
FQuat AxisRotationDegrees(const FVector& axis, float degrees)
{
    // Unwinding first keeps the half-angle accurate for angles far outside one turn.
    return FQuat(axis, FMath::DegreesToRadians(FMath::Fmod(degrees, 360.0f)));
}

bool AngleNearlyZero(float angle, float tolerance)
{
    return FMath::Abs(FRotator::NormalizeAxis(angle)) <= tolerance;
}
} // namespace

FRotator::FRotator(const FQuat& quat) : FRotator(quat.Rotator()) {}

bool FRotator::Equals(const FRotator& r, float tolerance) const
{
    return (*this - r).IsNearlyZero(tolerance);
}

bool FRotator::IsNearlyZero(float tolerance) const
{
    return AngleNearlyZero(Pitch, tolerance) && AngleNearlyZero(Yaw, tolerance) &&
           AngleNearlyZero(Roll, tolerance);
}

bool FRotator::IsZero() const
{
    return ClampAxis(Pitch) == 0.0f && ClampAxis(Yaw) == 0.0f && ClampAxis(Roll) == 0.0f;
}

float FRotator::NormalizeAxis(float angle)
{
    const float clamped = ClampAxis(angle);
    return clamped > 180.0f ? clamped - 360.0f : clamped;
}

float FRotator::ClampAxis(float angle)
{
    float clamped = FMath::Fmod(angle, 360.0f);
    if (clamped < 0.0f)
    {
        clamped += 360.0f;
    }
    // A tiny negative angle plus 360 rounds to 360 in float.
    return clamped >= 360.0f ? 0.0f : clamped;
}

FRotator FRotator::GetNormalized() const
{
    return {NormalizeAxis(Pitch), NormalizeAxis(Yaw), NormalizeAxis(Roll)};
}

FRotator FRotator::Clamp() const
{
    return {ClampAxis(Pitch), ClampAxis(Yaw), ClampAxis(Roll)};
}

FRotator FRotator::GetInverse() const
{
    return Quaternion().Inverse().Rotator();
}

FVector FRotator::Vector() const
{
    float sinPitch = 0.0f;
    float cosPitch = 0.0f;
    float sinYaw = 0.0f;
    float cosYaw = 0.0f;
    FMath::SinCos(&sinPitch, &cosPitch, FMath::DegreesToRadians(Pitch));
    FMath::SinCos(&sinYaw, &cosYaw, FMath::DegreesToRadians(Yaw));
    return {cosPitch * cosYaw, cosPitch * sinYaw, sinPitch};
}

FQuat FRotator::Quaternion() const
{
    // Roll first, then pitch, then yaw. Pitch and roll turn against the right-hand rule about +Y and +X
    // so that positive pitch raises the nose and positive roll lowers the right side.
    const FQuat yaw = AxisRotationDegrees(FVector::UpVector, Yaw);
    const FQuat pitch = AxisRotationDegrees(FVector::RightVector, -Pitch);
    const FQuat roll = AxisRotationDegrees(FVector::ForwardVector, -Roll);
    return yaw * pitch * roll;
}

FVector FRotator::RotateVector(const FVector& v) const
{
    return Quaternion().RotateVector(v);
}

FVector FRotator::UnrotateVector(const FVector& v) const
{
    return Quaternion().UnrotateVector(v);
}

FString FRotator::ToString() const
{
    return FString::Printf("P=%f Y=%f R=%f", Pitch, Yaw, Roll);
}

uint32 GetTypeHash(const FRotator& r)
{
    return HashCombine(HashCombine(GetTypeHash(r.Pitch), GetTypeHash(r.Yaw)), GetTypeHash(r.Roll));
}

std::ostream& operator<<(std::ostream& stream, const FRotator& r)
{
    return stream << r.ToString();
}
