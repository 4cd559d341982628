/*
 * Defines a float colour for arithmetic and a byte colour for storage, with explicit conversions
 * between them. The float type does its maths on all four channels without clamping; limits apply
 * only when ToFColor or QuantizeRound makes bytes. Going from bytes to floats, the caller chooses
 * between the decoding constructor and ReinterpretAsLinear, which give different values for the
 * same bytes.
 */
#pragma once

#include "engine/core/CoreTypes.h"
#include "engine/core/MathUtility.h"

#include <iosfwd>

// Declarations are enough here, since both types appear only in function signatures before they
// are needed in full; code that calls ToString has to include the string header.
class FString;
struct FColor;

// Colour in linear space, one float per channel; values may exceed 1 for HDR.
struct FLinearColor
{
    float R = 0.0f;
    float G = 0.0f;
    float B = 0.0f;
    float A = 0.0f;

    // Only declared here, because the type is incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const FLinearColor White;
    static const FLinearColor Gray;
    static const FLinearColor Black;
    static const FLinearColor Transparent;
    static const FLinearColor Red;
    static const FLinearColor Green;
    static const FLinearColor Blue;
    static const FLinearColor Yellow;

    // Leaves all channels at 0, alpha too, so a default colour equals Transparent and not Black.
    constexpr FLinearColor() = default;
    // Alpha defaults to opaque when only three channels are given.
    constexpr FLinearColor(float r, float g, float b, float a = 1.0f) : R(r), G(g), B(b), A(a) {}
    // Decodes sRGB colour channels; alpha is linear already.
    explicit FLinearColor(const FColor& color);

    // The operators treat alpha like the other channels: White + White has an alpha of 2, and
    // White * 0.5f has an alpha of 0.5.
    constexpr FLinearColor operator+(const FLinearColor& c) const
    {
        return {R + c.R, G + c.G, B + c.B, A + c.A};
    }
    constexpr FLinearColor operator-(const FLinearColor& c) const
    {
        return {R - c.R, G - c.G, B - c.B, A - c.A};
    }
    constexpr FLinearColor operator*(const FLinearColor& c) const
    {
        return {R * c.R, G * c.G, B * c.B, A * c.A};
    }
    constexpr FLinearColor operator*(float s) const { return {R * s, G * s, B * s, A * s}; }
    // The divisor is not checked, so s must not be 0 if finite channels are expected.
    constexpr FLinearColor operator/(float s) const { return {R / s, G / s, B / s, A / s}; }
    constexpr FLinearColor& operator+=(const FLinearColor& c) { return *this = *this + c; }
    constexpr FLinearColor& operator*=(float s) { return *this = *this * s; }
    // Exact comparison; for computed colours Equals allows for rounding.
    constexpr bool operator==(const FLinearColor& c) const
    {
        return R == c.R && G == c.G && B == c.B && A == c.A;
    }
    bool Equals(const FLinearColor& c, float tolerance = KINDA_SMALL_NUMBER) const;

    // Clamps to [0, 1] and quantises; with `bSRGB` the colour channels are sRGB-encoded first.
    FColor ToFColor(bool bSRGB) const;
    // Clamps to [0, 1] and rounds each channel to the nearest of 256 steps, without sRGB encoding.
    FColor QuantizeRound() const;

    // "(R=1.000000,G=0.000000,B=0.000000,A=1.000000)"
    FString ToString() const;
};

// Inline lets every source file that includes this header share one definition, and constexpr sets
// the values at compile time, so they can be used during static initialisation.
inline constexpr FLinearColor FLinearColor::White{1.0f, 1.0f, 1.0f};
// Half of the linear range, which ToFColor(true) encodes as 188 rather than 128.
inline constexpr FLinearColor FLinearColor::Gray{0.5f, 0.5f, 0.5f};
inline constexpr FLinearColor FLinearColor::Black{0.0f, 0.0f, 0.0f};
inline constexpr FLinearColor FLinearColor::Transparent{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr FLinearColor FLinearColor::Red{1.0f, 0.0f, 0.0f};
inline constexpr FLinearColor FLinearColor::Green{0.0f, 1.0f, 0.0f};
inline constexpr FLinearColor FLinearColor::Blue{0.0f, 0.0f, 1.0f};
inline constexpr FLinearColor FLinearColor::Yellow{1.0f, 1.0f, 0.0f};

// Lets the scale stand on the left, with the same result as c * scale.
constexpr FLinearColor operator*(float scale, const FLinearColor& c)
{
    return c * scale;
}

// 8-bit colour, normally sRGB-encoded.
struct FColor
{
    // Zero in every channel by default, so FColor() equals Transparent; the constructor with three
    // channels gives an alpha of 255.
    uint8 R = 0;
    uint8 G = 0;
    uint8 B = 0;
    uint8 A = 0;

    static const FColor White;
    static const FColor Black;
    static const FColor Transparent;
    static const FColor Red;
    static const FColor Green;
    static const FColor Blue;
    static const FColor Yellow;
    static const FColor Cyan;
    static const FColor Magenta;
    static const FColor Orange;
    static const FColor Purple;
    static const FColor Turquoise;
    static const FColor Silver;
    static const FColor Emerald;

    constexpr FColor() = default;
    constexpr FColor(uint8 r, uint8 g, uint8 b, uint8 a = 255) : R(r), G(g), B(b), A(a) {}

    constexpr bool operator==(const FColor& c) const { return R == c.R && G == c.G && B == c.B && A == c.A; }
    // Channel / 255 with no sRGB decoding.
    FLinearColor ReinterpretAsLinear() const;

    // "(R=255,G=0,B=0,A=255)"
    FString ToString() const;
};

// The braces reject values that do not fit a byte at compile time. These are raw bytes: building
// an FLinearColor from Orange decodes them, so its green is not 156 / 255.
inline constexpr FColor FColor::White{255, 255, 255};
inline constexpr FColor FColor::Black{0, 0, 0};
inline constexpr FColor FColor::Transparent{0, 0, 0, 0};
inline constexpr FColor FColor::Red{255, 0, 0};
inline constexpr FColor FColor::Green{0, 255, 0};
inline constexpr FColor FColor::Blue{0, 0, 255};
inline constexpr FColor FColor::Yellow{255, 255, 0};
inline constexpr FColor FColor::Cyan{0, 255, 255};
inline constexpr FColor FColor::Magenta{255, 0, 255};
inline constexpr FColor FColor::Orange{243, 156, 18};
inline constexpr FColor FColor::Purple{169, 7, 228};
inline constexpr FColor FColor::Turquoise{26, 188, 156};
inline constexpr FColor FColor::Silver{189, 195, 199};
inline constexpr FColor FColor::Emerald{46, 204, 113};

std::ostream& operator<<(std::ostream& stream, const FLinearColor& color);
std::ostream& operator<<(std::ostream& stream, const FColor& color);
