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
                  UF::BlueprintCallable)
        .Function("DoesSocketExist", &USkinnedMeshComponent::DoesSocketExist, {"InSocketName"},
                  UF::BlueprintPure);
}

void USkinnedMeshComponent::SetSkeletalMesh(USkeletalMesh* NewMesh)
{
    SkeletalMesh = NewMesh;
    UpdateComponentToWorld();
    OnShapeChanged(true);
}

FTransform USkinnedMeshComponent::GetSocketTransform(FName InSocketName,
                                                     ERelativeTransformSpace TransformSpace) const
{
    const FMeshSocket* Socket = SkeletalMesh ? SkeletalMesh->FindSocket(InSocketName) : nullptr;
    if (!Socket)
    {
        return Super::GetSocketTransform(InSocketName, TransformSpace);
    }
    const FTransform Local = Socket->GetSocketLocalTransform();
    return TransformSpace == RTS_World ? Local * GetComponentTransform() : Local;
}

bool USkinnedMeshComponent::DoesSocketExist(FName InSocketName) const
{
    return SkeletalMesh && SkeletalMesh->FindSocket(InSocketName);
}

const FMeshCollisionBox* USkinnedMeshComponent::GetMeshCollisionBox() const
{
    return SkeletalMesh ? &SkeletalMesh->CollisionBox : nullptr;
}

TArray<UMaterialInterface*> USkinnedMeshComponent::GetMeshMaterials() const
{
    return SkeletalMesh ? SkeletalMesh->Materials : TArray<UMaterialInterface*>();
}
