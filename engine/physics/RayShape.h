#pragma once

#include "engine/core/Box.h"
#include "engine/core/Transform.h"
#include "engine/physics/CollisionTypes.h"

// Where a segment enters a shape: the fraction of the way from its start, and the shape's outward normal
// there (a unit vector, facing the segment).
struct FRayShapeHit
{
    float Time = 1.0f;
    FVector Normal;
};

// A body's shape as line traces test it, exactly: a box, a sphere or a capsule (standing along its local Z
// axis) in world units, centred and turned as its transform says.
//
// A segment hits the shape where it passes into the shape's inside:
// - a segment that starts inside is not hit (it finds only the surfaces it enters);
// - one that starts on the surface and heads inwards is hit at its start (Time 0);
// - one that only touches the surface (runs along a face, crosses exactly through an edge or a corner, is
//   tangent to a round side, ends on the surface) does not pass inside, and is not hit;
// - at an edge or a corner entered at once through several faces, the normal is that of the first face in
//   the order of the box's local X, Y and Z axes.
// The tests run in double precision from the single-precision inputs.
class FRayShape
{
public:
    FRayShape() = default;
    // A shape without volume (a line) is never hit.
    FRayShape(const FCollisionShape& Shape, const FTransform& ShapeTransform);

    // The world box that holds the shape.
    FBox GetBounds() const;

    // Where the segment from Start to Start + Delta first passes into the shape, if it does.
    bool Intersect(const FVector& Start, const FVector& Delta, FRayShapeHit& OutHit) const;

private:
    bool IntersectBox(const FVector& Start, const FVector& Delta, FRayShapeHit& OutHit) const;
    bool IntersectSphere(const FVector& Start, const FVector& Delta, FRayShapeHit& OutHit) const;
    bool IntersectCapsule(const FVector& Start, const FVector& Delta, FRayShapeHit& OutHit) const;

    ECollisionShape::Type Type = ECollisionShape::Line;
    FVector Center;
    // The shape's local axes in world space, a right-handed orthonormal set.
    FVector Axes[3] = {FVector(1.0f, 0.0f, 0.0f), FVector(0.0f, 1.0f, 0.0f), FVector(0.0f, 0.0f, 1.0f)};
    // Box: the half extents. Sphere: X the radius. Capsule: X the radius, Z half the length of the segment
    // between the centres of its two half spheres.
    FVector Size;
};
