#pragma once

#include "engine/core/Vector.h"

// The double-precision geometry under the exact shape tests of traces and sweeps: single-precision inputs,
// computed in double so that a segment that only just reaches a surface is decided the same way wherever
// the shape stands.

struct FVector3d
{
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;

    FVector3d() = default;
    FVector3d(double InX, double InY, double InZ) : X(InX), Y(InY), Z(InZ) {}
    explicit FVector3d(const FVector& Vector) : X(Vector.X), Y(Vector.Y), Z(Vector.Z) {}

    FVector3d operator+(const FVector3d& Other) const { return {X + Other.X, Y + Other.Y, Z + Other.Z}; }
    FVector3d operator-(const FVector3d& Other) const { return {X - Other.X, Y - Other.Y, Z - Other.Z}; }
    FVector3d operator-() const { return {-X, -Y, -Z}; }
    FVector3d operator*(double Scale) const { return {X * Scale, Y * Scale, Z * Scale}; }
    // Dot product.
    double operator|(const FVector3d& Other) const { return X * Other.X + Y * Other.Y + Z * Other.Z; }
    // Cross product.
    FVector3d operator^(const FVector3d& Other) const
    {
        return {Y * Other.Z - Z * Other.Y, Z * Other.X - X * Other.Z, X * Other.Y - Y * Other.X};
    }
    double operator[](int Axis) const { return Axis == 0 ? X : Axis == 1 ? Y : Z; }
    double& operator[](int Axis) { return Axis == 0 ? X : Axis == 1 ? Y : Z; }
    double SizeSquared() const { return *this | *this; }

    // The unit vector along it, in single precision.
    FVector ToUnitVector() const;
    FVector ToVector() const { return FVector(float(X), float(Y), float(Z)); }
};

// A segment of points Center + Axis * S for S from -Half to Half; Axis is a unit vector.
struct FSegment3d
{
    FVector3d Center;
    FVector3d Axis;
    double Half = 0.0;

    FVector3d At(double S) const { return Center + Axis * S; }
    // The point of the segment nearest to the point.
    FVector3d Nearest(const FVector3d& Point) const;
};

// Where a point moving from Start along Delta (Time 0 to 1) passes into a round solid: false when it starts
// inside, only touches the surface, passes by, or gets there only at Time 1 or later.
//
// The ball of that radius round the origin.
bool EnterBall(const FVector3d& Start, const FVector3d& Delta, double Radius, double& OutTime);
// The points within Radius of the segment.
bool EnterCapsule(const FVector3d& Start, const FVector3d& Delta, const FSegment3d& Segment, double Radius,
                  double& OutTime);

// The nearest points of two segments, as positions along each (S along First, U along Second).
void NearestOfSegments(const FSegment3d& First, const FSegment3d& Second, double& OutS, double& OutU);
