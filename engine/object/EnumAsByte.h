#pragma once

#include "engine/core/CoreTypes.h"

// An enum value held in one byte, as reflected plain enums are stored and passed.
template <class TEnum> class TEnumAsByte
{
public:
    TEnumAsByte() = default;
    TEnumAsByte(TEnum InValue) : Value(static_cast<uint8>(InValue)) {}
    explicit TEnumAsByte(int32 InValue) : Value(static_cast<uint8>(InValue)) {}

    operator TEnum() const { return static_cast<TEnum>(Value); }
    TEnum GetValue() const { return static_cast<TEnum>(Value); }
    uint8 GetIntValue() const { return Value; }

    bool operator==(TEnum Other) const { return Value == static_cast<uint8>(Other); }
    bool operator==(TEnumAsByte Other) const { return Value == Other.Value; }

private:
    uint8 Value = 0;
};

class UEnum;
// The reflected enum of an enum type; each reflected enum's source file defines it (IMPLEMENT_ENUM).
template <class TEnum> UEnum* StaticEnum();

#define DECLARE_ENUM_REFLECTION(Enum) template <> UEnum* StaticEnum<Enum>();
