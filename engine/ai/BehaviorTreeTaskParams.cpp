/*
 * Checks the fields of a behaviour-tree task node's JSON parameters against the rules its task
 * asks for. The value checks look a field up, import it into a local of the wanted type and then
 * test it where a rule applies; the imported value is dropped, since only the verdict counts.
 * Errors go to the shared reader under the field's full path. The checks do not depend on each
 * other, so a task can call them in any order.
 */
#include "engine/ai/BehaviorTreeTaskParams.h"

#include "engine/content/ContentReader.h"
#include "engine/core/TextEscape.h"
#include "engine/object/Enum.h"

// The reader, the JSON and the blackboard are held by reference or pointer, so they must outlive
// this object. The blackboard may be null; only CheckKey needs one.
FBehaviorTreeTaskParams::FBehaviorTreeTaskParams(FContentReader& InReader,
                                                 const nlohmann::ordered_json& InParams, FString InField,
                                                 const UBlackboardData* InBlackboard)
    : Reader(InReader), Params(InParams), Field(std::move(InField)), Blackboard(InBlackboard)
{
}

FString FBehaviorTreeTaskParams::FieldOf(const char* Name) const
{
    return JoinField(Field, Name);
}

const nlohmann::ordered_json* FBehaviorTreeTaskParams::Find(const char* Name, bool bRequired)
{
    // A field written as JSON null still counts as found, so it goes on to the type import instead
    // of passing as absent.
    const auto Found = Params.find(Name);
    if (Found != Params.end())
    {
        return &*Found;
    }
    if (bRequired)
    {
        Reader.Fail(FieldOf(Name), "missing");
    }
    return nullptr;
}

bool FBehaviorTreeTaskParams::ExpectFields(std::initializer_list<const char*> Known)
{
    return Reader.ExpectFields(Params, Field, TArray<const char*>(Known));
}

bool FBehaviorTreeTaskParams::CheckNumber(const char* Name, bool bRequired, double Min, double Max)
{
    const nlohmann::ordered_json* Value = Find(Name, bRequired);
    if (!Value)
    {
        // Find has already recorded a missing required field, so no second error is added here.
        return !bRequired;
    }
    double Number = 0.0;
    if (!Reader.Import(*Value, FieldOf(Name), Number))
    {
        return false;
    }
    if (Number < Min || Number > Max)
    {
        // With limits 0 to 3, a 5 gives "5 is not from 0 to 3"; with the default maximum, -1 and a
        // minimum of 0 give "-1 is below 0".
        return Reader.Fail(FieldOf(Name), Max < 1e30
                                              ? FString::Printf("%g is not from %g to %g", Number, Min, Max)
                                              : FString::Printf("%g is below %g", Number, Min));
    }
    return true;
}

bool FBehaviorTreeTaskParams::CheckBool(const char* Name, bool bRequired)
{
    const nlohmann::ordered_json* Value = Find(Name, bRequired);
    bool Flag = false;
    return Value ? Reader.Import(*Value, FieldOf(Name), Flag) : !bRequired;
}

bool FBehaviorTreeTaskParams::CheckKey(const char* Name, bool bRequired,
                                       std::initializer_list<EBlackboardKeyType> Types)
{
    const nlohmann::ordered_json* Value = Find(Name, bRequired);
    FName KeyName;
    if (!Value)
    {
        return !bRequired;
    }
    if (!Reader.Import(*Value, FieldOf(Name), KeyName))
    {
        return false;
    }
    // Tested only once a key name has been read, so a task that leaves out an optional key also
    // loads in a tree with no blackboard.
    if (!Blackboard)
    {
        return Reader.Fail(FieldOf(Name), "the tree names no blackboard");
    }
    const FBlackboard::FKey KeyID = Blackboard->GetKeyID(KeyName);
    if (KeyID == FBlackboard::InvalidKey)
    {
        return Reader.Fail(FieldOf(Name), "blackboard " + Blackboard->GetName() + " has no key '" +
                                              EscapeText(KeyName.ToString().View()) + "'");
    }
    const EBlackboardKeyType KeyType = Blackboard->GetKey(KeyID)->KeyType;
    FString Expected;
    // The first matching type ends the check; otherwise the names are gathered for the error, so
    // Object and Vector become "Object or Vector".
    for (const EBlackboardKeyType Type : Types)
    {
        if (Type == KeyType)
        {
            return true;
        }
        Expected += (Expected.IsEmpty() ? FString() : FString(" or ")) +
                    StaticEnum<EBlackboardKeyType>()->GetNameStringByValue(int64(Type));
    }
    return Reader.Fail(FieldOf(Name),
                       "key '" + EscapeText(KeyName.ToString().View()) + "' holds a " +
                           StaticEnum<EBlackboardKeyType>()->GetNameStringByValue(int64(KeyType)) +
                           ", not a " + Expected);
}

bool FBehaviorTreeTaskParams::CheckEnumerator(const char* Name, bool bRequired, const UEnum& Enum)
{
    const nlohmann::ordered_json* Value = Find(Name, bRequired);
    FString Enumerator;
    if (!Value)
    {
        return !bRequired;
    }
    if (!Reader.Import(*Value, FieldOf(Name), Enumerator))
    {
        return false;
    }
    if (Enum.GetValueByName(Enumerator) == INDEX_NONE)
    {
        return Reader.Fail(FieldOf(Name),
                           Enum.GetName() + " has no enumerator '" + EscapeText(Enumerator.View()) + "'");
    }
    return true;
}

bool FBehaviorTreeTaskParams::CheckNotBoth(const char* First, const char* Second)
{
    // Giving neither field passes too. The error is placed on the second field.
    if (Params.contains(First) && Params.contains(Second))
    {
        return Reader.Fail(FieldOf(Second), FString("give ") + First + " or " + Second + ", not both");
    }
    return true;
}
