/*
 * Makes the two switches, the weight and the settings known to reflection; the weight and the
 * settings also carry the Interp flag, which the two switches do not.
 */
#include "engine/world/PostProcessComponent.h"

#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(UPostProcessComponent, "/Script/Engine")

void UPostProcessComponent::RegisterReflection(TClassBuilder<UPostProcessComponent>& Builder)
{
    Builder.Property("bEnabled", &UPostProcessComponent::bEnabled, UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("bUnbound", &UPostProcessComponent::bUnbound, UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("BlendWeight", &UPostProcessComponent::BlendWeight, UP::Interp | UP::BlueprintReadWrite)
        .Property("Settings", &UPostProcessComponent::Settings, UP::Interp | UP::BlueprintReadWrite);
}
