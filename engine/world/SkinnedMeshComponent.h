#pragma once

#include "engine/world/MeshComponent.h"

class USkeletalMesh;

// A mesh component that shows a skeletal mesh asset: its material slots and its sockets.
class USkinnedMeshComponent : public UMeshComponent
{
    GENERATED_BODY(USkinnedMeshComponent, UMeshComponent)

public:
    USkeletalMesh* SkeletalMesh = nullptr;

    // Components attached at its sockets move to the new mesh's sockets; the collision takes the new mesh's
    // box at once.
    virtual void SetSkeletalMesh(USkeletalMesh* NewMesh);
    USkeletalMesh* GetSkeletalMeshAsset() const { return SkeletalMesh; }

    // A name that the mesh has no socket of (or no mesh) gives the component's own transform.
    FTransform GetSocketTransform(FName InSocketName,
                                  ERelativeTransformSpace TransformSpace = RTS_World) const override;
    bool DoesSocketExist(FName InSocketName) const override;

protected:
    const FMeshCollisionBox* GetMeshCollisionBox() const override;
    TArray<UMaterialInterface*> GetMeshMaterials() const override;
};
