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

protected:
    const FMeshCollisionBox* GetMeshCollisionBox() const override;
    TArray<UMaterialInterface*> GetMeshMaterials() const override;
    const FMeshSocket* FindMeshSocket(FName SocketName) const override;
};
