/*
 * Holds a static mesh asset and answers collision box, material and socket queries from it, giving
 * null or an empty list without one.
 */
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
    // The comparison is with the current field, so after a direct write to StaticMesh, setting
    // that same mesh here updates nothing.
    if (NewMesh == StaticMesh)
    {
        return false;
    }
    StaticMesh = NewMesh;
    // Moves children attached at sockets to where the new mesh has them; the collision follows in
    // the next call.
    UpdateComponentToWorld();
    OnShapeChanged(true);
    return true;
}

const FMeshCollisionBox* UStaticMeshComponent::GetMeshCollisionBox() const
{
    return StaticMesh ? &StaticMesh->CollisionBox : nullptr;
}

TArray<UMaterialInterface*> UStaticMeshComponent::GetMeshMaterials() const
{
    return StaticMesh ? StaticMesh->Materials : TArray<UMaterialInterface*>();
}

const FMeshSocket* UStaticMeshComponent::FindMeshSocket(FName SocketName) const
{
    return StaticMesh ? StaticMesh->FindSocket(SocketName) : nullptr;
}
