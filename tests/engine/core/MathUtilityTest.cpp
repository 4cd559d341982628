/*
 * Checks FMath: the seeded random stream, rounding, scalar helpers and interpolation of floats,
 * vectors and rotators. The random stream is state shared by the whole process, and each draw
 * advances it, so tests that draw numbers here seed it first, apart from the one that checks the
 * starting state in a child process. The interpolation calls take the current value, the target,
 * the time step and the speed, in that order.
 */
#include "engine/core/MathUtility.h"
#include "engine/core/Rotator.h"
#include "engine/core/Vector.h"

#include "tests/engine/core/CoreTestHelpers.h"

#include <gtest/gtest.h>

#include <set>

TEST(CoreMathRand, ReproducesThePlatformSequenceFromSeedOne)
{
    FMath::SRand(1);
    // The Microsoft C runtime's rand gives this sequence after srand(1). For the first value, 1 *
    // 214013 + 2531011 = 2745024, and shifting that right by 16 bits leaves 41.
    const int32 expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (const int32 value : expected)
    {
        EXPECT_EQ(FMath::Rand(), value);
    }
}

TEST(CoreMathRandDeathTest, StreamStartsAsIfSeededWithOne)
{
    // A fresh process, so no earlier test has advanced the stream.
    const std::string previousStyle = GTEST_FLAG_GET(death_test_style);
    // This style runs the test binary again for the child. A plain fork would inherit the stream
    // as earlier tests left it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The && fixes the order: the seed is read before Rand advances it. The child reports its
    // result through the exit code.
    EXPECT_EXIT(std::exit(FMath::GetRandSeed() == 1 && FMath::Rand() == 41 ? 0 : 1),
                ::testing::ExitedWithCode(0), "");
    // The style is a global flag, so it is put back for the death tests that follow.
    GTEST_FLAG_SET(death_test_style, previousStyle);
}

TEST(CoreMathRand, SeedReplaysTheStream)
{
    FMath::SRand(42);
    EXPECT_EQ(FMath::Rand(), 175);
    EXPECT_EQ(FMath::Rand(), 400);
    // This is the current state after two draws and not the 42 passed in, so seeding with it
    // resumes the stream at the third draw.
    const int32 saved = FMath::GetRandSeed();
    // Elements in braces are evaluated from left to right, so the draws happen in the same order
    // as in the replay below.
    const int32 next[] = {FMath::Rand(), FMath::Rand(), FMath::RandRange(0, 100)};
    FMath::SRand(saved);
    EXPECT_EQ(FMath::Rand(), next[0]);
    EXPECT_EQ(FMath::Rand(), next[1]);
    EXPECT_EQ(FMath::RandRange(0, 100), next[2]);
}

TEST(CoreMathRand, RandStaysWithinFifteenBits)
{
    FMath::SRand(7);
    int32 highest = 0;
    for (int32 i = 0; i < 100000; ++i)
    {
        const int32 value = FMath::Rand();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 32767);
        highest = FMath::Max(highest, value);
    }
    // Staying in bounds is not enough: a generator with a much narrower range would pass the loop
    // and fail here.
    EXPECT_GT(highest, 32000);
}

TEST(CoreMathRand, FRandIsHalfOpenUnitInterval)
{
    FMath::SRand(3);
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int32 i = 0; i < 100000; ++i)
    {
        const float value = FMath::FRand();
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
        lowest = FMath::Min(lowest, value);
        highest = FMath::Max(highest, value);
    }
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
}

TEST(CoreMathRand, RandRangeIsInclusiveAndHitsEveryValue)
{
    struct FCase
    {
        int32 Min;
        int32 Max;
    };
    const FCase cases[] = {{3, 5}, {-2, 2}, {0, 1}, {7, 7}, {0, 9}};
    FMath::SRand(11);
    for (const FCase& c : cases)
    {
        std::set<int32> seen;
        for (int32 i = 0; i < 2000; ++i)
        {
            const int32 value = FMath::RandRange(c.Min, c.Max);
            ASSERT_GE(value, c.Min);
            ASSERT_LE(value, c.Max);
            seen.insert(value);
        }
        // The values seen are already known to lie in range, so their count proves that none is
        // missing. For -2..2 it must be 2 + 2 + 1 = 5.
        EXPECT_EQ(static_cast<int32>(seen.size()), c.Max - c.Min + 1) << c.Min << ".." << c.Max;
    }
}

TEST(CoreMathRand, RandRangeEdgeCases)
{
    FMath::SRand(5);
    EXPECT_EQ(FMath::RandRange(9, 4), 9) << "an empty range yields its minimum";
    for (int32 i = 0; i < 1000; ++i)
    {
        // This range holds 2^32 values, a count that does not fit in 32 bits, so it is the extreme
        // case for the range arithmetic.
        const int32 wide = FMath::RandRange(MIN_int32, MAX_int32);
        ASSERT_GE(static_cast<int64>(wide), static_cast<int64>(MIN_int32));
    }
    for (int32 i = 0; i < 1000; ++i)
    {
        const float value = FMath::FRandRange(-2.0f, 3.0f);
        ASSERT_GE(value, -2.0f);
        ASSERT_LT(value, 3.0f);
    }
}

TEST(CoreMathRand, RandBoolDoesNotSimplyAlternate)
{
    FMath::SRand(1);
    int32 trues = 0;
    int32 repeats = 0;
    bool previous = FMath::RandBool();
    for (int32 i = 0; i < 1000; ++i)
    {
        const bool value = FMath::RandBool();
        trues += value ? 1 : 0;
        repeats += value == previous ? 1 : 0;
        previous = value;
    }
    EXPECT_GT(trues, 400);
    EXPECT_LT(trues, 600);
    // A strictly alternating result would pass the two checks on trues with 500, but would give no
    // repeats. Independent draws repeat about half the time.
    EXPECT_GT(repeats, 300);
}

TEST(CoreMath, RoundingFunctions)
{
    struct FCase
    {
        float Value;
        int32 Floor;
        int32 Ceil;
        int32 Round;
        int32 Trunc;
    };
    // Halves round towards positive infinity: 1.5 gives 2, -1.5 gives -1 and -0.5 gives 0. The
    // negative rows also separate Floor from Trunc, as -1.7 gives -2 and -1.
    const FCase cases[] = {
        {1.5f, 1, 2, 2, 1},   {-1.5f, -2, -1, -1, -1}, {2.4f, 2, 3, 2, 2},
        {-0.5f, -1, 0, 0, 0}, {-1.7f, -2, -1, -2, -1}, {3.0f, 3, 3, 3, 3},
    };
    for (const FCase& c : cases)
    {
        EXPECT_EQ(FMath::FloorToInt(c.Value), c.Floor) << c.Value;
        EXPECT_EQ(FMath::CeilToInt(c.Value), c.Ceil) << c.Value;
        EXPECT_EQ(FMath::RoundToInt(c.Value), c.Round) << c.Value;
        EXPECT_EQ(FMath::TruncToInt(c.Value), c.Trunc) << c.Value;
        EXPECT_EQ(FMath::RoundToFloat(c.Value), static_cast<float>(c.Round)) << c.Value;
    }
    EXPECT_FLOAT_EQ(FMath::Frac(2.25f), 0.25f);
    // The fraction is measured up from the floor, so it is not negative: -0.25 - (-1) = 0.75.
    EXPECT_FLOAT_EQ(FMath::Frac(-0.25f), 0.75f);
}

TEST(CoreMath, ScalarHelpers)
{
    EXPECT_EQ(FMath::Clamp(5, 0, 3), 3);
    EXPECT_EQ(FMath::Clamp(-5, 0, 3), 0);
    EXPECT_EQ(FMath::Abs(-4), 4);
    EXPECT_EQ(FMath::Sign(-0.1f), -1.0f);
    EXPECT_EQ(FMath::Sign(0), 0);
    EXPECT_FLOAT_EQ(FMath::Lerp(2.0f, 4.0f, 0.25f), 2.5f);
    EXPECT_TRUE(NearlyEquals(FMath::Lerp(FVector::ZeroVector, FVector(2, 4, 6), 0.5f), FVector(1, 2, 3)));
    EXPECT_TRUE(FMath::IsNearlyEqual(1.0f, 1.00005f));
    EXPECT_FALSE(FMath::IsNearlyEqual(1.0f, 1.001f));
    EXPECT_FLOAT_EQ(FMath::RadiansToDegrees(HALF_PI), 90.0f);
    EXPECT_FLOAT_EQ(FMath::DegreesToRadians(180.0f), PI);
    EXPECT_FALSE(FMath::IsNaN(FMath::Acos(1.0000001f)))
        << "inputs just past 1 from rounding must not give NaN";
    EXPECT_FLOAT_EQ(FMath::InvSqrt(4.0f), 0.5f);
}

TEST(CoreMath, FInterpToEasesAndFInterpConstantToSteps)
{
    // The step is the remaining distance times time and speed: 10 * 0.1 * 5 = 5. In the next call
    // that factor is 5 and has to be limited to 1.
    EXPECT_FLOAT_EQ(FMath::FInterpTo(0.0f, 10.0f, 0.1f, 5.0f), 5.0f);
    EXPECT_FLOAT_EQ(FMath::FInterpTo(0.0f, 10.0f, 1.0f, 5.0f), 10.0f) << "never overshoots";
    EXPECT_FLOAT_EQ(FMath::FInterpTo(0.0f, 10.0f, 0.1f, 0.0f), 10.0f) << "zero speed jumps";
    // The step is time times speed, 0.5 * 4 = 2, whatever the distance. From 9.5 only 0.5 is left,
    // so the next call lands on the target.
    EXPECT_FLOAT_EQ(FMath::FInterpConstantTo(0.0f, 10.0f, 0.5f, 4.0f), 2.0f);
    EXPECT_FLOAT_EQ(FMath::FInterpConstantTo(9.5f, 10.0f, 0.5f, 4.0f), 10.0f);
    EXPECT_FLOAT_EQ(FMath::FInterpConstantTo(10.0f, 0.0f, 0.5f, 4.0f), 8.0f);
}

TEST(CoreMath, VectorAndRotatorInterpolation)
{
    EXPECT_TRUE(
        NearlyEquals(FMath::VInterpTo(FVector::ZeroVector, FVector(10, 0, 0), 0.1f, 5.0f), FVector(5, 0, 0)));
    // The target is 50 away and the step is 5, so a tenth of the way is covered along the straight
    // line.
    EXPECT_TRUE(NearlyEquals(FMath::VInterpConstantTo(FVector::ZeroVector, FVector(0, 30, 40), 1.0f, 5.0f),
                             FVector(0, 3, 4)));
    EXPECT_TRUE(NearlyEquals(FMath::VInterpConstantTo(FVector(0, 0, 1), FVector(0, 0, 2), 1.0f, 5.0f),
                             FVector(0, 0, 2)));
    // From 170 to -170 the short way is +20 through 180.
    EXPECT_TRUE(NearlyEquals(FMath::RInterpTo(FRotator(0, 170, 0), FRotator(0, -170, 0), 0.25f, 2.0f),
                             FRotator(0, 180, 0)));
    // The constant step of 5 degrees also goes the short way, up from 170.
    EXPECT_TRUE(NearlyEquals(FMath::RInterpConstantTo(FRotator(0, 170, 0), FRotator(0, -170, 0), 1.0f, 5.0f),
                             FRotator(0, 175, 0)));
}
