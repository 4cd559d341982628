#pragma once

#include "engine/core/Array.h"
#include "engine/core/Name.h"
#include "engine/object/EnumAsByte.h"
#include "engine/object/Object.h"
#include "engine/object/ScriptStruct.h"

// What a blackboard key holds.
enum class EBlackboardKeyType : uint8
{
    Float,
    Int,
    Bool,
    Vector,
    Rotator,
    Name,
    String,
    Object,
    Class,
    Enum,
};
DECLARE_ENUM_REFLECTION(EBlackboardKeyType)

namespace FBlackboard
{
// A key's place among all the keys of a blackboard asset, its parents' first.
using FKey = uint8;
inline constexpr FKey InvalidKey = 255;
} // namespace FBlackboard

// One key of a blackboard asset: content writes {"Name": "CoolDown", "Type": "Float"}.
struct FBlackboardEntry
{
    GENERATED_STRUCT_BODY(FBlackboardEntry)

    FName EntryName;
    EBlackboardKeyType KeyType = EBlackboardKeyType::Float;

    bool operator==(const FBlackboardEntry& Other) const = default;
};

// The keys of a blackboard ("Blackboard" content): its own after those of its parent, which it extends.
class UBlackboardData : public UObject
{
    GENERATED_BODY(UBlackboardData, UObject)

public:
    UBlackboardData* Parent = nullptr;
    TArray<FBlackboardEntry> Keys;

    // Its parents' keys and its own.
    int32 GetNumKeys() const;
    const FBlackboardEntry* GetKey(FBlackboard::FKey KeyID) const;
    // InvalidKey when neither the asset nor a parent has the key.
    FBlackboard::FKey GetKeyID(FName KeyName) const;

    // Whether every key can be told apart: a name, none used twice (parents included), and no more keys than
    // a key ID can name. Otherwise false, with the problem and the index of the first own key at fault
    // (INDEX_NONE when the whole asset is).
    bool CheckKeys(FString& OutProblem, int32& OutKeyIndex) const;
};
