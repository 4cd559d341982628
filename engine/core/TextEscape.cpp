/*
 * Walks the input byte by byte and turns it into plain ASCII. Bytes below 0x80 are copied or
 * escaped on their own; a higher byte is handed, with the rest of the text, to the decoder, whose
 * returned length tells the loop how far to move on. Nothing is kept between calls.
 */
#include "engine/core/TextEscape.h"

namespace
{
// The code point of the UTF-8 sequence at the start of Text and its length in bytes; length 0 when the
// sequence is not valid UTF-8 (a stray continuation byte, a cut-off, overlong or surrogate sequence).
struct FCodePoint
{
    uint32 Value = 0;
    size_t Length = 0;
};

FCodePoint DecodeUtf8(std::string_view Text)
{
    const auto Byte = [&Text](size_t Index) { return uint32(static_cast<unsigned char>(Text[Index])); };
    const uint32 Lead = Byte(0);
    // 0x80 to 0xC1 give 0: continuation bytes, and two leads that could start just overlong forms.
    // Leads from 0xF5 fall through to 3, so the next line has to reject them by value.
    const size_t Length = Lead >= 0xF0 && Lead <= 0xF4 ? 4 : Lead >= 0xE0 ? 3 : Lead >= 0xC2 ? 2 : 0;
    if (Length == 0 || Lead >= 0xF5 || Text.size() < Length)
    {
        return {};
    }
    // Drops the length bits of the lead: for C3 A9 the mask is 0x1F, leaving 3, and the loop makes
    // (3 << 6) | 0x29 = 0xE9.
    uint32 Value = Lead & (0x7Fu >> Length);
    for (size_t Index = 1; Index < Length; ++Index)
    {
        if ((Byte(Index) & 0xC0) != 0x80)
        {
            return {};
        }
        Value = (Value << 6) | (Byte(Index) & 0x3F);
    }
    constexpr uint32 SmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    if (Value < SmallestOfLength[Length] || Value > 0x10FFFF || (Value >= 0xD800 && Value <= 0xDFFF))
    {
        return {};
    }
    return {Value, Length};
}

void AppendEscape(FString& Out, unsigned char Character)
{
    switch (Character)
    {
    case '\t':
        Out += "\\t";
        return;
    case '\n':
        Out += "\\n";
        return;
    case '\r':
        Out += "\\r";
        return;
    default:
        Out += FString::Printf("\\u%04x", unsigned(Character));
    }
}
} // namespace

FString EscapeText(std::string_view Text)
{
    FString Out;
    for (size_t Index = 0; Index < Text.size();)
    {
        const unsigned char Character = static_cast<unsigned char>(Text[Index]);
        if (Character >= 0x80)
        {
            const FCodePoint Point = DecodeUtf8(Text.substr(Index));
            if (Point.Length == 0)
            {
                Out += FString::Printf("\\x%02x", unsigned(Character));
                // Skips one byte, so whatever follows the bad one is decoded afresh.
                ++Index;
                continue;
            }
            Out += FString::Printf(Point.Value > 0xFFFF ? "\\U%08x" : "\\u%04x", unsigned(Point.Value));
            Index += Point.Length;
            continue;
        }
        if (Character < 0x20 || Character == 0x7F)
        {
            AppendEscape(Out, Character);
        }
        else
        {
            Out.AppendChar(char(Character));
        }
        ++Index;
    }
    return Out;
}
