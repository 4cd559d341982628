#pragma once

#include "engine/assets/MaterialInstance.h"

// A material instance that game code changes while playing: it starts with its parent's parameter values
// and takes new ones by name.
class UMaterialInstanceDynamic : public UMaterialInstance
{
    GENERATED_BODY(UMaterialInstanceDynamic, UMaterialInstance)
public:
    // Null for no parent. Without a name the instance gets a unique one ("MaterialInstanceDynamic_3").
    static UMaterialInstanceDynamic* Create(UMaterialInterface* ParentMaterial, UObject* InOuter,
                                            FName Name = NAME_None);

    // The parameters are the parent's: setting one that it does not have changes nothing.
    void SetScalarParameterValue(FName ParameterName, float Value);
    void SetVectorParameterValue(FName ParameterName, const FLinearColor& Value);
    // The current value; 0 (or transparent black) for a parameter the material does not have.
    float K2_GetScalarParameterValue(FName ParameterName) const;
    FLinearColor K2_GetVectorParameterValue(FName ParameterName) const;
};
