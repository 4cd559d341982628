#pragma once

#include "engine/assets/MaterialInterface.h"
#include "engine/assets/MeshCollisionBox.h"
#include "engine/core/Array.h"
#include "engine/core/Map.h"
#include "engine/core/Transform.h"
#include "engine/object/ScriptStruct.h"

// A named place on a skeletal mesh, relative to the mesh component that shows it.
struct FMeshSocket
{
    GENERATED_STRUCT_BODY(FMeshSocket)

    FVector RelativeLocation;
    FRotator RelativeRotation;
    FVector RelativeScale = FVector::OneVector;

    FTransform GetSocketLocalTransform() const
    {
        return FTransform(RelativeRotation, RelativeLocation, RelativeScale);
    }
    bool operator==(const FMeshSocket& Other) const = default;
};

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
