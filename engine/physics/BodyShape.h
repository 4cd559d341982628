#pragma once

#include "engine/core/Box.h"
#include "engine/core/Transform.h"
#include "engine/physics/CollisionTypes.h"
#include "engine/physics/ExactGeometry.h"

// Where a segment or a moving shape first meets a body's shape: the fraction of the way from its start, the
// shape's outward normal there (a unit vector, facing what came), and the point of the shape's surface.
struct FShapeHit
{
    float Time = 1.0f;
    FVector Normal;
    FVector ImpactPoint;
};

// A body's shape as traces and sweeps test it, exactly: a box, a sphere or a capsule (standing along its
// local Z axis) in world units, centred and turned as its transform says.
//
// A segment hits the shape where it passes into the shape's inside:
// - a segment that starts inside is not hit (it finds only the surfaces it enters);
// - one that starts on the surface and heads inwards is hit at its start (Time 0);
// - one that only touches the surface (runs along a face, crosses exactly through an edge or a corner, is
//   tangent to a round side, ends on the surface) does not pass inside, and is not hit;
// - at an edge or a corner entered at once through several faces, the normal is that of the first face in
//   the order of the box's local X, Y and Z axes.
// The tests run in double precision from the single-precision inputs.
class FBodyShape
{
public:
    FBodyShape() = default;
    // A shape without volume (a line) is never hit.
    FBodyShape(const FCollisionShape& Shape, const FTransform& ShapeTransform);

    // The world box that holds the shape.
    FBox GetBounds() const;

    // Where the segment from Start to Start + Delta first passes into the shape, if it does.
    bool Intersect(const FVector& Start, const FVector& Delta, FShapeHit& OutHit) const;

    ECollisionShape::Type GetType() const { return Type; }
    const FVector& GetCenter() const { return Center; }
    // The shape's local X, Y and Z axes in world space, a right-handed orthonormal set.
    const FVector& GetAxis(int32 Axis) const { return Axes[Axis]; }
    // Box: the half extents. Sphere: X the radius. Capsule: X the radius, Z half the length of the segment
    // between the centres of its two half spheres.
    const FVector& GetSize() const { return Size; }
    // A sphere or a capsule is the points within its radius of this segment (of no length for a sphere).
    FSegment3d GetRoundCore() const;

private:
    bool IntersectBox(const FVector& Start, const FVector& Delta, FShapeHit& OutHit) const;
    bool IntersectSphere(const FVector& Start, const FVector& Delta, FShapeHit& OutHit) const;
    bool IntersectCapsule(const FVector& Start, const FVector& Delta, FShapeHit& OutHit) const;

    ECollisionShape::Type Type = ECollisionShape::Line;
    FVector Center;
    FVector Axes[3] = {FVector(1.0f, 0.0f, 0.0f), FVector(0.0f, 1.0f, 0.0f), FVector(0.0f, 0.0f, 1.0f)};
    FVector Size;
};
