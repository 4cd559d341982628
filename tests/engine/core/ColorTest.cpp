/*
 * Checks conversion between the 8-bit FColor and the floating-point FLinearColor, arithmetic on
 * the latter, and the text of both. Constructing an FLinearColor from an FColor decodes sRGB,
 * while ReinterpretAsLinear does not, so each has to be paired with its own way back.
 */
#include "engine/core/Color.h"
#include "engine/core/String.h"

#include "tests/engine/core/CoreTestHelpers.h"

#include <gtest/gtest.h>

TEST(CoreColor, SrgbDecodingAndEncodingRoundTripEveryByte)
{
    for (int32 value = 0; value <= 255; ++value)
    {
        const auto byte = static_cast<uint8>(value);
        const FColor color(byte, byte, byte, byte);
        EXPECT_EQ(FLinearColor(color).ToFColor(true), color) << value;
        EXPECT_EQ(color.ReinterpretAsLinear().QuantizeRound(), color) << value;
    }
}

TEST(CoreColor, SrgbDecodingKnownValues)
{
    const FLinearColor decoded(FColor(0, 128, 255, 128));
    EXPECT_FLOAT_EQ(decoded.R, 0.0f);
    EXPECT_NEAR(decoded.G, 0.2158605f, 1e-5f);
    EXPECT_FLOAT_EQ(decoded.B, 1.0f);
    EXPECT_NEAR(decoded.A, 128.0f / 255.0f, 1e-6f) << "alpha is not sRGB-decoded";
    // Near black the sRGB curve is a straight line, so 10 is only scaled to 0..1 and divided by
    // 12.92.
    EXPECT_NEAR(FLinearColor(FColor(10, 0, 0)).R, 10.0f / 255.0f / 12.92f, 1e-7f) << "linear toe";
}

TEST(CoreColor, QuantizingClampsAndRounds)
{
    // 0.5 * 255 is 127.5, which ToFColor cuts to 127 and QuantizeRound takes to 128. Both clamp 2
    // to 255 and -1 to 0.
    EXPECT_EQ(FLinearColor(2.0f, -1.0f, 0.5f, 1.0f).ToFColor(false), FColor(255, 0, 127, 255));
    EXPECT_EQ(FLinearColor(2.0f, -1.0f, 0.5f, 1.0f).QuantizeRound(), FColor(255, 0, 128, 255));
    // Encoding lifts 0.5 to 188 in the colour channels, while alpha skips the curve and stays at
    // 127.
    EXPECT_EQ(FLinearColor(0.5f, 0.5f, 0.5f, 0.5f).ToFColor(true), FColor(188, 188, 188, 127));
    EXPECT_EQ(FLinearColor::White.ToFColor(true), FColor::White);
    EXPECT_EQ(FLinearColor::Transparent.ToFColor(true), FColor::Transparent);
}

TEST(CoreColor, LinearArithmetic)
{
    const FLinearColor a(0.2f, 0.4f, 0.6f, 1.0f);
    EXPECT_TRUE(NearlyEquals(a + a, FLinearColor(0.4f, 0.8f, 1.2f, 2.0f)));
    EXPECT_TRUE(NearlyEquals(a - a, FLinearColor(0, 0, 0, 0)));
    EXPECT_TRUE(NearlyEquals(a * 0.5f, FLinearColor(0.1f, 0.2f, 0.3f, 0.5f)));
    EXPECT_TRUE(NearlyEquals(a * FLinearColor::Red, FLinearColor(0.2f, 0, 0, 1)));
    EXPECT_FALSE(a.Equals(FLinearColor(0.2f, 0.4f, 0.6f, 0.9f)));
    EXPECT_EQ(FLinearColor(1, 1, 1).A, 1.0f);
}

TEST(CoreColor, Text)
{
    EXPECT_TRUE(FLinearColor::Red.ToString().Equals("(R=1.000000,G=0.000000,B=0.000000,A=1.000000)"));
    EXPECT_TRUE(FColor::Orange.ToString().Equals("(R=243,G=156,B=18,A=255)"));
}
