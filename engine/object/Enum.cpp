/*
 * Builds the name and value table of a reflected enum and searches it in declaration order.
 * Lookups accept or return names with or without the enum's qualifier, depending on its form.
 */
#include "engine/object/Enum.h"

#include <algorithm>

UEnum::UEnum(FName InName, UPackage* InPackage, ECppForm InForm, TArray<TPair<FString, int64>> Enumerators)
    : UField(InName, InPackage), CppForm(InForm)
{
    const FString Qualifier = CppForm == ECppForm::EnumClass ? GetName() + "::" : FString();
    // Starting at -1 gives an empty enum a "_MAX" of 0. With the values 0, 1 and 5 it is 6.
    int64 MaxValue = -1;
    for (const TPair<FString, int64>& Enumerator : Enumerators)
    {
        Names.Add(TPair<FName, int64>{FName(Qualifier + Enumerator.Key), Enumerator.Value});
        MaxValue = std::max(MaxValue, Enumerator.Value);
    }
    Names.Add(TPair<FName, int64>{FName(Qualifier + GetName() + "_MAX"), MaxValue + 1});
}

FName UEnum::GetNameByValue(int64 Value) const
{
    for (const TPair<FName, int64>& Entry : Names)
    {
        if (Entry.Value == Value)
        {
            // When enumerators share a value, the one declared first is returned.
            return Entry.Key;
        }
    }
    return NAME_None;
}

FString UEnum::GetNameStringByValue(int64 Value) const
{
    const FString Full = GetNameByValue(Value).ToString();
    FString Short;
    // Regular enums have no "::" to split at, so their full name is already the short one.
    return Full.Split("::", nullptr, &Short) ? Short : Full;
}

int64 UEnum::GetValueByName(const FString& Name) const
{
    const FString Qualifier = GetName() + "::";
    for (const TPair<FName, int64>& Entry : Names)
    {
        const FString Registered = Entry.Key.ToString();
        if (Registered == Name || (CppForm == ECppForm::EnumClass && Registered == Qualifier + Name))
        {
            return Entry.Value;
        }
    }
    return INDEX_NONE;
}

bool UEnum::IsValidEnumValue(int64 Value) const
{
    // The value of the added "_MAX" entry counts as valid too.
    return !GetNameByValue(Value).IsNone();
}

int64 UEnum::GetMaxEnumValue() const
{
    // The last entry is "_MAX", so this is one above the largest declared value.
    return Names.IsEmpty() ? 0 : Names.Last().Value;
}
