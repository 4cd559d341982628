/*
 * Checks how FRotator wraps its angles, compares, rotates vectors and converts to and from FQuat.
 * Constructor arguments are pitch, yaw and roll in degrees. The expected axes are written out as
 * plain vectors, and the composition, inverse and quaternion tests then compare rotated vectors as
 * well as angles, because one rotation can have several sets of angles. The tests share no state
 * and can run in any order.
 */
#include "engine/core/Rotator.h"
#include "engine/core/Map.h"
#include "engine/core/Quat.h"
#include "engine/core/String.h"

#include "tests/engine/core/CoreTestHelpers.h"

#include <gtest/gtest.h>

TEST(CoreRotator, NormalizeAndClampAxis)
{
    // Normalized lies in (-180, 180] and Clamped in [0, 360), so an angle of -180 has to give 180
    // in both columns.
    struct FCase
    {
        float Angle;
        float Normalized;
        float Clamped;
    };
    // Normalizing 190 takes off a full turn and gives -170, while clamping leaves it alone. The
    // -1e-6f row guards the upper bound: adding 360 to it in float rounds to exactly 360, which is
    // outside the range, so 0 is expected.
    const FCase cases[] = {
        {0, 0, 0},        {180, 180, 180},     {-180, 180, 180}, {190, -170, 190},
        {-190, 170, 170}, {360, 0, 0},         {720, 0, 0},      {-90, -90, 270},
        {450, 90, 90},    {-1e-6f, -1e-6f, 0}, {539, 179, 179},  {-540, 180, 180},
    };
    for (const FCase& c : cases)
    {
        EXPECT_NEAR(FRotator::NormalizeAxis(c.Angle), c.Normalized, 1e-3f) << c.Angle;
        EXPECT_NEAR(FRotator::ClampAxis(c.Angle), c.Clamped, 1e-3f) << c.Angle;
        // The tolerance above would let a tiny negative result pass as 0, so the half-open range
        // is checked exactly.
        const float clamped = FRotator::ClampAxis(c.Angle);
        EXPECT_TRUE(clamped >= 0.0f && clamped < 360.0f) << c.Angle;
    }
    EXPECT_EQ(FRotator(370, -10, 540).GetNormalized(), FRotator(10, -10, 180));
    EXPECT_EQ(FRotator(370, -10, 540).Clamp(), FRotator(10, 350, 180));
    FRotator r(-190, 0, 0);
    r.Normalize();
    EXPECT_FLOAT_EQ(r.Pitch, 170.0f);
}

TEST(CoreRotator, EqualsComparesNormalizedAxes)
{
    EXPECT_TRUE(FRotator(0, 360, 0).Equals(FRotator::ZeroRotator));
    EXPECT_TRUE(FRotator(0, 180, 0).Equals(FRotator(0, -180, 0)));
    // The stored yaws are almost 360 apart, yet only a tiny fraction of a degree separates them on
    // the circle. Wrapping each side alone is not enough here; the difference itself has to be
    // wrapped.
    EXPECT_TRUE(FRotator(0, 179.99999f, 0).Equals(FRotator(0, -179.99999f, 0)));
    EXPECT_TRUE(FRotator(-90, 0, 720).Equals(FRotator(270, 0, 0)));
    EXPECT_FALSE(FRotator(0, 10, 0).Equals(FRotator(0, 11, 0)));
    EXPECT_TRUE(FRotator(0, 10, 0).Equals(FRotator(0, 11, 0), 1.5f));
    EXPECT_NE(FRotator(0, 360, 0), FRotator::ZeroRotator) << "== compares the stored angles";
    // IsZero wraps whole turns away, so 360 and -720 count as zero although == would tell them
    // apart.
    EXPECT_TRUE(FRotator(360, -720, 0).IsZero());
    EXPECT_TRUE(FRotator(0, 1e-5f, 360).IsNearlyZero());
    EXPECT_FALSE(FRotator(0, 1, 0).IsNearlyZero());
}

TEST(CoreRotator, ArithmeticIsPerAxis)
{
    EXPECT_EQ(FRotator(1, 2, 3) + FRotator(10, 20, 30), FRotator(11, 22, 33));
    EXPECT_EQ(FRotator(10, 20, 30) - FRotator(1, 2, 3), FRotator(9, 18, 27));
    EXPECT_EQ(FRotator(1, 2, 3) * 2.0f, FRotator(2, 4, 6));
    EXPECT_EQ(2.0f * FRotator(1, 2, 3), FRotator(2, 4, 6));
}

TEST(CoreRotator, AxesFollowTheWorldConvention)
{
    struct FCase
    {
        FRotator Rotation;
        FVector Forward;
        FVector Right;
        FVector Up;
    };
    // Yaw 90 turns forward from +X to +Y, pitch 90 lifts it to +Z, and roll 90 takes right from +Y
    // to -Z. In the last row pitch 45 first gives (0.707, 0, 0.707), then yaw swings the X part
    // onto Y.
    const FCase cases[] = {
        {FRotator(0, 0, 0), FVector(1, 0, 0), FVector(0, 1, 0), FVector(0, 0, 1)},
        {FRotator(0, 90, 0), FVector(0, 1, 0), FVector(-1, 0, 0), FVector(0, 0, 1)},
        {FRotator(0, -90, 0), FVector(0, -1, 0), FVector(1, 0, 0), FVector(0, 0, 1)},
        {FRotator(90, 0, 0), FVector(0, 0, 1), FVector(0, 1, 0), FVector(-1, 0, 0)},
        {FRotator(-90, 0, 0), FVector(0, 0, -1), FVector(0, 1, 0), FVector(1, 0, 0)},
        {FRotator(0, 0, 90), FVector(1, 0, 0), FVector(0, 0, -1), FVector(0, 1, 0)},
        {FRotator(45, 90, 0), FVector(0, 0.70710678f, 0.70710678f), FVector(-1, 0, 0),
         FVector(0, -0.70710678f, 0.70710678f)},
    };
    for (const FCase& c : cases)
    {
        EXPECT_TRUE(NearlyEquals(c.Rotation.Vector(), c.Forward)) << c.Rotation;
        EXPECT_TRUE(NearlyEquals(c.Rotation.RotateVector(FVector::ForwardVector), c.Forward)) << c.Rotation;
        EXPECT_TRUE(NearlyEquals(c.Rotation.RotateVector(FVector::RightVector), c.Right)) << c.Rotation;
        EXPECT_TRUE(NearlyEquals(c.Rotation.RotateVector(FVector::UpVector), c.Up)) << c.Rotation;
        // The quaternion has to give the same three axes. A sign slip made in both conversion
        // directions would cancel out in a round trip but shows up here.
        const FQuat quat = c.Rotation.Quaternion();
        EXPECT_TRUE(NearlyEquals(quat.GetForwardVector(), c.Forward)) << c.Rotation;
        EXPECT_TRUE(NearlyEquals(quat.GetRightVector(), c.Right)) << c.Rotation;
        EXPECT_TRUE(NearlyEquals(quat.GetUpVector(), c.Up)) << c.Rotation;
    }
}

TEST(CoreRotator, AppliesRollThenPitchThenYaw)
{
    const FRotator rotation(30, 60, 45);
    const FVector v(1, 2, 3);
    // The innermost call acts first. Rotations about different axes do not commute, so with three
    // non-zero angles another order would move v somewhere else.
    const FVector expected =
        FRotator(0, 60, 0).RotateVector(FRotator(30, 0, 0).RotateVector(FRotator(0, 0, 45).RotateVector(v)));
    EXPECT_TRUE(NearlyEquals(rotation.RotateVector(v), expected));
}

TEST(CoreRotator, UnrotateUndoesRotate)
{
    const FRotator rotation(-20, 130, 75);
    const FVector v(3, -4, 5);
    EXPECT_TRUE(NearlyEquals(rotation.UnrotateVector(rotation.RotateVector(v)), v));
    // The inverse is judged by its effect, since negating pitch, yaw and roll does not undo a
    // combined rotation: the order of the turns has to be reversed too.
    EXPECT_TRUE(NearlyEquals(rotation.GetInverse().RotateVector(rotation.RotateVector(v)), v));
}

TEST(CoreRotator, QuaternionRoundTripsAwayFromGimbalLock)
{
    // Pitch stays within 85 degrees of level because at 90 yaw and roll turn about the same axis
    // and cannot be told apart. Pitch, yaw and roll take eleven values each, so 1331 rotations are
    // checked.
    for (float pitch = -85.0f; pitch <= 85.0f; pitch += 17.0f)
    {
        for (float yaw = -180.0f; yaw < 180.0f; yaw += 35.0f)
        {
            for (float roll = -175.0f; roll <= 180.0f; roll += 35.0f)
            {
                const FRotator rotation(pitch, yaw, roll);
                const FRotator back{FQuat(rotation)};
                EXPECT_TRUE(NearlyEquals(back, rotation, 2e-3f));
                EXPECT_TRUE(NearlyEquals(FQuat(back), FQuat(rotation)));
            }
        }
    }
}

TEST(CoreRotator, QuaternionKeepsTheRotationAtGimbalLock)
{
    const FVector probe(1, 2, 3);
    // At these pitches many yaw and roll pairs describe one rotation. The way back is expected to
    // report roll 0 and fold the roll into yaw, so the original yaw and roll may be lost, and the
    // probe vector shows that the rotation itself is kept.
    for (const float pitch : {90.0f, -90.0f})
    {
        for (const float yaw : {0.0f, 30.0f, -120.0f})
        {
            for (const float roll : {0.0f, 25.0f, 170.0f})
            {
                const FRotator rotation(pitch, yaw, roll);
                const FRotator back = rotation.Quaternion().Rotator();
                EXPECT_NEAR(back.Pitch, pitch, 1e-3f) << rotation;
                EXPECT_FLOAT_EQ(back.Roll, 0.0f) << rotation;
                EXPECT_TRUE(NearlyEquals(back.RotateVector(probe), rotation.RotateVector(probe), 1e-3f))
                    << rotation;
            }
        }
    }
    // With roll already 0 there is nothing to fold into yaw, so the same angles come back.
    EXPECT_TRUE(NearlyEquals(FRotator(90, 30, 0).Quaternion().Rotator(), FRotator(90, 30, 0), 1e-3f));
}

TEST(CoreRotator, UnwindsLargeAnglesBeforeConverting)
{
    // 36090 is a hundred full turns plus 90. Half of it in radians is about 315, where
    // neighbouring floats lie some 3e-5 apart, coarser than the 1e-5 allowed here, so the turns
    // must come off before the sine and cosine.
    EXPECT_TRUE(NearlyEquals(FRotator(0, 36090, 0).Quaternion(), FRotator(0, 90, 0).Quaternion(), 1e-5f));
}

TEST(CoreRotator, TextAndHash)
{
    EXPECT_TRUE(FRotator(0, 90, 0).ToString().Equals("P=0.000000 Y=90.000000 R=0.000000"));
    TMap<FRotator, int32> map;
    map.Add(FRotator(0, 90, 0), 1);
    EXPECT_EQ(map.FindRef(FRotator(0, 90, 0)), 1);
}
