/*
 * Holds the out-of-line part of the vector type: checked indexing, normalising, clamping,
 * conversion to angles, text and hashing. The normalising functions share one path, GetSafeNormal,
 * and its zero result doubles as the sign of failure.
 */
#include "engine/core/Vector.h"

#include "engine/core/Rotator.h"
#include "engine/core/String.h"

#include <ostream>

float& FVector::operator[](int32 index)
{
    BQ_CHECK(index >= 0 && index < 3, "FVector component index out of range");
    return index == 0 ? X : (index == 1 ? Y : Z);
}

float FVector::operator[](int32 index) const
{
    // Casting away const lets both overloads share the range check; the value is merely read.
    return const_cast<FVector&>(*this)[index];
}

FVector FVector::GetSafeNormal(float tolerance) const
{
    const float squareSum = SizeSquared();
    if (squareSum == 1.0f)
    {
        // Exactly unit length skips the rounding of a second scaling, whatever the tolerance.
        return *this;
    }
    return squareSum > tolerance ? *this * FMath::InvSqrt(squareSum) : ZeroVector;
}

FVector FVector::GetSafeNormal2D(float tolerance) const
{
    return FVector(X, Y, 0.0f).GetSafeNormal(tolerance);
}

bool FVector::Normalize(float tolerance)
{
    const FVector normal = GetSafeNormal(tolerance);
    if (normal.IsZero())
    {
        return false;
    }
    *this = normal;
    return true;
}

FVector FVector::GetClampedToMaxSize(float maxSize) const
{
    // A negative limit ends here too, before squaring would make it positive.
    if (maxSize < KINDA_SMALL_NUMBER)
    {
        return ZeroVector;
    }
    const float squareSum = SizeSquared();
    // (3, 4, 0) with a limit of 2.5: 25 > 6.25, so it is scaled by 2.5 / 5 = 0.5 to (1.5, 2, 0).
    return squareSum > FMath::Square(maxSize) ? *this * (maxSize * FMath::InvSqrt(squareSum)) : *this;
}

FRotator FVector::Rotation() const
{
    const float yaw = FMath::RadiansToDegrees(FMath::Atan2(Y, X));
    const float pitch = FMath::RadiansToDegrees(FMath::Atan2(Z, Size2D()));
    return FRotator(pitch, yaw, 0.0f);
}

FRotator FVector::ToOrientationRotator() const
{
    return Rotation();
}

FString FVector::ToString() const
{
    return FString::Printf("X=%3.3f Y=%3.3f Z=%3.3f", X, Y, Z);
}

uint32 GetTypeHash(const FVector& v)
{
    return HashCombine(HashCombine(GetTypeHash(v.X), GetTypeHash(v.Y)), GetTypeHash(v.Z));
}

std::ostream& operator<<(std::ostream& stream, const FVector& v)
{
    return stream << v.ToString();
}
