// Sweeps of spheres and capsules against the analytic answers for each shape the engine makes, and beside
// Bullet's own convexSweepTest on a random scene.

#include "engine/physics/CollisionScene.h"
#include "engine/physics/ExactGeometry.h"
#include "engine/world/BoxComponent.h"
#include "tests/support/engine/BulletReferenceWorld.h"
#include "tests/support/engine/CaseName.h"
#include "tests/support/engine/CollisionTestScene.h"
#include "tests/support/engine/CollisionTestSolids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>

namespace
{
using enum ECollisionTestSolid;

enum class EMover
{
    // A sphere of radius 10.
    Sphere,
    // A capsule of radius 10 and half height 30, standing: its half spheres are centred 20 below and above.
    Capsule,
    // The capsule lying along Y.
    LyingCapsule,
    // The capsule tilted 45 degrees about Y: against a box it has no exact test, and the sweep is Bullet's.
    TiltedCapsule,
};
using enum EMover;

enum class EOutcome
{
    Misses,
    Hits,
    StartsInside,
};
using enum EOutcome;

FCollisionShape ShapeOf(EMover Mover)
{
    return Mover == Sphere ? FCollisionShape::MakeSphere(10.0f) : FCollisionShape::MakeCapsule(10.0f, 30.0f);
}

FQuat RotationOf(EMover Mover)
{
    switch (Mover)
    {
    case LyingCapsule:
        return FRotator(0.0f, 0.0f, 90.0f).Quaternion();
    case TiltedCapsule:
        return FRotator(45.0f, 0.0f, 0.0f).Quaternion();
    default:
        return FQuat::Identity;
    }
}

struct FSweepCase
{
    const char* Name;
    ECollisionTestSolid Solid;
    EMover Mover;
    FVector Start;
    FVector End;
    EOutcome Outcome;
    float Time;
    FVector Normal;
    FVector ImpactPoint;
};

void PrintTo(const FSweepCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// Short, for the table.
using V = FVector;

const FSweepCase SweepCases[] = {
    {"sphere onto a box face", Cube, Sphere, V(-200, 0, 0), V(200, 0, 0), Hits, 0.35f, V(-1, 0, 0),
     V(-50, 0, 0)},
    {"sphere onto a box edge", Cube, Sphere, V(-200, -56, 0), V(200, -56, 0), Hits, 0.355f,
     V(-0.8f, -0.6f, 0), V(-50, -50, 0)},
    {"sphere onto a box corner", Cube, Sphere, V(150, 150, 150), V(), Hits, 0.62817665f,
     V(0.57735027f, 0.57735027f, 0.57735027f), V(50, 50, 50)},
    {"sphere along a box face", Cube, Sphere, V(-200, -60, 0), V(200, -60, 0), Misses, 1.0f, V(), V()},
    {"sphere short of a box", Cube, Sphere, V(-200, 0, 0), V(-61, 0, 0), Misses, 1.0f, V(), V()},
    {"sphere ending on a box face", Cube, Sphere, V(-200, 0, 0), V(-60, 0, 0), Misses, 1.0f, V(), V()},
    {"sphere of no way beside a box", Cube, Sphere, V(-200, 0, 0), V(-200, 0, 0), Misses, 1.0f, V(), V()},
    {"sphere starting in a box", Cube, Sphere, V(), V(200, 0, 0), StartsInside, 0.0f, V(), V()},
    {"sphere from a box face heading in", Cube, Sphere, V(-60, 0, 0), V(), Hits, 0.0f, V(-1, 0, 0),
     V(-50, 0, 0)},
    {"sphere from a box face heading out", Cube, Sphere, V(-60, 0, 0), V(-200, 0, 0), Misses, 1.0f, V(), V()},
    {"capsule down onto a box top", Cube, Capsule, V(0, 0, 100), V(), Hits, 0.2f, V(0, 0, 1), V(0, 0, 50)},
    {"capsule down onto a box top edge", Cube, Capsule, V(55, 0, 100), V(55, 0, 0), Hits, 0.21339746f,
     V(0.5f, 0, 0.8660254f), V(50, 0, 50)},
    {"capsule side against a box face", Cube, Capsule, V(-200, 0, 0), V(200, 0, 0), Hits, 0.35f, V(-1, 0, 0),
     V(-50, 0, 0)},
    {"capsule sliding along a box top", Cube, Capsule, V(-200, 0, 80), V(200, 0, 80), Misses, 1.0f, V(), V()},
    {"capsule down onto a turned scaled mesh box", TurnedMesh, Capsule, V(0, 90, 300), V(0, 90, 0), Hits,
     0.56666667f, V(0, 0, 1), V(0, 90, 100)},
    {"sphere onto a turned scaled mesh box side", TurnedMesh, Sphere, V(0, -300, 50), V(0, 300, 50), Hits,
     0.31666667f, V(0, -1, 0), V(0, -100, 50)},
    {"sphere onto a sphere head on", Ball, Sphere, V(-200, 0, 0), V(200, 0, 0), Hits, 0.35f, V(-1, 0, 0),
     V(-50, 0, 0)},
    {"sphere onto a sphere off centre", Ball, Sphere, V(-200, 36, 0), V(200, 36, 0), Hits, 0.38f,
     V(-0.8f, 0.6f, 0), V(-40, 30, 0)},
    {"sphere grazing a sphere", Ball, Sphere, V(-200, 60, 0), V(200, 60, 0), Misses, 1.0f, V(), V()},
    {"capsule down onto a sphere", Ball, Capsule, V(0, 0, 200), V(), Hits, 0.6f, V(0, 0, 1), V(0, 0, 50)},
    {"capsule beside a standing capsule", Pill, Capsule, V(-200, 0, 0), V(200, 0, 0), Hits, 0.4f, V(-1, 0, 0),
     V(-30, 0, 0)},
    {"capsule down onto a standing capsule", Pill, Capsule, V(0, 0, 300), V(), Hits, 0.56666667f, V(0, 0, 1),
     V(0, 0, 100)},
    {"capsule from a capsule side heading in", Pill, Capsule, V(-40, 0, 0), V(), Hits, 0.0f, V(-1, 0, 0),
     V(-30, 0, 0)},
    {"lying capsule down across a lying capsule", LyingPill, LyingCapsule, V(0, 0, 200), V(), Hits, 0.8f,
     V(0, 0, 1), V(0, 0, 30)},
    {"lying capsule down past a lying capsule end", LyingPill, LyingCapsule, V(80, 0, 200), V(80, 0, 0), Hits,
     0.80635083f, V(0.25f, 0, 0.96824584f), V(77.5f, 0, 29.047375f)},
    {"tilted capsule down onto a box top", Cube, TiltedCapsule, V(0, 0, 200), V(), Hits, 0.62928932f,
     V(0, 0, 1), V(14.142136f, 0, 50)},
};

using PhysicsSweepExactness = TCollisionTestSolidCase<FSweepCase>;

TEST_P(PhysicsSweepExactness, MeetsTheAnalyticAnswer)
{
    const FSweepCase& Case = GetParam();
    // Bullet's sweep, for the tilted capsule, stops up to its allowed penetration from the surface.
    const bool bExact = Case.Mover != TiltedCapsule;
    const float Tolerance = bExact ? 1e-3f : 0.05f;
    const float NormalTolerance = bExact ? 1e-5f : 0.02f;
    FHitResult Hit;
    ASSERT_EQ(World->SweepSingleByChannel(Hit, Case.Start, Case.End, RotationOf(Case.Mover), ECC_Visibility,
                                          ShapeOf(Case.Mover)),
              Case.Outcome != Misses);
    EXPECT_EQ(Hit.bStartPenetrating, Case.Outcome == StartsInside);
    if (Case.Outcome == Misses)
    {
        EXPECT_EQ(Hit.GetComponent(), nullptr);
        EXPECT_FLOAT_EQ(Hit.Time, 1.0f);
        return;
    }
    EXPECT_EQ(Hit.GetComponent(), Solid);
    if (Case.Outcome == StartsInside)
    {
        EXPECT_EQ(Hit.Time, 0.0f);
        EXPECT_GT(Hit.PenetrationDepth, 0.0f);
        return;
    }
    const float Length = (Case.End - Case.Start).Size();
    EXPECT_NEAR(Hit.Time * Length, Case.Time * Length, Tolerance);
    EXPECT_TRUE(Hit.Location.Equals(Case.Start + (Case.End - Case.Start) * Case.Time, Tolerance))
        << Hit.Location;
    EXPECT_TRUE(Hit.ImpactPoint.Equals(Case.ImpactPoint, Tolerance)) << Hit.ImpactPoint;
    EXPECT_TRUE(Hit.ImpactNormal.Equals(Case.Normal, NormalTolerance)) << Hit.ImpactNormal;
    EXPECT_TRUE(Hit.Normal.Equals(Case.Normal, NormalTolerance)) << Hit.Normal;
}

INSTANTIATE_TEST_SUITE_P(Shapes, PhysicsSweepExactness, ::testing::ValuesIn(SweepCases),
                         [](const ::testing::TestParamInfo<FSweepCase>& Info)
                         { return MakeCaseName(Info.param.Name); });

// The gap between two solids, worked out on its own: a brute search, no faster than it needs to be, that
// shares nothing with the scene's sweeps.
class FIndependentGap
{
public:
    // A sphere or capsule: the points within Radius of the segment Center +- Axis * Half.
    struct FRound
    {
        FVector3d Center;
        FVector3d Axis;
        double Half = 0.0;
        double Radius = 0.0;
    };

    FIndependentGap(const FRound& InMover, const FVector& InDelta, const UPrimitiveComponent& InSolid)
        : Mover(InMover), Delta(InDelta), Solid(InSolid.GetCollisionShape()),
          Place(InSolid.GetCollisionShapeTransform(InSolid.GetComponentTransform()))
    {
    }

    // The distance between the surfaces with the mover at that time (below 0 when they overlap).
    double At(double Time) const
    {
        const FVector3d Center = Mover.Center + Delta * Time;
        return Least(-Mover.Half, Mover.Half,
                     [this, &Center](double S) { return PointGap(Center + Mover.Axis * S); }) -
               Mover.Radius;
    }

    // The least gap over the times from First to Last.
    double LeastOver(double First, double Last) const
    {
        return Least(First, Last, [this](double Time) { return At(Time); });
    }

private:
    // The least of a convex function over an interval, by ternary search.
    static double Least(double Low, double High, const std::function<double(double)>& Function)
    {
        for (int32 Step = 0; Step < 80 && High - Low > 1e-12; ++Step)
        {
            const double Left = Low + (High - Low) / 3.0;
            const double Right = High - (High - Low) / 3.0;
            if (Function(Left) < Function(Right))
            {
                High = Right;
            }
            else
            {
                Low = Left;
            }
        }
        return Function((Low + High) / 2.0);
    }

    // From the point to the solid's surface, outside it.
    double PointGap(const FVector3d& Point) const
    {
        const FVector3d Offset = Point - FVector3d(Place.GetLocation());
        const FQuat Rotation = Place.GetRotation();
        const FVector3d Local(Offset | FVector3d(Rotation.GetAxisX()),
                              Offset | FVector3d(Rotation.GetAxisY()),
                              Offset | FVector3d(Rotation.GetAxisZ()));
        FVector3d Outside;
        double Radius = 0.0;
        if (Solid.IsBox())
        {
            const FVector3d Extent(Solid.GetBox());
            for (int32 Axis = 0; Axis < 3; ++Axis)
            {
                Outside[Axis] = std::max(std::abs(Local[Axis]) - Extent[Axis], 0.0);
            }
        }
        else
        {
            Radius = Solid.GetCapsuleRadius();
            const double Half = Solid.IsCapsule() ? Solid.GetCapsuleHalfHeight() - Radius : 0.0;
            Outside = Local - FVector3d(0.0, 0.0, std::clamp(Local.Z, -Half, Half));
        }
        return std::sqrt(Outside.SizeSquared()) - Radius;
    }

    FRound Mover;
    FVector3d Delta;
    FCollisionShape Solid;
    FTransform Place;
};

// A random scene of boxes, spheres and capsules, half of them turned only about Z as map geometry mostly
// is, and random sweeps of spheres and capsules through it, half of them standing as characters do.
class PhysicsSweepBesideBullet : public FCollisionWorldTest
{
protected:
    static constexpr int32 SolidCount = 150;
    static constexpr float HalfSize = 1500.0f;

    void SetUp() override
    {
        FCollisionWorldTest::SetUp();
        FMath::SRand(17);
        for (int32 Index = 0; Index < SolidCount; ++Index)
        {
            Solids.Add(SpawnRandomCollisionTestSolid(*World, Index % 3, HalfSize, Index % 2 == 0));
        }
        World->GetCollisionScene().RebuildTraceTree();
    }

    struct FSweep
    {
        FCollisionShape Shape;
        FQuat Rotation;
        FVector Start;
        FVector End;
    };

    static FSweep MakeSweep(int32 Index)
    {
        FSweep Sweep;
        const float Radius = FMath::FRandRange(5.0f, 60.0f);
        Sweep.Shape = Index % 2 == 0
                          ? FCollisionShape::MakeSphere(Radius)
                          : FCollisionShape::MakeCapsule(Radius, Radius + FMath::FRandRange(0.0f, 150.0f));
        Sweep.Rotation = RandomCollisionTestRotation(Index % 4 < 2).Quaternion();
        Sweep.Start = RandomCollisionTestPoint(HalfSize * 1.2f);
        Sweep.End = FMath::RandBool() ? RandomCollisionTestPoint(HalfSize * 1.2f)
                                      : Sweep.Start + RandomCollisionTestPoint(300.0f);
        return Sweep;
    }

    // Whether the scene sweeps the shape exactly against the solid, rather than with Bullet: all but a
    // capsule turned against a box.
    static bool HasExactTest(const FSweep& Sweep, const UPrimitiveComponent& Solid)
    {
        if (!Solid.GetCollisionShape().IsBox() || Sweep.Shape.IsSphere())
        {
            return true;
        }
        const FVector Axis = Sweep.Rotation.GetAxisZ();
        const FQuat Turn = Solid.GetComponentQuat();
        const float Along =
            FMath::Max(FMath::Max(FMath::Abs(Axis | Turn.GetAxisX()), FMath::Abs(Axis | Turn.GetAxisY())),
                       FMath::Abs(Axis | Turn.GetAxisZ()));
        return Along > 1.0f - 1e-6f;
    }

    static FIndependentGap GapTo(const FSweep& Sweep, const UPrimitiveComponent& Solid)
    {
        const float Radius = Sweep.Shape.GetCapsuleRadius();
        const double Half = Sweep.Shape.IsCapsule() ? Sweep.Shape.GetCapsuleHalfHeight() - Radius : 0.0;
        return FIndependentGap({FVector3d(Sweep.Start), FVector3d(Sweep.Rotation.GetAxisZ()), Half, Radius},
                               Sweep.End - Sweep.Start, Solid);
    }

    TArray<UPrimitiveComponent*> Solids;
};

// Tolerances: across the surface, the place where a sweep stops; and the normal.
constexpr float SweepAcross = 0.05f;
constexpr float SweepNormal = 0.02f;
// The gap that counts as touching, in the independent check: for the exact sweeps, and for Bullet's (which
// stops within its allowed penetration and its convex cast's tolerance of the surface).
constexpr double Touching = 2e-3;
constexpr double BulletTouching = 0.1;

// Every hit of ours is checked on its own by the independent gap: the solid is touched then (within 0.002,
// or within 0.1 where the sweep is Bullet's) and not before. Bullet's convex sweep stops up
// to its allowed penetration (0.04) from the surface and finds normals to about a hundredth; where the two
// disagree beyond that, Bullet's is the approximate answer (it goes some way into a turned box before it
// stops, or passes through the edge of one), or the sweep only grazes a solid (the least gap along the way
// is within the tolerance of touching), which may be hit or missed. The start contacts are Bullet's contact
// test's in both, asked only where the shape may reach into a solid; touching at the start does not count.
TEST_F(PhysicsSweepBesideBullet, AgreesWithBulletButWhereBulletIsApproximate)
{
    const FBulletReferenceWorld Bullet(*World);
    FMath::SRand(9);
    int32 Agreeing = 0;
    int32 Hits = 0;
    int32 Grazing = 0;
    int32 BulletApproximate = 0;
    for (int32 Index = 0; Index < 2000; ++Index)
    {
        const FSweep Sweep = MakeSweep(Index);
        FHitResult Hit;
        World->SweepSingleByChannel(Hit, Sweep.Start, Sweep.End, Sweep.Rotation, ECC_Visibility, Sweep.Shape);
        FBulletReferenceWorld::FSweepHit BulletHit;
        const bool bBulletHit = Bullet.Sweep(Sweep.Shape, Sweep.Rotation, Sweep.Start, Sweep.End, BulletHit);
        const auto Describe = [&]
        {
            return ::testing::Message()
                   << "sweep " << Index << " from " << Sweep.Start << " to " << Sweep.End << ": ours "
                   << (Hit.GetComponent() ? *Hit.GetComponent()->GetPathName() : "none") << " at " << Hit.Time
                   << (Hit.bStartPenetrating ? " inside" : "") << " normal " << Hit.ImpactNormal
                   << ", Bullet's " << (BulletHit.Component ? *BulletHit.Component->GetPathName() : "none")
                   << " at " << BulletHit.Time << (BulletHit.StartContacts.IsEmpty() ? "" : " inside")
                   << " normal " << BulletHit.Normal;
        };
        if (!BulletHit.StartContacts.IsEmpty() || Hit.bStartPenetrating)
        {
            if (Hit.bStartPenetrating && BulletHit.StartContacts.Contains(Hit.GetComponent()))
            {
                ++Agreeing;
                continue;
            }
            // Only touching at the start, by the independent gap.
            for (const UPrimitiveComponent* Contact : BulletHit.StartContacts)
            {
                ASSERT_GT(GapTo(Sweep, *Contact).At(0.0), -Touching) << Describe();
            }
            ++Grazing;
            continue;
        }
        Hits += Hit.bBlockingHit ? 1 : 0;
        const float Length = (Sweep.End - Sweep.Start).Size();
        // Ours, on its own: the solid hit is touched then and not before.
        if (Hit.bBlockingHit)
        {
            const double Tolerance = HasExactTest(Sweep, *Hit.GetComponent()) ? Touching : BulletTouching;
            const FIndependentGap Gap = GapTo(Sweep, *Hit.GetComponent());
            ASSERT_NEAR(Gap.At(Hit.Time), 0.0, Tolerance) << Describe();
            ASSERT_GT(Gap.LeastOver(0.0, std::max(0.0, Hit.Time - Tolerance / Length)), -Tolerance)
                << Describe();
        }
        const float Across =
            FMath::Abs((Sweep.End - Sweep.Start) * (BulletHit.Time - Hit.Time) | Hit.ImpactNormal);
        if (bBulletHit == Hit.bBlockingHit && BulletHit.Component == Hit.GetComponent() &&
            (!bBulletHit || (Across < SweepAcross && BulletHit.Normal.Equals(Hit.ImpactNormal, SweepNormal))))
        {
            ++Agreeing;
            continue;
        }
        // Where Bullet hits another solid, or this one elsewhere, it does not meet it before ours, but
        // where it only grazes it.
        if (BulletHit.Component)
        {
            const FIndependentGap Gap = GapTo(Sweep, *BulletHit.Component);
            const double Until = Hit.bBlockingHit ? Hit.Time : 1.0;
            const double Least = Gap.LeastOver(0.0, Until);
            if (std::abs(Least) < SweepAcross)
            {
                ++Grazing;
                continue;
            }
            ASSERT_GT(Least, 0.0) << Describe();
        }
        ++BulletApproximate;
    }
    RecordProperty("Agreeing", Agreeing);
    RecordProperty("Hits", Hits);
    RecordProperty("Grazing", Grazing);
    RecordProperty("BulletApproximate", BulletApproximate);
    EXPECT_GT(Agreeing, 1900);
}
} // namespace
