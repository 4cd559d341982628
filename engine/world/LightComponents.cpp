/*
 * Registers the light component classes for reflection and converts a light's colour for storage.
 * The abstract base carries the shared properties and functions; the point, spot and rect lights
 * register nothing of their own.
 */
#include "engine/world/LightComponents.h"

#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(ULightComponent, "/Script/Engine")
void ULightComponent::RegisterReflection(TClassBuilder<ULightComponent>& Builder)
{
    Builder.Flags(CLASS_Abstract)
        .Property("Intensity", &ULightComponent::Intensity, UP::EditAnywhere | UP::BlueprintReadOnly)
        .Property("LightColor", &ULightComponent::LightColor, UP::EditAnywhere | UP::BlueprintReadOnly)
        .Function("SetLightColor", &ULightComponent::SetLightColor, {"NewLightColor", "bSRGB"},
                  UF::BlueprintCallable)
        .Function("SetIntensity", &ULightComponent::SetIntensity, {"NewIntensity"}, UF::BlueprintCallable);
}

void ULightComponent::SetLightColor(FLinearColor NewLightColor, bool bSRGB)
{
    // Rounded to 8 bits a channel, so GetLightColor may differ slightly from what was passed. A
    // linear 0.5 is stored as about 188 with bSRGB and about 128 without.
    LightColor = NewLightColor.ToFColor(bSRGB);
}

IMPLEMENT_CLASS(UPointLightComponent, "/Script/Engine")
void UPointLightComponent::RegisterReflection(TClassBuilder<UPointLightComponent>& /*Builder*/) {}

IMPLEMENT_CLASS(USpotLightComponent, "/Script/Engine")
void USpotLightComponent::RegisterReflection(TClassBuilder<USpotLightComponent>& /*Builder*/) {}

IMPLEMENT_CLASS(URectLightComponent, "/Script/Engine")
void URectLightComponent::RegisterReflection(TClassBuilder<URectLightComponent>& /*Builder*/) {}
