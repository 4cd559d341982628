#include "engine/physics/ShapeSweep.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// How far a capsule's segment may stray from a box's axis, at its ends, for the box's exact test.
constexpr double AlignmentTolerance = 1e-3;

constexpr double Never = std::numeric_limits<double>::infinity();

// Where a ball of that radius moved from Start along Delta first touches the box of those half extents
// round the origin, outside it at the start: the ray of its centre against the box grown by the radius,
// whose edges and corners are round. False when it does not by the end of the way.
bool EnterRoundedBox(const FVector3d& Start, const FVector3d& Delta, const FVector3d& Extent, double Radius,
                     double& OutTime)
{
    double Enter = -Never;
    double Exit = Never;
    for (int Axis = 0; Axis < 3; ++Axis)
    {
        const double From = Start[Axis];
        const double Way = Delta[Axis];
        const double Half = Extent[Axis] + Radius;
        if (Way == 0.0)
        {
            if (From <= -Half || From >= Half)
            {
                return false;
            }
            continue;
        }
        Enter = std::max(Enter, ((Way > 0.0 ? -Half : Half) - From) / Way);
        Exit = std::min(Exit, ((Way > 0.0 ? Half : -Half) - From) / Way);
    }
    if (Enter >= std::min(Exit, 1.0) || Exit <= 0.0)
    {
        return false;
    }
    // Where the ray is in the grown box first: beside a face it has reached the rounded box; beside an edge
    // or a corner it reaches it where it enters the round of an edge there, if it does.
    const FVector3d Point = Start + Delta * std::max(Enter, 0.0);
    int Side[3];
    int Outside = 0;
    for (int Axis = 0; Axis < 3; ++Axis)
    {
        Side[Axis] = Point[Axis] > Extent[Axis] ? 1 : Point[Axis] < -Extent[Axis] ? -1 : 0;
        Outside += Side[Axis] != 0 ? 1 : 0;
    }
    if (Outside <= 1)
    {
        // A start inside the grown box beside a face is one inside the rounded box: not a way into it.
        OutTime = Enter;
        return Enter >= 0.0;
    }
    double Time = Never;
    for (int Along = 0; Along < 3; ++Along)
    {
        // Beside an edge, that edge; beside a corner, the three edges that meet there.
        if (Outside == 2 && Side[Along] != 0)
        {
            continue;
        }
        FSegment3d Edge;
        for (int Axis = 0; Axis < 3; ++Axis)
        {
            Edge.Center[Axis] = Axis == Along ? 0.0 : Side[Axis] * Extent[Axis];
            Edge.Axis[Axis] = Axis == Along ? 1.0 : 0.0;
        }
        Edge.Half = Extent[Along];
        double EdgeTime = 0.0;
        if (EnterCapsule(Start, Delta, Edge, Radius, EdgeTime))
        {
            Time = std::min(Time, EdgeTime);
        }
    }
    OutTime = Time;
    return Time < Never;
}

// The point of the box of those half extents round the origin nearest to the point.
FVector3d NearestInBox(const FVector3d& Point, const FVector3d& Extent)
{
    return {std::clamp(Point.X, -Extent.X, Extent.X), std::clamp(Point.Y, -Extent.Y, Extent.Y),
            std::clamp(Point.Z, -Extent.Z, Extent.Z)};
}

// A box body in its own space, with the moving shape's core in it. A capsule along one of the box's axes
// touches the box where its centre's ball touches the box lengthened along that axis by the capsule's
// segment; a capsule turned otherwise has no exact test against the box.
class FBoxView
{
public:
    FBoxView(const FBodyShape& Body, const FSegment3d& Core, const FVector3d& Delta)
        : BodyCenter(Body.GetCenter()), BoxExtent(Body.GetSize()), Extent(BoxExtent)
    {
        for (int Axis = 0; Axis < 3; ++Axis)
        {
            Axes[Axis] = FVector3d(Body.GetAxis(Axis));
        }
        Start = ToLocal(Core.Center - BodyCenter);
        Way = ToLocal(Delta);
        if (Core.Half == 0.0)
        {
            return;
        }
        const FVector3d CoreAxis = ToLocal(Core.Axis);
        const FVector3d Abs(std::abs(CoreAxis.X), std::abs(CoreAxis.Y), std::abs(CoreAxis.Z));
        Along = Abs.X >= Abs.Y && Abs.X >= Abs.Z ? 0 : Abs.Y >= Abs.Z ? 1 : 2;
        const double Stray = std::sqrt(CoreAxis[(Along + 1) % 3] * CoreAxis[(Along + 1) % 3] +
                                       CoreAxis[(Along + 2) % 3] * CoreAxis[(Along + 2) % 3]);
        bExact = Stray * Core.Half <= AlignmentTolerance;
        Extent[Along] += Core.Half;
    }

    bool IsExact() const { return bExact; }
    const FVector3d& GetStart() const { return Start; }
    const FVector3d& GetWay() const { return Way; }
    const FVector3d& GetExtent() const { return Extent; }

    // From the box's point nearest to the core at the centre's local place to the core's point nearest to
    // the box, and the box's point, in world space.
    void Contact(const FVector3d& Centre, FVector3d& OutGap, FVector3d& OutBodyPoint) const
    {
        FVector3d Nearest = NearestInBox(Centre, Extent);
        OutGap = ToWorld(Centre - Nearest);
        if (Along >= 0)
        {
            Nearest[Along] = std::clamp(Nearest[Along], -BoxExtent[Along], BoxExtent[Along]);
        }
        OutBodyPoint = BodyCenter + ToWorld(Nearest);
    }

private:
    FVector3d ToLocal(const FVector3d& Vector) const
    {
        return {Vector | Axes[0], Vector | Axes[1], Vector | Axes[2]};
    }
    FVector3d ToWorld(const FVector3d& Local) const
    {
        return Axes[0] * Local.X + Axes[1] * Local.Y + Axes[2] * Local.Z;
    }

    FVector3d Axes[3];
    FVector3d BodyCenter;
    FVector3d BoxExtent;
    // The box lengthened by the capsule's segment.
    FVector3d Extent;
    FVector3d Start;
    FVector3d Way;
    int Along = -1;
    bool bExact = true;
};

// A sphere or capsule body: the points within its radius of its core.
class FRoundView
{
public:
    explicit FRoundView(const FBodyShape& Body) : Other(Body.GetRoundCore()), OtherRadius(Body.GetSize().X) {}

    const FSegment3d& GetCore() const { return Other; }
    double GetRadius() const { return OtherRadius; }

    // From the body's core to the nearest point of the moving core there, and the body's surface point on
    // the way.
    FVector3d Gap(const FSegment3d& Moved, FVector3d& OutBodyPoint) const
    {
        double S = 0.0;
        double U = 0.0;
        NearestOfSegments(Moved, Other, S, U);
        const FVector3d Way = Moved.At(S) - Other.At(U);
        const double Length = std::sqrt(Way.SizeSquared());
        OutBodyPoint = Length > 0.0 ? Other.At(U) + Way * (OtherRadius / Length) : Other.At(U);
        return Way;
    }

private:
    FSegment3d Other;
    double OtherRadius;
};
} // namespace

bool FShapeSweep::HasExactTests(const FBodyShape& Shape)
{
    return Shape.GetType() == ECollisionShape::Sphere || Shape.GetType() == ECollisionShape::Capsule;
}

FShapeSweep::FShapeSweep(const FBodyShape& Shape, const FVector& InDelta)
    : Core(Shape.GetRoundCore()), Radius(Shape.GetSize().X), Delta(InDelta),
      Extent(Shape.GetBounds().GetExtent())
{
}

FShapeSweep::EResult FShapeSweep::Test(const FBodyShape& Body, FShapeHit& OutHit) const
{
    switch (Body.GetType())
    {
    case ECollisionShape::Box:
        return TestBox(Body, OutHit);
    case ECollisionShape::Sphere:
    case ECollisionShape::Capsule:
        return TestRound(Body, OutHit);
    case ECollisionShape::Line:
        break;
    }
    return EResult::Miss;
}

FShapeSweep::EResult FShapeSweep::TestStart(const FBodyShape& Body) const
{
    FVector3d Gap;
    FVector3d BodyPoint;
    double Reach = Radius;
    switch (Body.GetType())
    {
    case ECollisionShape::Box:
    {
        const FBoxView View(Body, Core, Delta);
        if (!View.IsExact())
        {
            return EResult::NoExactTest;
        }
        View.Contact(View.GetStart(), Gap, BodyPoint);
        break;
    }
    case ECollisionShape::Sphere:
    case ECollisionShape::Capsule:
    {
        const FRoundView View(Body);
        Gap = View.Gap(Core, BodyPoint);
        Reach += View.GetRadius();
        break;
    }
    case ECollisionShape::Line:
        return EResult::Miss;
    }
    return Gap.SizeSquared() < Reach * Reach ? EResult::Hit : EResult::Miss;
}

FShapeSweep::EResult FShapeSweep::StartInside(const FVector3d& Gap, const FVector3d& BodyPoint,
                                              FShapeHit& OutHit) const
{
    if (Gap.SizeSquared() == 0.0 || (Delta | Gap) >= 0.0)
    {
        return EResult::Miss;
    }
    OutHit.Time = 0.0f;
    OutHit.Normal = Gap.ToUnitVector();
    OutHit.ImpactPoint = BodyPoint.ToVector();
    return EResult::Hit;
}

bool FShapeSweep::ReachSegment(const FSegment3d& Other, double Reach, double& OutTime) const
{
    // The core at S, moved by Time * Delta, is within Reach of the other's point at U when the other's
    // centre moved back by Time * Delta is within Reach of the core's centre + S * Axis - U * Other.Axis:
    // a point entering the parallelogram of those points, grown by Reach. That is its two faces, offset
    // by Reach, or the rounds of its four edges.
    const FVector3d Back = -Delta;
    if (Other.Half == 0.0)
    {
        return EnterCapsule(Other.Center, Back, Core, Reach, OutTime);
    }
    if (Core.Half == 0.0)
    {
        return EnterCapsule(Core.Center, Delta, Other, Reach, OutTime);
    }
    double Time = Never;
    const FSegment3d Edges[4] = {{Core.Center + Other.Axis * Other.Half, Core.Axis, Core.Half},
                                 {Core.Center - Other.Axis * Other.Half, Core.Axis, Core.Half},
                                 {Core.Center + Core.Axis * Core.Half, Other.Axis, Other.Half},
                                 {Core.Center - Core.Axis * Core.Half, Other.Axis, Other.Half}};
    for (const FSegment3d& Edge : Edges)
    {
        double EdgeTime = 0.0;
        if (EnterCapsule(Other.Center, Back, Edge, Reach, EdgeTime))
        {
            Time = std::min(Time, EdgeTime);
        }
    }
    const FVector3d Normal = Core.Axis ^ Other.Axis;
    const double NormalSize = std::sqrt(Normal.SizeSquared());
    // Segments all but parallel make a parallelogram so thin that the rounds of its edges cover its faces.
    if (NormalSize > 1e-6)
    {
        const FVector3d Unit = Normal * (1.0 / NormalSize);
        const FVector3d From = Other.Center - Core.Center;
        const double Height = From | Unit;
        const double Approach = Back | Unit;
        if (std::abs(Height) >= Reach && Height * Approach < 0.0)
        {
            const double FaceTime = (std::abs(Height) - Reach) / std::abs(Approach);
            const FVector3d OnFace = From + Back * FaceTime;
            const double Cosine = Core.Axis | Other.Axis;
            const double AlongCore = OnFace | Core.Axis;
            const double AlongOther = OnFace | Other.Axis;
            const double Sine2 = 1.0 - Cosine * Cosine;
            const double S = (AlongCore - AlongOther * Cosine) / Sine2;
            const double U = (AlongOther - AlongCore * Cosine) / Sine2;
            if (std::abs(S) <= Core.Half && std::abs(U) <= Other.Half)
            {
                Time = std::min(Time, FaceTime);
            }
        }
    }
    OutTime = Time;
    return Time < 1.0;
}

FShapeSweep::EResult FShapeSweep::TestRound(const FBodyShape& Body, FShapeHit& OutHit) const
{
    const FRoundView View(Body);
    const double Reach = Radius + View.GetRadius();
    FVector3d BodyPoint;
    const FVector3d StartGap = View.Gap(Core, BodyPoint);
    if (StartGap.SizeSquared() < Reach * Reach)
    {
        return StartInside(StartGap, BodyPoint, OutHit);
    }
    double Time = 0.0;
    if (!ReachSegment(View.GetCore(), Reach, Time))
    {
        return EResult::Miss;
    }
    FSegment3d Moved = Core;
    Moved.Center = Core.Center + Delta * Time;
    OutHit.Time = float(Time);
    OutHit.Normal = View.Gap(Moved, BodyPoint).ToUnitVector();
    OutHit.ImpactPoint = BodyPoint.ToVector();
    return EResult::Hit;
}

FShapeSweep::EResult FShapeSweep::TestBox(const FBodyShape& Body, FShapeHit& OutHit) const
{
    const FBoxView View(Body, Core, Delta);
    if (!View.IsExact())
    {
        return EResult::NoExactTest;
    }
    FVector3d Gap;
    FVector3d BodyPoint;
    View.Contact(View.GetStart(), Gap, BodyPoint);
    if (Gap.SizeSquared() < Radius * Radius)
    {
        return StartInside(Gap, BodyPoint, OutHit);
    }
    double Time = 0.0;
    if (!EnterRoundedBox(View.GetStart(), View.GetWay(), View.GetExtent(), Radius, Time))
    {
        return EResult::Miss;
    }
    View.Contact(View.GetStart() + View.GetWay() * Time, Gap, BodyPoint);
    OutHit.Time = float(Time);
    OutHit.Normal = Gap.ToUnitVector();
    OutHit.ImpactPoint = BodyPoint.ToVector();
    return EResult::Hit;
}
