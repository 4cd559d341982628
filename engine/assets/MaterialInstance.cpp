/*
 * Looks up the scalar and vector parameters of a material instance, its own values first and then
 * its parent's. Both getters share one template that asks the parent through the matching getter,
 * so a chain of instances is searched link by link.
 */
#include "engine/assets/MaterialInstance.h"

#include "engine/object/Reflection.h"

namespace
{
template <class T>
bool FindOwnOrParentValue(const TMap<FName, T>& Values, const UMaterialInterface* Parent, FName ParameterName,
                          T& OutValue)
{
    // An own value hides the parent's. With neither a value nor a parent, OutValue is left as it
    // was and only the result tells.
    if (const T* Found = Values.Find(ParameterName))
    {
        OutValue = *Found;
        return true;
    }
    if (!Parent)
    {
        return false;
    }
    // Chosen at compile time, since OutValue fits just one of the two getters and a plain if would
    // not compile.
    if constexpr (std::is_same_v<T, float>)
    {
        return Parent->GetScalarParameterValue(ParameterName, OutValue);
    }
    else
    {
        return Parent->GetVectorParameterValue(ParameterName, OutValue);
    }
}
} // namespace

IMPLEMENT_CLASS(UMaterialInstance, "/Script/Engine")
void UMaterialInstance::RegisterReflection(TClassBuilder<UMaterialInstance>& Builder)
{
    Builder.Flags(CLASS_Abstract)
        .Property("Parent", &UMaterialInstance::Parent, UP::EditAnywhere | UP::BlueprintReadOnly)
        .Property("ScalarParameterValues", &UMaterialInstance::ScalarParameterValues, UP::EditAnywhere)
        .Property("VectorParameterValues", &UMaterialInstance::VectorParameterValues, UP::EditAnywhere);
}

bool UMaterialInstance::GetScalarParameterValue(FName ParameterName, float& OutValue) const
{
    return FindOwnOrParentValue(ScalarParameterValues, Parent, ParameterName, OutValue);
}

bool UMaterialInstance::GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const
{
    return FindOwnOrParentValue(VectorParameterValues, Parent, ParameterName, OutValue);
}
