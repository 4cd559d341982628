#pragma once

#include "engine/core/Vector.h"

// The one place where world space meets Recast's. The world is left-handed with Z up, Recast right-handed
// with Y up; both count in centimetres, so Recast's settings are the world's lengths as they are. Swapping
// Y and Z maps one onto the other. The swap mirrors, so a triangle whose vertices keep their order turns
// its face the other way: triangles are oriented in Recast's space (see OrientOutwards), never carried over
// with the world's winding.
namespace RecastCoordinates
{
inline void ToRecast(const FVector& Point, float* Out)
{
    Out[0] = Point.X;
    Out[1] = Point.Z;
    Out[2] = Point.Y;
}

inline FVector FromRecast(const float* Point)
{
    return FVector(Point[0], Point[2], Point[1]);
}

// The triangle A, B, C of Recast's space faces away from Inside when Recast reads it: its normal
// (B - A) x (C - A) points away from that point.
inline bool FacesAwayFrom(const float* A, const float* B, const float* C, const float* Inside)
{
    const float E0[3] = {B[0] - A[0], B[1] - A[1], B[2] - A[2]};
    const float E1[3] = {C[0] - A[0], C[1] - A[1], C[2] - A[2]};
    const float Normal[3] = {E0[1] * E1[2] - E0[2] * E1[1], E0[2] * E1[0] - E0[0] * E1[2],
                             E0[0] * E1[1] - E0[1] * E1[0]};
    const float Out[3] = {A[0] - Inside[0], A[1] - Inside[1], A[2] - Inside[2]};
    return Normal[0] * Out[0] + Normal[1] * Out[1] + Normal[2] * Out[2] >= 0.0f;
}
} // namespace RecastCoordinates
