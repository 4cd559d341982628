/*
 * Makes material instances at run time and lets game code set and read their parameters by name.
 * Create ties a new instance to its parent. The setters first ask the getters inherited from
 * UMaterialInstance whether the name is known, then store the value in the instance's own map, so
 * the parent keeps its values. The K2_ getters wrap the same lookup and turn "not found" into a
 * default value.
 */
#include "engine/assets/MaterialInstanceDynamic.h"

#include "engine/object/ObjectGlobals.h"
#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(UMaterialInstanceDynamic, "/Script/Engine")
void UMaterialInstanceDynamic::RegisterReflection(TClassBuilder<UMaterialInstanceDynamic>& Builder)
{
    Builder
        .Function("SetScalarParameterValue", &UMaterialInstanceDynamic::SetScalarParameterValue,
                  {"ParameterName", "Value"}, UF::BlueprintCallable)
        .Function("SetVectorParameterValue", &UMaterialInstanceDynamic::SetVectorParameterValue,
                  {"ParameterName", "Value"}, UF::BlueprintCallable)
        .Function("K2_GetScalarParameterValue", &UMaterialInstanceDynamic::K2_GetScalarParameterValue,
                  {"ParameterName"}, UF::BlueprintPure)
        .Function("K2_GetVectorParameterValue", &UMaterialInstanceDynamic::K2_GetVectorParameterValue,
                  {"ParameterName"}, UF::BlueprintPure);
}

UMaterialInstanceDynamic* UMaterialInstanceDynamic::Create(UMaterialInterface* ParentMaterial,
                                                           UObject* InOuter, FName Name)
{
    // Refused before anything is created, so an instance made here has a parent to read parameters
    // through.
    if (!ParentMaterial)
    {
        return nullptr;
    }
    UMaterialInstanceDynamic* Instance =
        NewObject<UMaterialInstanceDynamic>(InOuter, UMaterialInstanceDynamic::StaticClass(), Name);
    if (Instance)
    {
        Instance->Parent = ParentMaterial;
    }
    return Instance;
}

void UMaterialInstanceDynamic::SetScalarParameterValue(FName ParameterName, float Value)
{
    float Current = 0.0f;
    // The lookup serves only as a test that the parameter exists; Current is then dropped. If the
    // parent has "Glow" at 1.0, setting 2.5 stores 2.5 here and the parent stays at 1.0, while an
    // unknown name stores nothing.
    if (GetScalarParameterValue(ParameterName, Current))
    {
        ScalarParameterValues.Add(ParameterName, Value);
    }
}

void UMaterialInstanceDynamic::SetVectorParameterValue(FName ParameterName, const FLinearColor& Value)
{
    FLinearColor Current;
    if (GetVectorParameterValue(ParameterName, Current))
    {
        VectorParameterValues.Add(ParameterName, Value);
    }
}

float UMaterialInstanceDynamic::K2_GetScalarParameterValue(FName ParameterName) const
{
    float Value = 0.0f;
    // The result can be ignored because a failed lookup leaves Value as it was, so the 0 set above
    // is what an unknown name returns.
    GetScalarParameterValue(ParameterName, Value);
    return Value;
}

FLinearColor UMaterialInstanceDynamic::K2_GetVectorParameterValue(FName ParameterName) const
{
    FLinearColor Value = FLinearColor::Transparent;
    GetVectorParameterValue(ParameterName, Value);
    return Value;
}
