/*
 * Answers the mesh component's queries for a collision box, materials and sockets from the
 * assigned skeletal mesh, or with null or an empty list while there is none.
 */
#include "engine/world/SkinnedMeshComponent.h"

#include "engine/assets/SkeletalMesh.h"
#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(USkinnedMeshComponent, "/Script/Engine")

void USkinnedMeshComponent::RegisterReflection(TClassBuilder<USkinnedMeshComponent>& Builder)
{
    Builder.Flags(CLASS_Abstract)
        .Property("SkeletalMesh", &USkinnedMeshComponent::SkeletalMesh,
                  UP::EditAnywhere | UP::BlueprintReadOnly)
        .Function("SetSkeletalMesh", &USkinnedMeshComponent::SetSkeletalMesh, {"NewMesh"},
                  UF::BlueprintCallable);
}

void USkinnedMeshComponent::SetSkeletalMesh(USkeletalMesh* NewMesh)
{
    SkeletalMesh = NewMesh;
    // Needed for the attached children: their sockets may lie elsewhere on the new mesh, even
    // though this component's relative transform stays the same.
    UpdateComponentToWorld();
    OnShapeChanged(true);
}

const FMeshCollisionBox* USkinnedMeshComponent::GetMeshCollisionBox() const
{
    // Points into the asset itself, so the result must not outlive the mesh.
    return SkeletalMesh ? &SkeletalMesh->CollisionBox : nullptr;
}

TArray<UMaterialInterface*> USkinnedMeshComponent::GetMeshMaterials() const
{
    return SkeletalMesh ? SkeletalMesh->Materials : TArray<UMaterialInterface*>();
}

const FMeshSocket* USkinnedMeshComponent::FindMeshSocket(FName SocketName) const
{
    return SkeletalMesh ? SkeletalMesh->FindSocket(SocketName) : nullptr;
}
