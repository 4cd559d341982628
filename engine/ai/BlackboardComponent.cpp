/*
 * Stores one typed value for each key of a blackboard asset and gives access to it by key name.
 * Initialization fills the value array from the asset; after that, a name is turned into a key ID,
 * which indexes the array. The typed setters and getters are thin wrappers over two templates,
 * which share one lookup that compares the key's type with the one asked for. When that lookup
 * fails, an error is logged, a write is dropped and a read returns a default value.
 * InitializeBlackboard must succeed before any key can be found.
 */
#include "engine/ai/BlackboardComponent.h"

#include "engine/log/EventLog.h"
#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(UBlackboardComponent, "/Script/AIModule")

void UBlackboardComponent::RegisterReflection(TClassBuilder<UBlackboardComponent>& Builder)
{
    // The names in braces follow the order of the C++ parameters. Of the two data members, only
    // the asset pointer is registered as a property.
    Builder.Property("BlackboardAsset", &UBlackboardComponent::BlackboardAsset, UP::Transient)
        .Function("SetValueAsFloat", &UBlackboardComponent::SetValueAsFloat, {"KeyName", "FloatValue"},
                  UF::BlueprintCallable)
        .Function("SetValueAsInt", &UBlackboardComponent::SetValueAsInt, {"KeyName", "IntValue"},
                  UF::BlueprintCallable)
        .Function("SetValueAsBool", &UBlackboardComponent::SetValueAsBool, {"KeyName", "BoolValue"},
                  UF::BlueprintCallable)
        .Function("SetValueAsVector", &UBlackboardComponent::SetValueAsVector, {"KeyName", "VectorValue"},
                  UF::BlueprintCallable)
        .Function("SetValueAsRotator", &UBlackboardComponent::SetValueAsRotator, {"KeyName", "RotatorValue"},
                  UF::BlueprintCallable)
        .Function("SetValueAsName", &UBlackboardComponent::SetValueAsName, {"KeyName", "NameValue"},
                  UF::BlueprintCallable)
        .Function("SetValueAsString", &UBlackboardComponent::SetValueAsString, {"KeyName", "StringValue"},
                  UF::BlueprintCallable)
        .Function("SetValueAsObject", &UBlackboardComponent::SetValueAsObject, {"KeyName", "ObjectValue"},
                  UF::BlueprintCallable)
        .Function("SetValueAsClass", &UBlackboardComponent::SetValueAsClass, {"KeyName", "ClassValue"},
                  UF::BlueprintCallable)
        .Function("SetValueAsEnum", &UBlackboardComponent::SetValueAsEnum, {"KeyName", "EnumValue"},
                  UF::BlueprintCallable)
        .Function("GetValueAsFloat", &UBlackboardComponent::GetValueAsFloat, {"KeyName"}, UF::BlueprintPure)
        .Function("GetValueAsInt", &UBlackboardComponent::GetValueAsInt, {"KeyName"}, UF::BlueprintPure)
        .Function("GetValueAsBool", &UBlackboardComponent::GetValueAsBool, {"KeyName"}, UF::BlueprintPure)
        .Function("GetValueAsVector", &UBlackboardComponent::GetValueAsVector, {"KeyName"}, UF::BlueprintPure)
        .Function("GetValueAsRotator", &UBlackboardComponent::GetValueAsRotator, {"KeyName"},
                  UF::BlueprintPure)
        .Function("GetValueAsName", &UBlackboardComponent::GetValueAsName, {"KeyName"}, UF::BlueprintPure)
        .Function("GetValueAsString", &UBlackboardComponent::GetValueAsString, {"KeyName"}, UF::BlueprintPure)
        .Function("GetValueAsObject", &UBlackboardComponent::GetValueAsObject, {"KeyName"}, UF::BlueprintPure)
        .Function("GetValueAsClass", &UBlackboardComponent::GetValueAsClass, {"KeyName"}, UF::BlueprintPure)
        .Function("GetValueAsEnum", &UBlackboardComponent::GetValueAsEnum, {"KeyName"}, UF::BlueprintPure)
        .Function("ClearValue", &UBlackboardComponent::ClearValue, {"KeyName"}, UF::BlueprintCallable)
        .Function("IsVectorValueSet", &UBlackboardComponent::IsVectorValueSet, {"KeyName"},
                  UF::BlueprintPure);
}

// The asset is checked before anything is changed, so a refused asset leaves the old one and its
// values in place. On success the old values are lost, even when the same asset is given again.
bool UBlackboardComponent::InitializeBlackboard(UBlackboardData& NewAsset)
{
    FString Problem;
    int32 KeyIndex = INDEX_NONE;
    if (!NewAsset.CheckKeys(Problem, KeyIndex))
    {
        FEventLog::Get().Error(FString::Printf("%s cannot use blackboard %s: %s", *GetPathName(),
                                               *NewAsset.GetName(), *Problem));
        return false;
    }
    BlackboardAsset = &NewAsset;
    Values.Reset();
    // Adding in ID order makes each key's ID its index in Values. The cast to the 8-bit key type
    // cannot wrap, since CheckKeys has limited the count to 254.
    for (int32 KeyID = 0; KeyID < NewAsset.GetNumKeys(); ++KeyID)
    {
        Values.Add(FBlackboardValue::ZeroOf(NewAsset.GetKey(FBlackboard::FKey(KeyID))->KeyType));
    }
    return true;
}

FBlackboard::FKey UBlackboardComponent::GetKeyID(FName KeyName) const
{
    return BlackboardAsset ? BlackboardAsset->GetKeyID(KeyName) : FBlackboard::InvalidKey;
}

const FBlackboardValue* UBlackboardComponent::FindValue(FName KeyName) const
{
    const FBlackboard::FKey KeyID = GetKeyID(KeyName);
    // Values was filled at initialization, while the ID comes from the asset as it is now, so the
    // index is checked as well as the ID.
    if (KeyID == FBlackboard::InvalidKey || !Values.IsValidIndex(KeyID))
    {
        FEventLog::Get().Error(FString::Printf(
            "%s: no blackboard key '%s' in %s", *GetPathName(), *KeyName.ToString(),
            BlackboardAsset ? *BlackboardAsset->GetName() : "a blackboard that has no asset"));
        return nullptr;
    }
    return &Values[KeyID];
}

// An unknown key is reported by FindValue and a wrong type here, so a failed call logs one error.
// Nothing is converted: asking for an Int key as a Float fails.
const FBlackboardValue* UBlackboardComponent::FindValueOfType(FName KeyName, EBlackboardKeyType Type) const
{
    const FBlackboardValue* Value = FindValue(KeyName);
    if (Value && Value->GetType() != Type)
    {
        const UEnum* Types = StaticEnum<EBlackboardKeyType>();
        FEventLog::Get().Error(FString::Printf("%s: blackboard key '%s' holds a %s, not a %s", *GetPathName(),
                                               *KeyName.ToString(),
                                               *Types->GetNameStringByValue(int64(Value->GetType())),
                                               *Types->GetNameStringByValue(int64(Type))));
        return nullptr;
    }
    return Value;
}

FBlackboardValue* UBlackboardComponent::FindValueOfType(FName KeyName, EBlackboardKeyType Type)
{
    // as_const picks the const overload; without it this function would call itself forever. The
    // const can be cast away because this object is not const here.
    return const_cast<FBlackboardValue*>(std::as_const(*this).FindValueOfType(KeyName, Type));
}

// T must be exactly one of the variant's alternatives, as BlackboardKeyTypeOf turns its position
// into the key type: float at 0 gives Float, FName at 5 gives Name.
template <class T> void UBlackboardComponent::SetValue(FName KeyName, T Value)
{
    if (FBlackboardValue* Slot = FindValueOfType(KeyName, BlackboardKeyTypeOf<T>()))
    {
        // The types already match, so the assignment keeps the same alternative and with it the
        // key's type.
        Slot->Data = std::move(Value);
        // Set even when the value written is zero, which is how a written zero vector differs from
        // an unset one.
        Slot->bWritten = true;
    }
}

template <class T> T UBlackboardComponent::GetValue(FName KeyName) const
{
    const FBlackboardValue* Slot = FindValueOfType(KeyName, BlackboardKeyTypeOf<T>());
    // std::get cannot throw here, because FindValueOfType returns a slot only when it holds a T.
    return Slot ? std::get<T>(Slot->Data) : T{};
}

void UBlackboardComponent::SetValueAsFloat(FName KeyName, float FloatValue)
{
    SetValue(KeyName, FloatValue);
}

void UBlackboardComponent::SetValueAsInt(FName KeyName, int32 IntValue)
{
    SetValue(KeyName, IntValue);
}

void UBlackboardComponent::SetValueAsBool(FName KeyName, bool BoolValue)
{
    SetValue(KeyName, BoolValue);
}

void UBlackboardComponent::SetValueAsVector(FName KeyName, FVector VectorValue)
{
    SetValue(KeyName, VectorValue);
}

void UBlackboardComponent::SetValueAsRotator(FName KeyName, FRotator RotatorValue)
{
    SetValue(KeyName, RotatorValue);
}

void UBlackboardComponent::SetValueAsName(FName KeyName, FName NameValue)
{
    SetValue(KeyName, NameValue);
}

void UBlackboardComponent::SetValueAsString(FName KeyName, FString StringValue)
{
    SetValue(KeyName, std::move(StringValue));
}

void UBlackboardComponent::SetValueAsObject(FName KeyName, UObject* ObjectValue)
{
    // Wrapped so that T becomes the weak pointer alternative; a raw UObject pointer is not one.
    // The blackboard therefore does not keep the object alive.
    SetValue(KeyName, TWeakObjectPtr<UObject>(ObjectValue));
}

void UBlackboardComponent::SetValueAsClass(FName KeyName, TSubclassOf<UObject> ClassValue)
{
    SetValue(KeyName, ClassValue.Get());
}

void UBlackboardComponent::SetValueAsEnum(FName KeyName, uint8 EnumValue)
{
    SetValue(KeyName, EnumValue);
}

float UBlackboardComponent::GetValueAsFloat(FName KeyName) const
{
    return GetValue<float>(KeyName);
}

int32 UBlackboardComponent::GetValueAsInt(FName KeyName) const
{
    return GetValue<int32>(KeyName);
}

bool UBlackboardComponent::GetValueAsBool(FName KeyName) const
{
    return GetValue<bool>(KeyName);
}

FVector UBlackboardComponent::GetValueAsVector(FName KeyName) const
{
    return GetValue<FVector>(KeyName);
}

FRotator UBlackboardComponent::GetValueAsRotator(FName KeyName) const
{
    return GetValue<FRotator>(KeyName);
}

FName UBlackboardComponent::GetValueAsName(FName KeyName) const
{
    return GetValue<FName>(KeyName);
}

FString UBlackboardComponent::GetValueAsString(FName KeyName) const
{
    return GetValue<FString>(KeyName);
}

UObject* UBlackboardComponent::GetValueAsObject(FName KeyName) const
{
    // Null when the object has since been destroyed, as well as when none was set or the lookup
    // failed.
    return GetValue<TWeakObjectPtr<UObject>>(KeyName).Get();
}

TSubclassOf<UObject> UBlackboardComponent::GetValueAsClass(FName KeyName) const
{
    return GetValue<UClass*>(KeyName);
}

uint8 UBlackboardComponent::GetValueAsEnum(FName KeyName) const
{
    return GetValue<uint8>(KeyName);
}

void UBlackboardComponent::ClearValue(FName KeyName)
{
    if (const FBlackboardValue* Value = FindValue(KeyName))
    {
        // FindValue gives a const pointer, so the slot is reached again by ID. The zero is made
        // from the slot's present type, so the key keeps its type.
        Values[GetKeyID(KeyName)] = FBlackboardValue::ZeroOf(Value->GetType());
    }
}

bool UBlackboardComponent::IsVectorValueSet(FName KeyName) const
{
    const FBlackboardValue* Value = FindValueOfType(KeyName, EBlackboardKeyType::Vector);
    // False also for an unknown key or one of another type, both logged. After writing (0, 0, 0)
    // it is true; after ClearValue it is false again.
    return Value && Value->bWritten;
}
