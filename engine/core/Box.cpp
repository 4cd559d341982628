/*
 * Grows and tests axis-aligned boxes, with IsValid deciding whether the corners mean anything.
 * Growing by a box reduces to growing by its two corners, and both tests answer false for a box
 * that is not valid.
 */
#include "engine/core/Box.h"

FBox& FBox::operator+=(const FVector& Point)
{
    if (!IsValid)
    {
        // The first point becomes both corners, so the unset corners never stretch the box.
        return *this = FBox(Point, Point);
    }
    Min = FVector(FMath::Min(Min.X, Point.X), FMath::Min(Min.Y, Point.Y), FMath::Min(Min.Z, Point.Z));
    Max = FVector(FMath::Max(Max.X, Point.X), FMath::Max(Max.Y, Point.Y), FMath::Max(Max.Z, Point.Z));
    return *this;
}

FBox& FBox::operator+=(const FBox& Other)
{
    // An empty box adds nothing; its corners are not real points.
    if (Other.IsValid)
    {
        *this += Other.Min;
        *this += Other.Max;
    }
    return *this;
}

bool FBox::IsInsideOrOn(const FVector& Point) const
{
    return IsValid && Point.X >= Min.X && Point.X <= Max.X && Point.Y >= Min.Y && Point.Y <= Max.Y &&
           Point.Z >= Min.Z && Point.Z <= Max.Z;
}

bool FBox::Intersect(const FBox& Other) const
{
    // Boxes overlap only if their ranges meet on all three axes. Touching counts: [0, 1] and [1,
    // 2] meet at 1.
    return IsValid && Other.IsValid && Min.X <= Other.Max.X && Max.X >= Other.Min.X && Min.Y <= Other.Max.Y &&
           Max.Y >= Other.Min.Y && Min.Z <= Other.Max.Z && Max.Z >= Other.Min.Z;
}
