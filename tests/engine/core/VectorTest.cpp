/*
 * Checks FVector and FVector2D: arithmetic, lengths, normalizing, tolerant comparison, conversion
 * to a rotation, text and hashing. Operators work on each component, with ^ as the cross product
 * and | as the dot product. Simple right triangles such as 3, 4, 5 keep the expected lengths
 * exact.
 */
#include "engine/core/Vector.h"
#include "engine/core/Map.h"
#include "engine/core/Rotator.h"
#include "engine/core/String.h"
#include "engine/core/Vector2D.h"

#include "tests/engine/core/CoreTestHelpers.h"

#include <gtest/gtest.h>

TEST(CoreVector, BasisIsForwardRightUpAndCrossFollowsIt)
{
    EXPECT_EQ(FVector::ForwardVector ^ FVector::RightVector, FVector::UpVector);
    EXPECT_EQ(FVector::RightVector ^ FVector::UpVector, FVector::ForwardVector);
    EXPECT_EQ(FVector::UpVector ^ FVector::ForwardVector, FVector::RightVector);
    // The components are 2*6 - 3*5 = -3, 3*4 - 1*6 = 6 and 1*5 - 2*4 = -3. Swapping the operands
    // would flip every sign.
    EXPECT_EQ(FVector::CrossProduct(FVector(1, 2, 3), FVector(4, 5, 6)), FVector(-3, 6, -3));
    EXPECT_FLOAT_EQ(FVector(1, 2, 3) | FVector(4, -5, 6), 12.0f);
    EXPECT_FLOAT_EQ(FVector::DotProduct(FVector::ForwardVector, FVector::UpVector), 0.0f);
}

TEST(CoreVector, ArithmeticIsComponentwise)
{
    const FVector a(1, 2, 3);
    EXPECT_EQ(a + FVector(1, 1, 1), FVector(2, 3, 4));
    EXPECT_EQ(a - 1.0f, FVector(0, 1, 2));
    EXPECT_EQ(a * FVector(2, 3, 4), FVector(2, 6, 12));
    EXPECT_EQ(FVector(2, 6, 12) / FVector(2, 3, 4), a);
    EXPECT_EQ(2.0f * a, a * 2.0f);
    EXPECT_EQ(a / 2.0f, FVector(0.5f, 1, 1.5f));
    EXPECT_EQ(-a, FVector(-1, -2, -3));
    // b goes from (1, 2, 3) to (2, 4, 6), then (4, 8, 12), then (3, 7, 11).
    FVector b = a;
    b += a;
    b *= 2.0f;
    b -= FVector(1.0f);
    EXPECT_EQ(b, FVector(3, 7, 11));
    b[1] = 9.0f;
    EXPECT_EQ(b[1], 9.0f);
    EXPECT_EQ(FVector(4.0f), FVector(4, 4, 4));
}

TEST(CoreVector, SizesAndDistances)
{
    // 9 + 16 + 144 = 169, whose root is 13. The 2D versions drop Z and leave 9 + 16 = 25, so a
    // height difference does not count.
    const FVector v(3, 4, 12);
    EXPECT_FLOAT_EQ(v.Size(), 13.0f);
    EXPECT_FLOAT_EQ(v.SizeSquared(), 169.0f);
    EXPECT_FLOAT_EQ(v.Size2D(), 5.0f);
    EXPECT_FLOAT_EQ(FVector::Dist(FVector(1, 1, 1), FVector(4, 5, 13)), 13.0f);
    EXPECT_FLOAT_EQ(FVector::DistSquared(FVector::ZeroVector, v), 169.0f);
    EXPECT_FLOAT_EQ(FVector::Dist2D(FVector(0, 0, 100), FVector(3, 4, -50)), 5.0f);
    EXPECT_FLOAT_EQ(FVector::DistSquared2D(FVector(0, 0, 100), FVector(3, 4, -50)), 25.0f);
}

TEST(CoreVector, SafeNormalsAreUnitOrZero)
{
    EXPECT_TRUE(NearlyEquals(FVector(0, 3, 4).GetSafeNormal(), FVector(0, 0.6f, 0.8f)));
    EXPECT_EQ(FVector::ZeroVector.GetSafeNormal(), FVector::ZeroVector);
    // The default tolerance treats a length of 1e-5 as zero. Its square, 1e-10, is still above the
    // 1e-12 passed on the next line, so there it gets a direction.
    EXPECT_EQ(FVector(1e-5f, 0, 0).GetSafeNormal(), FVector::ZeroVector);
    EXPECT_EQ(FVector(1e-5f, 0, 0).GetSafeNormal(1e-12f), FVector::ForwardVector);
    // Z is dropped before the length is taken, so 3 and 4 are divided by 5. A vertical vector has
    // nothing left and gives zero.
    EXPECT_TRUE(NearlyEquals(FVector(3, 4, 100).GetSafeNormal2D(), FVector(0.6f, 0.8f, 0)));
    EXPECT_EQ(FVector(0, 0, 5).GetSafeNormal2D(), FVector::ZeroVector);

    FVector v(0, 0, -2);
    EXPECT_TRUE(v.Normalize());
    EXPECT_EQ(v, FVector(0, 0, -1));
    // When Normalize fails it returns false and leaves the vector as it was, whereas GetSafeNormal
    // returns zero.
    FVector tiny(0, 1e-6f, 0);
    EXPECT_FALSE(tiny.Normalize());
    EXPECT_EQ(tiny, FVector(0, 1e-6f, 0));
}

TEST(CoreVector, ComparisonExactOrWithTolerance)
{
    // A difference of 5e-5 is within the default tolerance and 1e-3 is not. The == operator has no
    // tolerance, so it sees even the smaller one.
    EXPECT_TRUE(FVector(1, 2, 3).Equals(FVector(1.00005f, 2, 3)));
    EXPECT_FALSE(FVector(1, 2, 3).Equals(FVector(1.001f, 2, 3)));
    EXPECT_TRUE(FVector(1, 2, 3).Equals(FVector(1.1f, 2, 3), 0.2f));
    EXPECT_NE(FVector(1, 2, 3), FVector(1.00005f, 2, 3));
    EXPECT_TRUE(FVector(0, 5e-5f, 0).IsNearlyZero());
    EXPECT_FALSE(FVector(0, 5e-5f, 0).IsZero());
    EXPECT_TRUE(FVector(0, -0.0f, 0).IsZero());
}

TEST(CoreVector, ClampAbsAndExtremes)
{
    // The length is 50, so the vector is scaled by 5 / 50. Shorter vectors are not stretched, and
    // a limit of 0 gives the zero vector.
    EXPECT_TRUE(NearlyEquals(FVector(30, 40, 0).GetClampedToMaxSize(5), FVector(3, 4, 0)));
    EXPECT_EQ(FVector(1, 1, 0).GetClampedToMaxSize(5), FVector(1, 1, 0));
    EXPECT_EQ(FVector(1, 1, 0).GetClampedToMaxSize(0), FVector::ZeroVector);
    EXPECT_EQ(FVector(-1, 2, -3).GetAbs(), FVector(1, 2, 3));
    // GetMax and GetMin respect the sign; GetAbsMax compares magnitudes, so -3 wins over 2.
    EXPECT_EQ(FVector(-1, 2, -3).GetMax(), 2.0f);
    EXPECT_EQ(FVector(-1, 2, -3).GetMin(), -3.0f);
    EXPECT_EQ(FVector(-1, 2, -3).GetAbsMax(), 3.0f);
}

TEST(CoreVector, RotationPointsAlongTheDirection)
{
    struct FCase
    {
        FVector Direction;
        FRotator Expected;
    };
    // Length does not affect the result: (0, -2, 0) gives yaw -90. (1, 0, -1) drops as far as it
    // goes forward, hence pitch -45. A direction says nothing about roll, so it is 0, and straight
    // up leaves yaw open, which is also expected as 0.
    const FCase cases[] = {
        {FVector(1, 0, 0), FRotator(0, 0, 0)},    {FVector(0, 1, 0), FRotator(0, 90, 0)},
        {FVector(-1, 0, 0), FRotator(0, 180, 0)}, {FVector(0, -2, 0), FRotator(0, -90, 0)},
        {FVector(0, 0, 1), FRotator(90, 0, 0)},   {FVector(1, 0, -1), FRotator(-45, 0, 0)},
        {FVector(10, 10, 0), FRotator(0, 45, 0)},
    };
    for (const FCase& c : cases)
    {
        EXPECT_TRUE(NearlyEquals(c.Direction.Rotation(), c.Expected)) << c.Direction;
        EXPECT_TRUE(NearlyEquals(c.Direction.ToOrientationRotator(), c.Expected)) << c.Direction;
        // Turning the rotation back into a vector recovers the direction but not its length.
        EXPECT_TRUE(NearlyEquals(c.Direction.Rotation().Vector(), c.Direction.GetSafeNormal()))
            << c.Direction;
    }
}

TEST(CoreVector, ToStringUsesThreeDecimals)
{
    EXPECT_TRUE(FVector(1, -2.5f, 1234.5678f).ToString().Equals("X=1.000 Y=-2.500 Z=1234.568"));
}

TEST(CoreVector, HashesConsistentlyWithEquality)
{
    // -0.0f equals 0.0f but has a different bit pattern, so hashing the raw bits would give equal
    // vectors different hashes.
    EXPECT_EQ(GetTypeHash(FVector(0, 0, 0)), GetTypeHash(FVector(-0.0f, 0, -0.0f)));
    // The same components in another order should not collide, which a plain sum of component
    // hashes would cause.
    EXPECT_NE(GetTypeHash(FVector(1, 2, 3)), GetTypeHash(FVector(3, 2, 1)));
    TMap<FVector, int32> cells;
    cells.Add(FVector(1, 2, 3), 1);
    // Adding an equal key replaces the value, so the map holds two entries and this one reads 2.
    cells.Add(FVector(1, 2, 3), 2);
    cells.Add(FVector(3, 2, 1), 3);
    EXPECT_EQ(cells.Num(), 2);
    EXPECT_EQ(cells.FindRef(FVector(1, 2, 3)), 2);
}

TEST(CoreVector2D, ArithmeticSizesAndText)
{
    const FVector2D a(3, 4);
    EXPECT_FLOAT_EQ(a.Size(), 5.0f);
    EXPECT_FLOAT_EQ(a.SizeSquared(), 25.0f);
    // 3*2 + 4*(-1) = 2.
    EXPECT_FLOAT_EQ(a | FVector2D(2, -1), 2.0f);
    EXPECT_EQ(a + FVector2D(1, 1), FVector2D(4, 5));
    EXPECT_EQ(a - FVector2D(1, 1), FVector2D(2, 3));
    EXPECT_EQ(a * 2.0f, FVector2D(6, 8));
    EXPECT_EQ(a / 2.0f, FVector2D(1.5f, 2));
    EXPECT_TRUE(NearlyEquals(a.GetSafeNormal(), FVector2D(0.6f, 0.8f)));
    EXPECT_EQ(FVector2D::ZeroVector.GetSafeNormal(), FVector2D::ZeroVector);
    EXPECT_TRUE(a.ToString().Equals("X=3.000 Y=4.000"));
}
