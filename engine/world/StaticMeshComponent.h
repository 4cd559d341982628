#pragma once

#include "engine/world/MeshComponent.h"

class UStaticMesh;

// A mesh component that shows a static mesh asset, with its sockets, and collides with the asset's box. Its
// default profile is "BlockAllDynamic".
class UStaticMeshComponent : public UMeshComponent
{
    GENERATED_BODY(UStaticMeshComponent, UMeshComponent)

public:
    UStaticMeshComponent();

    // Writing it directly (as content does) takes effect when the component registers.
    UStaticMesh* StaticMesh = nullptr;

    // False when the mesh was already that one. Components attached at its sockets move to the new mesh's
    // sockets; the collision takes the new mesh's box at once.
    bool SetStaticMesh(UStaticMesh* NewMesh);
    UStaticMesh* GetStaticMesh() const { return StaticMesh; }

protected:
    const FMeshCollisionBox* GetMeshCollisionBox() const override;
    TArray<UMaterialInterface*> GetMeshMaterials() const override;
    const FMeshSocket* FindMeshSocket(FName SocketName) const override;
};
