#pragma once

#include "engine/core/Color.h"
#include "engine/core/Map.h"
#include "engine/object/Object.h"

// What meshes are drawn with; headless, a material is the parameter values that game code reads and sets.
class UMaterialInterface : public UObject
{
    GENERATED_BODY(UMaterialInterface, UObject)
public:
    // The value of the named parameter; false, leaving OutValue unchanged, when there is none of that name.
    virtual bool GetScalarParameterValue(FName ParameterName, float& OutValue) const;
    virtual bool GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const;
};

// A material asset: its parameters with their values.
class UMaterial : public UMaterialInterface
{
    GENERATED_BODY(UMaterial, UMaterialInterface)
public:
    TMap<FName, float> ScalarParameters;
    TMap<FName, FLinearColor> VectorParameters;

    bool GetScalarParameterValue(FName ParameterName, float& OutValue) const override;
    bool GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const override;
};
