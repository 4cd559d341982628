/*
 * Checks FTransform, which holds a rotation, a translation and a scale. A point is scaled, rotated
 * and then moved, and the inverse functions undo those steps in reverse. Products read from left
 * to right, so child * parent takes a point from child space through the parent. The later tests
 * build on this order to check chaining, relative transforms and inverses.
 */
#include "engine/core/Transform.h"
#include "engine/core/String.h"

#include "tests/engine/core/CoreTestHelpers.h"

#include <gtest/gtest.h>

namespace
{
// Constants shared by the mapping, product and relative tests. The round numbers let results be
// worked out by hand.
const FTransform GParent(FRotator(0, 90, 0), FVector(100, 0, 0), FVector(2));
// The scale is left out and counts as one, so the product with GParent has a scale of 2.
const FTransform GChild(FRotator(0, 0, 0), FVector(10, 0, 0));
} // namespace

TEST(CoreTransform, DefaultsToIdentity)
{
    const FTransform transform;
    EXPECT_TRUE(transform.Equals(FTransform::Identity));
    EXPECT_EQ(transform.GetScale3D(), FVector::OneVector);
    EXPECT_EQ(transform.GetLocation(), FVector::ZeroVector);
    EXPECT_EQ(transform.GetRotation(), FQuat::Identity);
    EXPECT_EQ(FTransform(FVector(1, 2, 3)).GetTranslation(), FVector(1, 2, 3));
}

TEST(CoreTransform, TransformsScaleThenRotationThenTranslation)
{
    const FVector p(1, 0, 0);
    // (1, 0, 0) is scaled to (2, 0, 0), yawed to (0, 2, 0) and moved to (100, 2, 0). Without scale
    // the middle step gives (0, 1, 0). The vector versions below leave out the move, as directions
    // have no position.
    EXPECT_TRUE(NearlyEquals(GParent.TransformPosition(p), FVector(100, 2, 0)));
    EXPECT_TRUE(NearlyEquals(GParent.TransformPositionNoScale(p), FVector(100, 1, 0)));
    EXPECT_TRUE(NearlyEquals(GParent.TransformVector(p), FVector(0, 2, 0)));
    EXPECT_TRUE(NearlyEquals(GParent.TransformVectorNoScale(p), FVector(0, 1, 0)));
}

TEST(CoreTransform, InverseFunctionsUndoTheForwardOnes)
{
    // Three different scales and a rotation on each axis make an inverse with its steps in the
    // wrong order fail.
    const FTransform transform(FRotator(30, -45, 60), FVector(5, -7, 9), FVector(2, 3, 0.5f));
    const FVector p(3, 1, -2);
    EXPECT_TRUE(NearlyEquals(transform.InverseTransformPosition(transform.TransformPosition(p)), p));
    EXPECT_TRUE(NearlyEquals(transform.InverseTransformVector(transform.TransformVector(p)), p));
    EXPECT_TRUE(
        NearlyEquals(transform.InverseTransformPositionNoScale(transform.TransformPositionNoScale(p)), p));
    EXPECT_TRUE(
        NearlyEquals(transform.InverseTransformVectorNoScale(transform.TransformVectorNoScale(p)), p));
    const FQuat q = FRotator(10, 20, 30).Quaternion();
    EXPECT_TRUE(NearlyEquals(transform.InverseTransformRotation(transform.TransformRotation(q)), q));
}

TEST(CoreTransform, ZeroScaleInvertsToZeroInsteadOfInfinity)
{
    // Undoing the Y scale would divide by zero. The reciprocal is expected to be 0 instead, so the
    // Y value is dropped and the result stays finite.
    const FTransform flat(FQuat::Identity, FVector::ZeroVector, FVector(1, 0, 1));
    EXPECT_EQ(flat.InverseTransformPosition(FVector(1, 1, 1)), FVector(1, 0, 1));
}

TEST(CoreTransform, ProductAppliesTheLeftOperandFirst)
{
    const FTransform childWorld = GChild * GParent;
    const FVector p(1, 2, 3);
    EXPECT_TRUE(NearlyEquals(childWorld.TransformPosition(p),
                             GParent.TransformPosition(GChild.TransformPosition(p))));
    // The child offset (10, 0, 0) doubles to (20, 0, 0), turns to (0, 20, 0) and is then moved by
    // (100, 0, 0).
    EXPECT_TRUE(NearlyEquals(childWorld.GetLocation(), FVector(100, 20, 0)));
    EXPECT_TRUE(NearlyEquals(childWorld.Rotator(), FRotator(0, 90, 0)));
    EXPECT_TRUE(NearlyEquals(childWorld.GetScale3D(), FVector(2)));
}

TEST(CoreTransform, CompositionChainsLikeNestedTransforms)
{
    // The scales are uniform on purpose of the maths: a stretch by different amounts followed by a
    // rotation cannot be stored as one scale vector, and grouping would then change the result.
    const FTransform a(FRotator(10, 20, 30), FVector(1, 2, 3), FVector(1.5f));
    const FTransform b(FRotator(-40, 50, 0), FVector(-4, 0, 6), FVector(0.5f));
    const FTransform c(FRotator(0, 0, 90), FVector(0, 7, 0), FVector(2));
    const FVector p(3, -2, 1);
    EXPECT_TRUE(NearlyEquals((a * b) * c, a * (b * c)));
    EXPECT_TRUE(NearlyEquals((a * b * c).TransformPosition(p),
                             c.TransformPosition(b.TransformPosition(a.TransformPosition(p))), 1e-3f));
}

TEST(CoreTransform, NonUniformParentScaleMultipliesComponentwise)
{
    // The platform keeps scale as a vector instead of a full matrix, so a rotated child under a
    // non-uniformly scaled parent gets the parent's scale on its own axes.
    const FTransform parent(FQuat::Identity, FVector::ZeroVector, FVector(2, 1, 1));
    // The child's X axis points along the parent's Y, where the parent scale is 1, yet the factor
    // 2 still lands on the child's own X. Its offset grows from 10 to 20.
    const FTransform child(FRotator(0, 90, 0), FVector(10, 0, 0));
    const FTransform world = child * parent;
    EXPECT_TRUE(NearlyEquals(world.GetScale3D(), FVector(2, 1, 1)));
    EXPECT_TRUE(NearlyEquals(world.GetLocation(), FVector(20, 0, 0)));
    EXPECT_TRUE(NearlyEquals(world.Rotator(), FRotator(0, 90, 0)));
}

TEST(CoreTransform, RelativeTransformRecomposesToTheOriginal)
{
    const FTransform world(FRotator(15, 100, -20), FVector(30, -40, 50), FVector(3));
    const FTransform parents[] = {GParent, FTransform::Identity,
                                  FTransform(FRotator(-60, 10, 45), FVector(1, 1, 1), FVector(0.5f))};
    for (const FTransform& parent : parents)
    {
        // The relative transform is the left operand that gives world back when multiplied by the
        // parent. Against GParent its scale is 3 / 2 = 1.5.
        const FTransform relative = world.GetRelativeTransform(parent);
        EXPECT_TRUE(NearlyEquals(relative * parent, world, 1e-3f)) << "parent " << parent;
    }
    // This goes the other way: a known child is composed with the parent and has to be recovered.
    EXPECT_TRUE(NearlyEquals((GChild * GParent).GetRelativeTransform(GParent), GChild));
}

TEST(CoreTransform, InverseCancelsOnBothSides)
{
    // The scale is uniform because the inverse of a rotated, unevenly scaled transform does not
    // fit in one rotation, translation and scale.
    const FTransform transform(FRotator(20, -130, 70), FVector(8, 9, -10), FVector(4));
    EXPECT_TRUE(NearlyEquals(transform * transform.Inverse(), FTransform::Identity));
    EXPECT_TRUE(NearlyEquals(transform.Inverse() * transform, FTransform::Identity));
    const FVector p(1, 2, 3);
    // Building the inverse and then applying it has to agree with the direct inverse call.
    EXPECT_TRUE(
        NearlyEquals(transform.Inverse().TransformPosition(p), transform.InverseTransformPosition(p)));
}

TEST(CoreTransform, UnitAxesIgnoreScale)
{
    const FTransform transform(FRotator(0, 90, 0), FVector(5, 5, 5), FVector(3));
    struct FCase
    {
        EAxis::Type Axis;
        FVector Expected;
    };
    // Yaw 90 takes X to +Y and Y to -X. EAxis::None names no direction and gives the zero vector,
    // with or without scale.
    const FCase cases[] = {{EAxis::X, FVector(0, 1, 0)},
                           {EAxis::Y, FVector(-1, 0, 0)},
                           {EAxis::Z, FVector(0, 0, 1)},
                           {EAxis::None, FVector::ZeroVector}};
    for (const FCase& c : cases)
    {
        EXPECT_TRUE(NearlyEquals(transform.GetUnitAxis(c.Axis), c.Expected)) << c.Axis;
        EXPECT_TRUE(NearlyEquals(transform.GetScaledAxis(c.Axis), c.Expected * 3.0f)) << c.Axis;
    }
}

TEST(CoreTransform, SettersAndText)
{
    FTransform transform;
    transform.SetLocation(FVector(1, 2, 3));
    transform.AddToTranslation(FVector(1, 0, 0));
    transform.SetRotation(FRotator(0, 90, 0).Quaternion());
    transform.SetScale3D(FVector(2));
    // (1, 2, 3) plus (1, 0, 0). Setting rotation and scale afterwards does not touch the
    // translation.
    EXPECT_EQ(transform.GetTranslation(), FVector(2, 2, 3));
    EXPECT_TRUE(NearlyEquals(transform.Rotator(), FRotator(0, 90, 0)));
    // The parts are location, rotation and scale, split by bars, with three decimals for vectors
    // and six for angles.
    EXPECT_TRUE(FTransform::Identity.ToString().Equals(
        "X=0.000 Y=0.000 Z=0.000|P=0.000000 Y=0.000000 R=0.000000|X=1.000 Y=1.000 Z=1.000"));
}
