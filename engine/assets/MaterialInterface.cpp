/*
 * Answers parameter lookups for materials. The interface itself knows no parameters and reports
 * every name as missing, while UMaterial searches its two maps through one shared template. The
 * maps are registered as editable properties, and the asset kind registered at the end produces
 * UMaterial, since the interface is marked abstract.
 */
#include "engine/assets/MaterialInterface.h"

#include "engine/content/ReflectedAssetLoader.h"
#include "engine/object/Reflection.h"

namespace
{
template <class T> bool FindParameter(const TMap<FName, T>& Parameters, FName ParameterName, T& OutValue)
{
    const T* Found = Parameters.Find(ParameterName);
    // OutValue is written only on a hit, which callers rely on to keep a default they put there.
    // The result tells presence, not value: a parameter stored as 0 still gives true.
    if (Found)
    {
        OutValue = *Found;
    }
    return Found != nullptr;
}
} // namespace

IMPLEMENT_CLASS(UMaterialInterface, "/Script/Engine")
void UMaterialInterface::RegisterReflection(TClassBuilder<UMaterialInterface>& Builder)
{
    Builder.Flags(CLASS_Abstract);
}

bool UMaterialInterface::GetScalarParameterValue(FName /*ParameterName*/, float& /*OutValue*/) const
{
    return false;
}

bool UMaterialInterface::GetVectorParameterValue(FName /*ParameterName*/, FLinearColor& /*OutValue*/) const
{
    return false;
}

IMPLEMENT_CLASS(UMaterial, "/Script/Engine")
void UMaterial::RegisterReflection(TClassBuilder<UMaterial>& Builder)
{
    Builder.Property("ScalarParameters", &UMaterial::ScalarParameters, UP::EditAnywhere)
        .Property("VectorParameters", &UMaterial::VectorParameters, UP::EditAnywhere);
}

bool UMaterial::GetScalarParameterValue(FName ParameterName, float& OutValue) const
{
    return FindParameter(ScalarParameters, ParameterName, OutValue);
}

bool UMaterial::GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const
{
    return FindParameter(VectorParameters, ParameterName, OutValue);
}

IMPLEMENT_REFLECTED_ASSET_KIND(Material, UMaterial)
