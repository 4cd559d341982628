#include "engine/physics/ExactGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

FVector FVector3d::ToUnitVector() const
{
    const double Length = std::sqrt(SizeSquared());
    return FVector(float(X / Length), float(Y / Length), float(Z / Length));
}

FVector3d FSegment3d::Nearest(const FVector3d& Point) const
{
    return At(std::clamp((Point - Center) | Axis, -Half, Half));
}

bool EnterBall(const FVector3d& Start, const FVector3d& Delta, double Radius, double& OutTime)
{
    const double Outside = Start.SizeSquared() - Radius * Radius;
    const double Approach = Start | Delta;
    if (Outside < 0.0 || Approach >= 0.0)
    {
        return false;
    }
    const double Discriminant = Approach * Approach - Delta.SizeSquared() * Outside;
    if (Discriminant <= 0.0)
    {
        return false;
    }
    // The nearer root, in the form that does not lose precision when the start is close to the surface.
    OutTime = Outside / (std::sqrt(Discriminant) - Approach);
    return OutTime < 1.0;
}

bool EnterCapsule(const FVector3d& Start, const FVector3d& Delta, const FSegment3d& Segment, double Radius,
                  double& OutTime)
{
    const FVector3d From = Start - Segment.Center;
    if ((Start - Segment.Nearest(Start)).SizeSquared() < Radius * Radius)
    {
        return false;
    }
    // The capsule is the union of its cylinder and its two end balls: it is entered where the first of them
    // is. The cylinder's flat ends lie inside the balls, so only its side counts.
    const double FromAlong = From | Segment.Axis;
    const double WayAlong = Delta | Segment.Axis;
    double Time = std::numeric_limits<double>::infinity();
    double SideTime = 0.0;
    if (EnterBall(From - Segment.Axis * FromAlong, Delta - Segment.Axis * WayAlong, Radius, SideTime) &&
        std::abs(FromAlong + WayAlong * SideTime) <= Segment.Half)
    {
        Time = SideTime;
    }
    for (const double End : {-Segment.Half, Segment.Half})
    {
        double EndTime = 0.0;
        if (EnterBall(From - Segment.Axis * End, Delta, Radius, EndTime))
        {
            Time = std::min(Time, EndTime);
        }
    }
    if (Time >= 1.0)
    {
        return false;
    }
    OutTime = Time;
    return true;
}

void NearestOfSegments(const FSegment3d& First, const FSegment3d& Second, double& OutS, double& OutU)
{
    // The squared distance |Offset + S * First.Axis - U * Second.Axis|^2 is least where both partial
    // derivatives vanish; clamped to the segments, one clamp and a second look along the first segment.
    const FVector3d Offset = First.Center - Second.Center;
    const double Cosine = First.Axis | Second.Axis;
    const double AlongFirst = First.Axis | Offset;
    const double AlongSecond = Second.Axis | Offset;
    const double Denominator = 1.0 - Cosine * Cosine;
    // Parallel segments: any pair at the least distance will do; the first's centre is as good as any.
    double S = Denominator > 1e-12
                   ? std::clamp((Cosine * AlongSecond - AlongFirst) / Denominator, -First.Half, First.Half)
                   : 0.0;
    double U = AlongSecond + S * Cosine;
    if (U < -Second.Half || U > Second.Half)
    {
        U = std::clamp(U, -Second.Half, Second.Half);
        S = std::clamp(U * Cosine - AlongFirst, -First.Half, First.Half);
    }
    OutS = S;
    OutU = U;
}
