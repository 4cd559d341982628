/*
 * Turns a collision shape and its transform into a centre, three unit axes and a size, then tests
 * segments against it in double precision. Intersect picks the test by type: a box is clipped in
 * its own local space, while spheres and capsules stay in world directions and hand their entry
 * test to EnterBall and EnterCapsule. OutHit is written only on a hit.
 */
#include "engine/physics/BodyShape.h"

#include <algorithm>
#include <limits>

namespace
{
// The segment's start and way in a shape's local space.
void ToLocal(const FVector& Start, const FVector& Delta, const FVector& Center, const FVector (&Axes)[3],
             FVector3d& OutStart, FVector3d& OutDelta)
{
    const FVector3d Offset = FVector3d(Start) - FVector3d(Center);
    const FVector3d Way(Delta);
    OutStart = {Offset | FVector3d(Axes[0]), Offset | FVector3d(Axes[1]), Offset | FVector3d(Axes[2])};
    // Delta is a direction, so the centre is not subtracted; the axes are orthonormal, so a
    // fraction of the local way equals the same fraction of the world way.
    OutDelta = {Way | FVector3d(Axes[0]), Way | FVector3d(Axes[1]), Way | FVector3d(Axes[2])};
}
} // namespace

// A shape near zero size becomes a Line whatever its declared type, and Intersect then never hits
// it. The transform's scale is not read here, so Shape must already have its world size.
FBodyShape::FBodyShape(const FCollisionShape& Shape, const FTransform& ShapeTransform)
    : Type(Shape.IsNearlyZero() ? ECollisionShape::Line : Shape.ShapeType),
      Center(ShapeTransform.GetLocation())
{
    const FQuat Rotation = ShapeTransform.GetRotation().GetNormalized();
    Axes[0] = Rotation.GetAxisX();
    Axes[1] = Rotation.GetAxisY();
    Axes[2] = Rotation.GetAxisZ();
    switch (Type)
    {
    case ECollisionShape::Box:
        Size = Shape.GetBox();
        break;
    case ECollisionShape::Sphere:
        Size = FVector(Shape.GetSphereRadius(), 0.0f, 0.0f);
        break;
    case ECollisionShape::Capsule:
        // The capsule's half height includes its cap: half height 88 with radius 34 stores 54. A
        // half height below the radius gives 0, which leaves a sphere.
        Size = FVector(Shape.GetCapsuleRadius(), 0.0f,
                       FMath::Max(0.0f, Shape.GetCapsuleHalfHeight() - Shape.GetCapsuleRadius()));
        break;
    case ECollisionShape::Line:
        break;
    }
}

FBox FBodyShape::GetBounds() const
{
    FVector Extent;
    switch (Type)
    {
    case ECollisionShape::Box:
        // Each world axis sums the reach of the three turned half extents: half extents of 1
        // turned 45 degrees about Z reach about 1.41 along X and Y.
        Extent = Axes[0].GetAbs() * Size.X + Axes[1].GetAbs() * Size.Y + Axes[2].GetAbs() * Size.Z;
        break;
    case ECollisionShape::Sphere:
        Extent = FVector(Size.X);
        break;
    case ECollisionShape::Capsule:
        Extent = Axes[2].GetAbs() * Size.Z + Size.X;
        break;
    case ECollisionShape::Line:
        return FBox(Center, Center);
    }
    return FBox::BuildAABB(Center, Extent);
}

FSegment3d FBodyShape::GetRoundCore() const
{
    return {FVector3d(Center), FVector3d(Axes[2]), Type == ECollisionShape::Capsule ? double(Size.Z) : 0.0};
}

bool FBodyShape::Intersect(const FVector& Start, const FVector& Delta, FShapeHit& OutHit) const
{
    switch (Type)
    {
    case ECollisionShape::Box:
        return IntersectBox(Start, Delta, OutHit);
    case ECollisionShape::Sphere:
        return IntersectSphere(Start, Delta, OutHit);
    case ECollisionShape::Capsule:
        return IntersectCapsule(Start, Delta, OutHit);
    case ECollisionShape::Line:
        break;
    }
    return false;
}

bool FBodyShape::IntersectBox(const FVector& Start, const FVector& Delta, FShapeHit& OutHit) const
{
    FVector3d LocalStart;
    FVector3d LocalDelta;
    ToLocal(Start, Delta, Center, Axes, LocalStart, LocalDelta);
    const FVector3d Extent(Size);
    double Enter = -std::numeric_limits<double>::infinity();
    double Exit = std::numeric_limits<double>::infinity();
    // Still -1 after the loop when Delta is zero on every axis, which counts as no hit.
    int EnterAxis = -1;
    for (int Axis = 0; Axis < 3; ++Axis)
    {
        const double From = LocalStart[Axis];
        const double Way = LocalDelta[Axis];
        const double Half = Extent[Axis];
        if (Way == 0.0)
        {
            // Parallel to the faces of this axis: the open slab between them holds the whole segment or none.
            if (From <= -Half || From >= Half)
            {
                return false;
            }
            continue;
        }
        // Way's sign picks the face met first. With Half 50, From -100 and Way 200, Near is 0.25
        // and Far is 0.75.
        const double Near = ((Way > 0.0 ? -Half : Half) - From) / Way;
        const double Far = ((Way > 0.0 ? Half : -Half) - From) / Way;
        if (Near > Enter)
        {
            Enter = Near;
            EnterAxis = Axis;
        }
        Exit = std::min(Exit, Far);
    }
    // Enter below 0 with Exit above it is a start inside; Enter at Exit or at the end only touches the box.
    if (EnterAxis < 0 || Enter < 0.0 || Enter >= std::min(Exit, 1.0))
    {
        return false;
    }
    OutHit.Time = float(Enter);
    OutHit.Normal = LocalDelta[EnterAxis] > 0.0 ? -Axes[EnterAxis] : Axes[EnterAxis];
    OutHit.ImpactPoint = Start + Delta * OutHit.Time;
    return true;
}

bool FBodyShape::IntersectSphere(const FVector& Start, const FVector& Delta, FShapeHit& OutHit) const
{
    const FVector3d From = FVector3d(Start) - FVector3d(Center);
    const FVector3d Way(Delta);
    double Time = 0.0;
    if (!EnterBall(From, Way, Size.X, Time))
    {
        return false;
    }
    OutHit.Time = float(Time);
    OutHit.Normal = (From + Way * Time).ToUnitVector();
    OutHit.ImpactPoint = Start + Delta * OutHit.Time;
    return true;
}

bool FBodyShape::IntersectCapsule(const FVector& Start, const FVector& Delta, FShapeHit& OutHit) const
{
    const FSegment3d Core = GetRoundCore();
    const FVector3d From(Start);
    const FVector3d Way(Delta);
    double Time = 0.0;
    if (!EnterCapsule(From, Way, Core, Size.X, Time))
    {
        return false;
    }
    // The nearest core point is an end of the segment on a cap and lies straight across on the
    // side, so the difference points outwards in both cases.
    const FVector3d Point = From + Way * Time;
    OutHit.Time = float(Time);
    OutHit.Normal = (Point - Core.Nearest(Point)).ToUnitVector();
    OutHit.ImpactPoint = Start + Delta * OutHit.Time;
    return true;
}
