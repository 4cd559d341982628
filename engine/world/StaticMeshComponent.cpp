#include "engine/world/StaticMeshComponent.h"

#include "engine/assets/StaticMesh.h"
#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(UStaticMeshComponent, "/Script/Engine")

void UStaticMeshComponent::RegisterReflection(TClassBuilder<UStaticMeshComponent>& Builder)
{
    Builder
        .Property("StaticMesh", &UStaticMeshComponent::StaticMesh, UP::EditAnywhere | UP::BlueprintReadOnly)
        .Function("SetStaticMesh", &UStaticMeshComponent::SetStaticMesh, {"NewMesh"}, UF::BlueprintCallable);
}

UStaticMeshComponent::UStaticMeshComponent()
{
    SetCollisionProfileName(FName("BlockAllDynamic"));
}

bool UStaticMeshComponent::SetStaticMesh(UStaticMesh* NewMesh)
{
    if (NewMesh == StaticMesh)
    {
        return false;
    }
    StaticMesh = NewMesh;
    OnShapeChanged(true);
    return true;
}

FCollisionShape UStaticMeshComponent::GetCollisionShape(float Inflation) const
{
    if (!StaticMesh)
    {
        return FCollisionShape();
    }
    const FVector Extent =
        StaticMesh->CollisionBox.Extent.GetAbs() * GetComponentScale().GetAbs() + Inflation;
    return FCollisionShape::MakeBox(
        FVector(FMath::Max(0.0f, Extent.X), FMath::Max(0.0f, Extent.Y), FMath::Max(0.0f, Extent.Z)));
}

FVector UStaticMeshComponent::GetCollisionShapeCenter() const
{
    return StaticMesh ? StaticMesh->CollisionBox.Center : FVector::ZeroVector;
}

TArray<UMaterialInterface*> UStaticMeshComponent::GetMeshMaterials() const
{
    return StaticMesh ? StaticMesh->Materials : TArray<UMaterialInterface*>();
}
