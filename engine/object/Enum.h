#pragma once

#include "engine/core/Pair.h"
#include "engine/object/EnumAsByte.h"
#include "engine/object/Field.h"

// A reflected enum: its enumerators' registered names and values, in declaration order, followed by the
// "_MAX" entry the platform adds (one above the largest value).
class UEnum : public UField
{
public:
    enum class ECppForm : uint8
    {
        // Registered names carry no prefix: "SEEK".
        Regular,
        // Registered names are qualified by the enum's name: "RobotAI_State::Attack".
        EnumClass,
    };

    UEnum(FName InName, UPackage* InPackage, ECppForm InForm, TArray<TPair<FString, int64>> Enumerators);

    ECppForm GetCppForm() const { return CppForm; }
    int32 NumEnums() const { return Names.Num(); }
    FName GetNameByIndex(int32 Index) const
    {
        return Names.IsValidIndex(Index) ? Names[Index].Key : NAME_None;
    }
    int64 GetValueByIndex(int32 Index) const
    {
        return Names.IsValidIndex(Index) ? Names[Index].Value : INDEX_NONE;
    }

    // The registered name of the value, or none.
    FName GetNameByValue(int64 Value) const;
    // The enumerator's own name without the enum's qualification ("Attack").
    FString GetNameStringByValue(int64 Value) const;
    // Accepts the registered name or the short one; INDEX_NONE for an unknown name.
    int64 GetValueByName(const FString& Name) const;
    bool IsValidEnumValue(int64 Value) const;
    int64 GetMaxEnumValue() const;

private:
    ECppForm CppForm;
    TArray<TPair<FName, int64>> Names;
};
