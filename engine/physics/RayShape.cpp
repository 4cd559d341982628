#include "engine/physics/RayShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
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
    FVector3d operator*(double Scale) const { return {X * Scale, Y * Scale, Z * Scale}; }
    double operator|(const FVector3d& Other) const { return X * Other.X + Y * Other.Y + Z * Other.Z; }
    double operator[](int Axis) const { return Axis == 0 ? X : Axis == 1 ? Y : Z; }
};

// A segment in a shape's local space: its start, and the way to its end.
struct FLocalSegment
{
    FVector3d Start;
    FVector3d Delta;
};

// The unit vector along a local offset, turned back to world space.
FVector ToWorldNormal(const FVector3d& Local, const FVector (&Axes)[3])
{
    const FVector3d World =
        FVector3d(Axes[0]) * Local.X + FVector3d(Axes[1]) * Local.Y + FVector3d(Axes[2]) * Local.Z;
    const double Length = std::sqrt(World | World);
    return FVector(float(World.X / Length), float(World.Y / Length), float(World.Z / Length));
}

// Where a segment from Start along Delta passes into the sphere of that radius round the origin: false
// when it starts inside, only touches it or passes it by.
bool EnterSphere(const FVector3d& Start, const FVector3d& Delta, double Radius, double& OutTime)
{
    const double Outside = (Start | Start) - Radius * Radius;
    const double Approach = Start | Delta;
    if (Outside < 0.0 || Approach >= 0.0)
    {
        return false;
    }
    const double Discriminant = Approach * Approach - (Delta | Delta) * Outside;
    if (Discriminant <= 0.0)
    {
        return false;
    }
    // The nearer root, in the form that does not lose precision when the start is close to the surface.
    OutTime = Outside / (std::sqrt(Discriminant) - Approach);
    return OutTime < 1.0;
}
} // namespace

FRayShape::FRayShape(const FCollisionShape& Shape, const FTransform& ShapeTransform)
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
        Size = FVector(Shape.GetCapsuleRadius(), 0.0f,
                       FMath::Max(0.0f, Shape.GetCapsuleHalfHeight() - Shape.GetCapsuleRadius()));
        break;
    case ECollisionShape::Line:
        break;
    }
}

FBox FRayShape::GetBounds() const
{
    FVector Extent;
    switch (Type)
    {
    case ECollisionShape::Box:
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

bool FRayShape::Intersect(const FVector& Start, const FVector& Delta, FRayShapeHit& OutHit) const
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

namespace
{
FLocalSegment ToLocal(const FVector& Start, const FVector& Delta, const FVector& Center,
                      const FVector (&Axes)[3])
{
    const FVector3d Offset = FVector3d(Start) - FVector3d(Center);
    const FVector3d Way(Delta);
    FLocalSegment Local;
    Local.Start = {Offset | FVector3d(Axes[0]), Offset | FVector3d(Axes[1]), Offset | FVector3d(Axes[2])};
    Local.Delta = {Way | FVector3d(Axes[0]), Way | FVector3d(Axes[1]), Way | FVector3d(Axes[2])};
    return Local;
}
} // namespace

bool FRayShape::IntersectBox(const FVector& Start, const FVector& Delta, FRayShapeHit& OutHit) const
{
    const FLocalSegment Local = ToLocal(Start, Delta, Center, Axes);
    const FVector3d Extent(Size);
    double Enter = -std::numeric_limits<double>::infinity();
    double Exit = std::numeric_limits<double>::infinity();
    int EnterAxis = -1;
    for (int Axis = 0; Axis < 3; ++Axis)
    {
        const double From = Local.Start[Axis];
        const double Way = Local.Delta[Axis];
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
    OutHit.Normal = Local.Delta[EnterAxis] > 0.0 ? -Axes[EnterAxis] : Axes[EnterAxis];
    return true;
}

bool FRayShape::IntersectSphere(const FVector& Start, const FVector& Delta, FRayShapeHit& OutHit) const
{
    const FVector3d From = FVector3d(Start) - FVector3d(Center);
    const FVector3d Way(Delta);
    double Time = 0.0;
    if (!EnterSphere(From, Way, Size.X, Time))
    {
        return false;
    }
    OutHit.Time = float(Time);
    const FVector3d Normal = From + Way * Time;
    const double Length = std::sqrt(Normal | Normal);
    OutHit.Normal = FVector(float(Normal.X / Length), float(Normal.Y / Length), float(Normal.Z / Length));
    return true;
}

bool FRayShape::IntersectCapsule(const FVector& Start, const FVector& Delta, FRayShapeHit& OutHit) const
{
    const FLocalSegment Local = ToLocal(Start, Delta, Center, Axes);
    const double Radius = Size.X;
    const double HalfSegment = Size.Z;
    const auto OffsetFromAxis = [HalfSegment](const FVector3d& Point)
    { return Point - FVector3d(0.0, 0.0, std::clamp(Point.Z, -HalfSegment, HalfSegment)); };
    const FVector3d StartOffset = OffsetFromAxis(Local.Start);
    if ((StartOffset | StartOffset) < Radius * Radius)
    {
        return false;
    }
    // The capsule is the union of its cylinder and its two end spheres: it is entered where the first of
    // them is. The cylinder's flat ends lie inside the spheres, so only its side counts.
    double Time = std::numeric_limits<double>::infinity();
    const FVector3d FlatStart(Local.Start.X, Local.Start.Y, 0.0);
    const FVector3d FlatDelta(Local.Delta.X, Local.Delta.Y, 0.0);
    double SideTime = 0.0;
    if (EnterSphere(FlatStart, FlatDelta, Radius, SideTime) &&
        std::abs(Local.Start.Z + Local.Delta.Z * SideTime) <= HalfSegment)
    {
        Time = SideTime;
    }
    for (const double EndZ : {-HalfSegment, HalfSegment})
    {
        double EndTime = 0.0;
        if (EnterSphere(Local.Start - FVector3d(0.0, 0.0, EndZ), Local.Delta, Radius, EndTime))
        {
            Time = std::min(Time, EndTime);
        }
    }
    if (Time >= 1.0)
    {
        return false;
    }
    OutHit.Time = float(Time);
    OutHit.Normal = ToWorldNormal(OffsetFromAxis(Local.Start + Local.Delta * Time), Axes);
    return true;
}
