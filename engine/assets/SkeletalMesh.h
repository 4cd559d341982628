#pragma once

#include "engine/assets/MaterialInterface.h"
#include "engine/assets/MeshCollisionBox.h"
#include "engine/assets/MeshSocket.h"
#include "engine/core/Array.h"
#include "engine/core/Map.h"

// A skeletal mesh asset: the materials of its slots, its sockets by name and the box it collides with (none
// unless content gives one).
class USkeletalMesh : public UObject
{
    GENERATED_BODY(USkeletalMesh, UObject)
public:
    // One per material slot, in slot order; a slot may have none.
    TArray<UMaterialInterface*> Materials;
    TMap<FName, FMeshSocket> Sockets;
    FMeshCollisionBox CollisionBox;

    // Null for a name the mesh has no socket of.
    const FMeshSocket* FindSocket(FName SocketName) const { return Sockets.Find(SocketName); }
};
