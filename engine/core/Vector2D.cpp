/*
 * Normalises a 2D vector, giving zero when it is too short to divide by its length, and formats it
 * with three decimals.
 */
#include "engine/core/Vector2D.h"

#include "engine/core/String.h"

#include <ostream>

FVector2D FVector2D::GetSafeNormal(float tolerance) const
{
    const float squareSum = SizeSquared();
    return squareSum > tolerance ? *this * FMath::InvSqrt(squareSum) : ZeroVector;
}

FString FVector2D::ToString() const
{
    return FString::Printf("X=%3.3f Y=%3.3f", X, Y);
}

std::ostream& operator<<(std::ostream& stream, const FVector2D& v)
{
    return stream << v.ToString();
}
