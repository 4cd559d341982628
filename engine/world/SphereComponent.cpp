/*
 * Stores the sphere's radius unscaled and applies the world scale each time the scaled radius or
 * the collision shape is asked for.
 */
#include "engine/world/SphereComponent.h"

#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(USphereComponent, "/Script/Engine")

void USphereComponent::RegisterReflection(TClassBuilder<USphereComponent>& Builder)
{
    Builder
        .Property("SphereRadius", &USphereComponent::SphereRadius, UP::EditAnywhere | UP::BlueprintReadOnly)
        .Function("SetSphereRadius", &USphereComponent::SetSphereRadius,
                  {"InSphereRadius", "bUpdateOverlaps"}, UF::BlueprintCallable)
        .Function("GetScaledSphereRadius", &USphereComponent::GetScaledSphereRadius, {}, UF::BlueprintPure);
}

void USphereComponent::SetSphereRadius(float InSphereRadius, bool bUpdateOverlaps)
{
    SphereRadius = InSphereRadius;
    OnShapeChanged(bUpdateOverlaps);
}

FCollisionShape USphereComponent::GetCollisionShape(float Inflation) const
{
    // Inflation is added after scaling, so the scale does not affect it: radius 32 at scale (2,
    // 0.5, 3) gives 16, and an inflation of 2 makes 18.
    return FCollisionShape::MakeSphere(GetScaledSphereRadius() + Inflation);
}
