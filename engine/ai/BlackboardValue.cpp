/*
 * Builds zero values for blackboard keys and answers whether a value is set or can be read as a
 * number. All of it works from the variant's active alternative, whose index is the key type.
 */
#include "engine/ai/BlackboardValue.h"

// This compares only the count, 10 here; the order of the alternatives must be kept equal to the
// enum's by hand.
static_assert(std::variant_size_v<FBlackboardValue::FData> == size_t(EBlackboardKeyType::Enum) + 1,
              "one alternative for each key type");

namespace
{
template <size_t... Index> FBlackboardValue::FData MakeZero(size_t TypeIndex, std::index_sequence<Index...>)
{
    // Built once, one default value per alternative, because an index known only at run time
    // cannot be a template argument.
    static const FBlackboardValue::FData Zeros[] = {FBlackboardValue::FData(std::in_place_index<Index>)...};
    return Zeros[TypeIndex];
}

struct FIsSet
{
    bool bWritten;

    bool operator()(float Value) const { return Value != 0.0f; }
    bool operator()(int32 Value) const { return Value != 0; }
    bool operator()(bool Value) const { return Value; }
    bool operator()(const FVector&) const { return bWritten; }
    bool operator()(const FRotator&) const { return bWritten; }
    bool operator()(FName Value) const { return !Value.IsNone(); }
    bool operator()(const FString& Value) const { return !Value.IsEmpty(); }
    bool operator()(const TWeakObjectPtr<UObject>& Value) const { return Value.IsValid(); }
    bool operator()(UClass* Value) const { return Value != nullptr; }
    bool operator()(uint8 Value) const { return Value != 0; }
};
} // namespace

FBlackboardValue FBlackboardValue::ZeroOf(EBlackboardKeyType Type)
{
    return {MakeZero(size_t(Type), std::make_index_sequence<std::variant_size_v<FData>>{}), false};
}

bool FBlackboardValue::IsSet() const
{
    return std::visit(FIsSet{bWritten}, Data);
}

// A bool does not count as a number here. On false, OutNumber is left as it was.
bool FBlackboardValue::GetNumber(double& OutNumber) const
{
    if (const float* Float = std::get_if<float>(&Data))
    {
        OutNumber = *Float;
    }
    else if (const int32* Int = std::get_if<int32>(&Data))
    {
        OutNumber = *Int;
    }
    else if (const uint8* Enum = std::get_if<uint8>(&Data))
    {
        OutNumber = *Enum;
    }
    else
    {
        return false;
    }
    return true;
}
