#pragma once

#include "engine/assets/MaterialInterface.h"

// A material made from a parent: parameters it sets itself override the parent's, the others read through
// to the parent, so an instance renders like its parent until it is changed.
class UMaterialInstance : public UMaterialInterface
{
    GENERATED_BODY(UMaterialInstance, UMaterialInterface)
public:
    UMaterialInterface* Parent = nullptr;
    TMap<FName, float> ScalarParameterValues;
    TMap<FName, FLinearColor> VectorParameterValues;

    bool GetScalarParameterValue(FName ParameterName, float& OutValue) const override;
    bool GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const override;
};
