/*
 * Converts between linear float colours and 8-bit colours. Bytes are first scaled to [0, 1] and
 * then decoded with the sRGB curve or taken as they are; the way back optionally encodes, clamps
 * and quantises. Alpha bypasses the curve in both directions.
 */
#include "engine/core/Color.h"

#include "engine/core/String.h"

#include <ostream>

namespace
{
// A straight line near black and a power curve above it. Byte 128 is 0.502 encoded and comes out
// as about 0.216.
float SrgbToLinear(float encoded)
{
    return encoded <= 0.04045f ? encoded / 12.92f : FMath::Pow((encoded + 0.055f) / 1.055f, 2.4f);
}

// The inverse curve: linear 0.5 becomes about 0.735.
float LinearToSrgb(float linear)
{
    return linear <= 0.0031308f ? linear * 12.92f : 1.055f * FMath::Pow(linear, 1.0f / 2.4f) - 0.055f;
}

float ByteToUnit(uint8 value)
{
    return static_cast<float>(value) / 255.0f;
}

// Splits [0, 1] into 256 equal bins, so only exactly 1 maps to 255.
uint8 UnitToByteFloor(float value)
{
    // Clamping first keeps the product within 0 to 255.999, so the result fits a byte. 0.25 gives
    // 63.99975 and so 63, where UnitToByteRound gives 64.
    return static_cast<uint8>(FMath::FloorToInt(FMath::Clamp(value, 0.0f, 1.0f) * 255.999f));
}

uint8 UnitToByteRound(float value)
{
    return static_cast<uint8>(FMath::RoundToInt(FMath::Clamp(value, 0.0f, 1.0f) * 255.0f));
}
} // namespace

FLinearColor::FLinearColor(const FColor& color)
    : R(SrgbToLinear(ByteToUnit(color.R))), G(SrgbToLinear(ByteToUnit(color.G))),
      B(SrgbToLinear(ByteToUnit(color.B))), A(ByteToUnit(color.A))
{
}

bool FLinearColor::Equals(const FLinearColor& c, float tolerance) const
{
    // Every channel, alpha included, must be within the tolerance; a difference of exactly the
    // tolerance passes.
    return FMath::Abs(R - c.R) <= tolerance && FMath::Abs(G - c.G) <= tolerance &&
           FMath::Abs(B - c.B) <= tolerance && FMath::Abs(A - c.A) <= tolerance;
}

FColor FLinearColor::ToFColor(bool bSRGB) const
{
    // Linear 0.5 becomes 188 with bSRGB and 127 without.
    const auto encode = [bSRGB](float channel)
    { return UnitToByteFloor(bSRGB ? LinearToSrgb(FMath::Clamp(channel, 0.0f, 1.0f)) : channel); };
    return FColor(encode(R), encode(G), encode(B), UnitToByteFloor(A));
}

FColor FLinearColor::QuantizeRound() const
{
    return FColor(UnitToByteRound(R), UnitToByteRound(G), UnitToByteRound(B), UnitToByteRound(A));
}

FString FLinearColor::ToString() const
{
    return FString::Printf("(R=%f,G=%f,B=%f,A=%f)", R, G, B, A);
}

FLinearColor FColor::ReinterpretAsLinear() const
{
    // Byte 128 becomes 0.502 here, while the FLinearColor constructor would decode it to 0.216.
    return FLinearColor(ByteToUnit(R), ByteToUnit(G), ByteToUnit(B), ByteToUnit(A));
}

FString FColor::ToString() const
{
    return FString::Printf("(R=%i,G=%i,B=%i,A=%i)", R, G, B, A);
}

std::ostream& operator<<(std::ostream& stream, const FLinearColor& color)
{
    return stream << color.ToString();
}

std::ostream& operator<<(std::ostream& stream, const FColor& color)
{
    return stream << color.ToString();
}
