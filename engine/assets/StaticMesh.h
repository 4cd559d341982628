#pragma once

#include "engine/assets/MaterialInterface.h"
#include "engine/assets/MeshCollisionBox.h"
#include "engine/assets/MeshSocket.h"
#include "engine/core/Array.h"
#include "engine/core/Map.h"

// A static mesh asset: the materials of its slots, its sockets by name and the box it collides with. A mesh
// whose box has no volume does not collide.
class UStaticMesh : public UObject
{
    GENERATED_BODY(UStaticMesh, UObject)
public:
    // One per material slot, in slot order; a slot may have none.
    TArray<UMaterialInterface*> Materials;
    TMap<FName, FMeshSocket> Sockets;
    FMeshCollisionBox CollisionBox;

    // Null for a name the mesh has no socket of.
    const FMeshSocket* FindSocket(FName SocketName) const { return Sockets.Find(SocketName); }
};
