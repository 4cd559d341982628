#pragma once

#include "engine/ai/BlackboardValue.h"
#include "engine/object/SubclassOf.h"
#include "engine/world/ActorComponent.h"

// The values of a blackboard asset's keys, for an AI's logic. Each key starts at its type's zero value.
//
// Reading or writing a key that the asset does not have, or as another type than its own, does nothing
// (reads give the zero value) and records an error naming the key.
class UBlackboardComponent : public UActorComponent
{
    GENERATED_BODY(UBlackboardComponent, UActorComponent)

public:
    // Takes the asset's keys, every one at its zero value. False, with an error, for an asset whose keys
    // cannot be told apart (see UBlackboardData::CheckKeys); the component then keeps what it had.
    bool InitializeBlackboard(UBlackboardData& NewAsset);
    UBlackboardData* GetBlackboardAsset() const { return BlackboardAsset; }
    FBlackboard::FKey GetKeyID(FName KeyName) const;

    void SetValueAsFloat(FName KeyName, float FloatValue);
    void SetValueAsInt(FName KeyName, int32 IntValue);
    void SetValueAsBool(FName KeyName, bool BoolValue);
    void SetValueAsVector(FName KeyName, FVector VectorValue);
    void SetValueAsRotator(FName KeyName, FRotator RotatorValue);
    void SetValueAsName(FName KeyName, FName NameValue);
    void SetValueAsString(FName KeyName, FString StringValue);
    void SetValueAsObject(FName KeyName, UObject* ObjectValue);
    void SetValueAsClass(FName KeyName, TSubclassOf<UObject> ClassValue);
    void SetValueAsEnum(FName KeyName, uint8 EnumValue);

    float GetValueAsFloat(FName KeyName) const;
    int32 GetValueAsInt(FName KeyName) const;
    bool GetValueAsBool(FName KeyName) const;
    // An unset vector reads as zero: IsVectorValueSet tells it from a written zero.
    FVector GetValueAsVector(FName KeyName) const;
    FRotator GetValueAsRotator(FName KeyName) const;
    FName GetValueAsName(FName KeyName) const;
    FString GetValueAsString(FName KeyName) const;
    UObject* GetValueAsObject(FName KeyName) const;
    TSubclassOf<UObject> GetValueAsClass(FName KeyName) const;
    uint8 GetValueAsEnum(FName KeyName) const;

    // The key goes back to its zero value, unset.
    void ClearValue(FName KeyName);
    bool IsVectorValueSet(FName KeyName) const;

    // The key's value, of whatever type; null, with an error, when there is no such key.
    const FBlackboardValue* FindValue(FName KeyName) const;

private:
    template <class T> void SetValue(FName KeyName, T Value);
    template <class T> T GetValue(FName KeyName) const;
    // The key's value when it is of that type; null, with an error, otherwise.
    const FBlackboardValue* FindValueOfType(FName KeyName, EBlackboardKeyType Type) const;
    FBlackboardValue* FindValueOfType(FName KeyName, EBlackboardKeyType Type);

    UBlackboardData* BlackboardAsset = nullptr;
    // By key ID.
    TArray<FBlackboardValue> Values;
};
