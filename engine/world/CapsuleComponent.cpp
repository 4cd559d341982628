/*
 * Keeps a capsule's radius and half height within their limits and builds its collision shape from
 * the scaled values. Both setters go through InitCapsuleSize for the limits; SetCapsuleSize then
 * also calls OnShapeChanged.
 */
#include "engine/world/CapsuleComponent.h"

#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(UCapsuleComponent, "/Script/Engine")

void UCapsuleComponent::RegisterReflection(TClassBuilder<UCapsuleComponent>& Builder)
{
    Builder
        .Property("CapsuleHalfHeight", &UCapsuleComponent::CapsuleHalfHeight,
                  UP::EditAnywhere | UP::BlueprintReadOnly)
        .Property("CapsuleRadius", &UCapsuleComponent::CapsuleRadius,
                  UP::EditAnywhere | UP::BlueprintReadOnly)
        .Function("SetCapsuleSize", &UCapsuleComponent::SetCapsuleSize,
                  {"InRadius", "InHalfHeight", "bUpdateOverlaps"}, UF::BlueprintCallable)
        .Function("GetScaledCapsuleRadius", &UCapsuleComponent::GetScaledCapsuleRadius, {}, UF::BlueprintPure)
        .Function("GetScaledCapsuleHalfHeight", &UCapsuleComponent::GetScaledCapsuleHalfHeight, {},
                  UF::BlueprintPure);
}

void UCapsuleComponent::InitCapsuleSize(float InRadius, float InHalfHeight)
{
    CapsuleRadius = FMath::Max(0.0f, InRadius);
    // Uses the radius limited just above, so the order matters. Radius 50 with half height 30
    // gives 50 and 50, a sphere; radius -5 with half height 20 gives 0 and 20.
    CapsuleHalfHeight = FMath::Max3(0.0f, InHalfHeight, CapsuleRadius);
}

void UCapsuleComponent::SetCapsuleSize(float InRadius, float InHalfHeight, bool bUpdateOverlaps)
{
    InitCapsuleSize(InRadius, InHalfHeight);
    OnShapeChanged(bUpdateOverlaps);
}

FCollisionShape UCapsuleComponent::GetCollisionShape(float Inflation) const
{
    // The same inflation goes on both after scaling, so the straight part keeps its length: 22 and
    // 44 at scale 1 with inflation 2 give 24 and 46.
    return FCollisionShape::MakeCapsule(GetScaledCapsuleRadius() + Inflation,
                                        GetScaledCapsuleHalfHeight() + Inflation);
}
