#pragma once

#include "engine/ai/BlackboardData.h"
#include "engine/core/String.h"

#include <nlohmann/json.hpp>

#include <initializer_list>

class FContentReader;
class UEnum;

// A task node's "Params" while its tree loads, for the task's check: each check records an error naming
// the file and the field, and returns false, when the value is broken. Absent optional fields pass.
class FBehaviorTreeTaskParams
{
public:
    FBehaviorTreeTaskParams(FContentReader& InReader, const nlohmann::ordered_json& InParams, FString InField,
                            const UBlackboardData* InBlackboard);

    const nlohmann::ordered_json& GetParams() const { return Params; }

    // Every field is among the known ones.
    bool ExpectFields(std::initializer_list<const char*> Known);
    // A number of at least Min (and at most Max).
    bool CheckNumber(const char* Name, bool bRequired, double Min, double Max = 1e30);
    bool CheckBool(const char* Name, bool bRequired);
    // The name of a key of the tree's blackboard that holds one of those types.
    bool CheckKey(const char* Name, bool bRequired, std::initializer_list<EBlackboardKeyType> Types);
    // The name of one of the enum's enumerators, short ("Attack") or registered.
    bool CheckEnumerator(const char* Name, bool bRequired, const UEnum& Enum);
    // At most one of the two fields is given.
    bool CheckNotBoth(const char* First, const char* Second);

private:
    // The field's value; null when it is absent (an error when it is required).
    const nlohmann::ordered_json* Find(const char* Name, bool bRequired);
    FString FieldOf(const char* Name) const;

    FContentReader& Reader;
    const nlohmann::ordered_json& Params;
    FString Field;
    const UBlackboardData* Blackboard;
};
