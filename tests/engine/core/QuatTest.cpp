/*
 * Checks FQuat: building it from an axis and angle or from an FRotator, turning vectors,
 * combining, inverting and blending rotations, and converting back. Most results go through
 * NearlyEquals, because float rounding rules out exact comparison. FQuat's Equals takes a
 * quaternion and its negation for the same rotation, so a check through it does not show which of
 * the two came out, while == tells them apart.
 */
#include "engine/core/Quat.h"
#include "engine/core/Rotator.h"
#include "engine/core/String.h"

#include "tests/engine/core/CoreTestHelpers.h"

#include <gtest/gtest.h>

namespace
{
// Takes degrees, as FRotator does, while the constructor used here wants radians. The result is a
// pure yaw.
FQuat AboutZ(float degrees)
{
    return FQuat(FVector::UpVector, FMath::DegreesToRadians(degrees));
}
} // namespace

TEST(CoreQuat, AxisAngleTurnsCounterClockwiseLookingDownTheAxis)
{
    // A quarter turn about up takes X to Y, and the one about forward in the next check takes Y to
    // Z. A flipped sign would give the opposite vector.
    EXPECT_TRUE(NearlyEquals(AboutZ(90).RotateVector(FVector::ForwardVector), FVector::RightVector));
    EXPECT_TRUE(NearlyEquals(FQuat(FVector::ForwardVector, HALF_PI).RotateVector(FVector::RightVector),
                             FVector::UpVector));
    EXPECT_TRUE(NearlyEquals(AboutZ(90), FRotator(0, 90, 0).Quaternion()));
    EXPECT_TRUE(NearlyEquals(FQuat::Identity.RotateVector(FVector(1, 2, 3)), FVector(1, 2, 3)));
}

TEST(CoreQuat, ProductAppliesTheRightOperandFirst)
{
    const FQuat a = FRotator(10, 40, -30).Quaternion();
    const FQuat b = FRotator(-60, 15, 80).Quaternion();
    const FVector v(3, -1, 2);
    // In a * b the vector is turned by b first and then by a, so swapping the operands changes the
    // result.
    EXPECT_TRUE(NearlyEquals((a * b).RotateVector(v), a.RotateVector(b.RotateVector(v))));
    EXPECT_FALSE((a * b).Equals(b * a)) << "the test needs rotations that do not commute";
    FQuat c = a;
    c *= b;
    EXPECT_TRUE(NearlyEquals(c, a * b));
}

TEST(CoreQuat, InverseAndUnrotateUndoTheRotation)
{
    const FQuat q = FRotator(25, -70, 110).Quaternion();
    const FVector v(-2, 5, 7);
    EXPECT_TRUE(NearlyEquals(q.UnrotateVector(q.RotateVector(v)), v));
    EXPECT_TRUE(NearlyEquals(q.Inverse().RotateVector(q.RotateVector(v)), v));
    EXPECT_TRUE(NearlyEquals(q * q.Inverse(), FQuat::Identity));
}

TEST(CoreQuat, EqualsTreatsNegatedQuaternionAsTheSameRotation)
{
    const FQuat q = FRotator(20, 30, 40).Quaternion();
    // Rotating uses the quaternion twice, once as its inverse, so a sign on all four components
    // cancels out.
    const FQuat negated = q * -1.0f;
    EXPECT_TRUE(q.Equals(negated));
    EXPECT_FALSE(q == negated);
    EXPECT_TRUE(NearlyEquals(negated.RotateVector(FVector(1, 2, 3)), q.RotateVector(FVector(1, 2, 3))));
    // One degree of roll must be enough to exceed the default tolerance, or Equals would be too
    // lax for the other tests.
    EXPECT_FALSE(q.Equals(FRotator(20, 30, 41).Quaternion()));
}

TEST(CoreQuat, NormalizationAndSize)
{
    // The length is the root of 9 + 16, which is 5, so normalizing gives 3 / 5 = 0.6 and 4 / 5 =
    // 0.8.
    FQuat q(0, 0, 3, 4);
    EXPECT_FLOAT_EQ(q.Size(), 5.0f);
    EXPECT_FALSE(q.IsNormalized());
    q.Normalize();
    EXPECT_TRUE(q.IsNormalized());
    EXPECT_TRUE(NearlyEquals(q, FQuat(0, 0, 0.6f, 0.8f)));
    // A zero quaternion has no length to divide by, so it yields the identity instead.
    EXPECT_EQ(FQuat(0, 0, 0, 0).GetNormalized(), FQuat::Identity);
}

TEST(CoreQuat, AxesAreTheRotatedBasis)
{
    const FQuat q = FRotator(35, -50, 20).Quaternion();
    EXPECT_TRUE(NearlyEquals(q.GetAxisX(), q.RotateVector(FVector::ForwardVector)));
    EXPECT_TRUE(NearlyEquals(q.GetAxisY(), q.RotateVector(FVector::RightVector)));
    EXPECT_TRUE(NearlyEquals(q.GetAxisZ(), q.RotateVector(FVector::UpVector)));
    // The named getters are compared exactly, as they must give the same values as the axis
    // getters and not merely close ones.
    EXPECT_EQ(q.GetForwardVector(), q.GetAxisX());
    EXPECT_EQ(q.GetRightVector(), q.GetAxisY());
    EXPECT_EQ(q.GetUpVector(), q.GetAxisZ());
}

TEST(CoreQuat, SlerpTakesTheShortPath)
{
    struct FCase
    {
        float FromYaw;
        float ToYaw;
        float Alpha;
        float ExpectedYaw;
    };
    // From 170 to -170 the short way is 20 degrees, so halfway lies at 180 and not at 0. The last
    // row has ends so close together that dividing by the sine of the angle between them would be
    // imprecise.
    const FCase cases[] = {
        {0, 90, 0.0f, 0},       {0, 90, 1.0f, 90},  {0, 90, 0.5f, 45},          {0, 90, 0.25f, 22.5f},
        {170, -170, 0.5f, 180}, {-10, 10, 0.5f, 0}, {0, 0.001f, 0.5f, 0.0005f},
    };
    for (const FCase& c : cases)
    {
        const FQuat result = FQuat::Slerp(AboutZ(c.FromYaw), AboutZ(c.ToYaw), c.Alpha);
        EXPECT_TRUE(result.IsNormalized());
        EXPECT_TRUE(NearlyEquals(result, AboutZ(c.ExpectedYaw)))
            << c.FromYaw << " to " << c.ToYaw << " at " << c.Alpha;
    }
    // Negating one end must not send the blend the long way round.
    EXPECT_TRUE(NearlyEquals(FQuat::Slerp(AboutZ(0), AboutZ(90) * -1.0f, 0.5f), AboutZ(45)));
}

TEST(CoreQuat, AngularDistanceAndAngle)
{
    EXPECT_NEAR(AboutZ(10).AngularDistance(AboutZ(70)), FMath::DegreesToRadians(60), 1e-4f);
    // Subtracting the yaws would give 340 degrees, but the short way round is 20.
    EXPECT_NEAR(AboutZ(170).AngularDistance(AboutZ(-170)), FMath::DegreesToRadians(20), 1e-4f);
    // The negated quaternion is the same rotation, so the distance is 0 and not a full turn.
    EXPECT_NEAR(AboutZ(30).AngularDistance(AboutZ(30) * -1.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(AboutZ(45).GetAngle(), FMath::DegreesToRadians(45), 1e-4f);
}

TEST(CoreQuat, FindBetweenNormalsMapsOneOntoTheOther)
{
    // Equal and opposite vectors are the special cases: their cross product is zero and gives no
    // axis. For opposite ones, each perpendicular axis would do, so the loop tests only where the
    // vector ends up.
    const std::pair<FVector, FVector> cases[] = {
        {FVector::ForwardVector, FVector::RightVector},
        {FVector::ForwardVector, FVector::ForwardVector},
        {FVector::ForwardVector, -FVector::ForwardVector},
        {FVector::UpVector, -FVector::UpVector},
        {FVector(1, 2, 3).GetSafeNormal(), FVector(-3, 1, 0.5f).GetSafeNormal()},
    };
    for (const auto& [from, to] : cases)
    {
        const FQuat q = FQuat::FindBetweenNormals(from, to);
        EXPECT_TRUE(q.IsNormalized()) << from << " to " << to;
        EXPECT_TRUE(NearlyEquals(q.RotateVector(from), to)) << from << " to " << to;
    }
    EXPECT_TRUE(
        NearlyEquals(FQuat::FindBetweenNormals(FVector::ForwardVector, FVector::RightVector), AboutZ(90)));
    // The inputs have lengths 5 and 2, and only their directions may count. The result must still
    // be a pure rotation that keeps the length of the vector it turns.
    EXPECT_TRUE(NearlyEquals(
        FQuat::FindBetweenVectors(FVector(5, 0, 0), FVector(0, 0, 2)).RotateVector(FVector(1, 0, 0)),
        FVector::UpVector));
}

TEST(CoreQuat, AgreesWithRotatorOnRotation)
{
    // The pitches stay short of 90 degrees. At 90, yaw and roll turn about the same axis, and the
    // angles could not be recovered uniquely in the conversion back.
    const FRotator rotations[] = {FRotator(10, 20, 30), FRotator(-80, 170, -100), FRotator(0, 0, 0),
                                  FRotator(89, -45, 5)};
    const FVector probe(4, -3, 2);
    for (const FRotator& rotation : rotations)
    {
        const FQuat quat(rotation);
        EXPECT_TRUE(NearlyEquals(quat.RotateVector(probe), rotation.RotateVector(probe), 1e-3f)) << rotation;
        EXPECT_TRUE(NearlyEquals(quat.GetForwardVector(), rotation.Vector())) << rotation;
        // The comparison here is between angles in degrees after a conversion both ways, with a
        // tolerance of a hundredth of a degree.
        EXPECT_TRUE(NearlyEquals(FRotator(quat), rotation, 1e-2f)) << rotation;
    }
}

TEST(CoreQuat, ToString)
{
    // The text is matched exactly, with six decimals and W last. The identity has W at 1 and the
    // other components at 0.
    EXPECT_TRUE(FQuat::Identity.ToString().Equals("X=0.000000 Y=0.000000 Z=0.000000 W=1.000000"));
}
