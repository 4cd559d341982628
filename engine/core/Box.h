#pragma once

#include "engine/core/Vector.h"

// An axis-aligned box between two corners; a box that was given no point is not valid and holds nothing.
struct FBox
{
    FVector Min;
    FVector Max;
    bool IsValid = false;

    constexpr FBox() = default;
    constexpr FBox(const FVector& InMin, const FVector& InMax) : Min(InMin), Max(InMax), IsValid(true) {}

    static constexpr FBox BuildAABB(const FVector& Origin, const FVector& Extent)
    {
        return FBox(Origin - Extent, Origin + Extent);
    }

    // Grows to hold the point, or the other box.
    FBox& operator+=(const FVector& Point);
    FBox& operator+=(const FBox& Other);

    FVector GetCenter() const { return (Min + Max) * 0.5f; }
    FVector GetExtent() const { return (Max - Min) * 0.5f; }
    FVector GetSize() const { return Max - Min; }
    FBox ExpandBy(float W) const { return FBox(Min - W, Max + W); }

    // Inside or on the faces.
    bool IsInsideOrOn(const FVector& Point) const;
    bool Intersect(const FBox& Other) const;
};
