#pragma once

#include "engine/ai/BlackboardData.h"
#include "engine/core/Rotator.h"
#include "engine/core/Vector.h"
#include "engine/object/WeakObjectPtr.h"

#include <variant>

class UClass;

// The value of one blackboard key. The alternative it holds is the key's type, in the order of
// EBlackboardKeyType; objects are held weakly, so a destroyed object reads as none.
struct FBlackboardValue
{
    using FData = std::variant<float, int32, bool, FVector, FRotator, FName, FString, TWeakObjectPtr<UObject>,
                               UClass*, uint8>;

    FData Data;
    // Written since the blackboard was initialised or the key cleared.
    bool bWritten = false;

    // The zero value of the type, not written.
    static FBlackboardValue ZeroOf(EBlackboardKeyType Type);
    EBlackboardKeyType GetType() const { return EBlackboardKeyType(Data.index()); }

    // A vector or a rotator is set once written (zero is a place like any other); any other value when it is
    // not its zero value (a bool when true, an object while it lives).
    bool IsSet() const;
    // Float, Int and Enum values as a number; false for the other types.
    bool GetNumber(double& OutNumber) const;
};

template <class T, size_t Index = 0> constexpr EBlackboardKeyType BlackboardKeyTypeOf()
{
    if constexpr (std::is_same_v<std::variant_alternative_t<Index, FBlackboardValue::FData>, T>)
    {
        return EBlackboardKeyType(Index);
    }
    else
    {
        return BlackboardKeyTypeOf<T, Index + 1>();
    }
}
