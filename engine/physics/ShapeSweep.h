#pragma once

#include "engine/physics/BodyShape.h"

// A sphere or a capsule moved along a segment at a fixed rotation, as sweeps test it against bodies' shapes
// exactly, in double precision:
// - it hits a body where it first touches it on its way into it: Time is the fraction of the way there,
//   Normal the body's outward normal at the point of contact (facing the moving shape), ImpactPoint that
//   point of the body's surface (where the two touch along a line or a face, the point of it nearest to
//   the moving shape's centre);
// - a shape that only touches a body on its way (sliding along a face, grazing an edge) or first touches
//   it at the end of the way does not hit it;
// - a shape that reaches a little into a body at its start (the sweeps of the scene leave the bodies that
//   it reaches into to their start contacts, so this is a body within rounding of touching) hits it at
//   Time 0 when it moves further in, and not otherwise; one whose core starts inside the body does not.
// Spheres have an exact test against every shape; capsules against spheres and capsules, and against boxes
// when the capsule stands parallel to one of the box's axes (within 0.001 over its segment: a standing
// capsule and boxes turned only about Z). Boxes, and capsules turned against a box, have none.
class FShapeSweep
{
public:
    // Whether the shape is one that has exact tests: a sphere or a capsule with volume.
    static bool HasExactTests(const FBodyShape& Shape);

    // The shape at the start, one that HasExactTests, moved by Delta.
    FShapeSweep(const FBodyShape& Shape, const FVector& Delta);

    // The half size of the box round the shape at any point of its way.
    const FVector& GetExtent() const { return Extent; }

    enum class EResult
    {
        Hit,
        Miss,
        NoExactTest,
    };
    EResult Test(const FBodyShape& Body, FShapeHit& OutHit) const;
    // Whether the shape at its start reaches into the body, nearer than touching (Hit or Miss).
    EResult TestStart(const FBodyShape& Body) const;

private:
    EResult TestRound(const FBodyShape& Body, FShapeHit& OutHit) const;
    EResult TestBox(const FBodyShape& Body, FShapeHit& OutHit) const;
    // The result for a shape that starts this little way into a body (Gap from the body's nearest point to
    // the core's, shorter than the radius) at its start.
    EResult StartInside(const FVector3d& Gap, const FVector3d& BodyPoint, FShapeHit& OutHit) const;
    // Whether the core moved by Delta comes within Reach of the other segment, and when.
    bool ReachSegment(const FSegment3d& Other, double Reach, double& OutTime) const;

    // The segment whose points within Radius are the shape, at the start.
    FSegment3d Core;
    double Radius = 0.0;
    FVector3d Delta;
    FVector Extent;
};
