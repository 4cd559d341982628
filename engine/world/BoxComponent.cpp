/*
 * Resizes a box shape and builds the collision shape from its scaled extent. A resize stores the
 * new extent first and then calls OnShapeChanged, so whatever that updates already sees the new
 * size.
 */
#include "engine/world/BoxComponent.h"

#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(UBoxComponent, "/Script/Engine")

void UBoxComponent::RegisterReflection(TClassBuilder<UBoxComponent>& Builder)
{
    Builder.Property("BoxExtent", &UBoxComponent::BoxExtent, UP::EditAnywhere | UP::BlueprintReadOnly)
        .Function("SetBoxExtent", &UBoxComponent::SetBoxExtent, {"InBoxExtent", "bUpdateOverlaps"},
                  UF::BlueprintCallable)
        .Function("GetScaledBoxExtent", &UBoxComponent::GetScaledBoxExtent, {}, UF::BlueprintPure);
}

void UBoxComponent::SetBoxExtent(FVector InBoxExtent, bool bUpdateOverlaps)
{
    BoxExtent = InBoxExtent;
    OnShapeChanged(bUpdateOverlaps);
}

FCollisionShape UBoxComponent::GetCollisionShape(float Inflation) const
{
    // The inflation is added after scaling: extent 32 at scale 2 with inflation 1 gives 65. A
    // negative inflation larger than the extent stops at 0 on that axis.
    const FVector Extent = GetScaledBoxExtent() + Inflation;
    return FCollisionShape::MakeBox(
        FVector(FMath::Max(0.0f, Extent.X), FMath::Max(0.0f, Extent.Y), FMath::Max(0.0f, Extent.Z)));
}
