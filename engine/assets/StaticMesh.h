#pragma once

#include "engine/assets/MaterialInterface.h"
#include "engine/core/Array.h"
#include "engine/core/Vector.h"
#include "engine/object/ScriptStruct.h"

// A box in the mesh's own space: its centre and its half size on each axis.
struct FStaticMeshCollisionBox
{
    GENERATED_STRUCT_BODY(FStaticMeshCollisionBox)

    FVector Center;
    FVector Extent;

    bool operator==(const FStaticMeshCollisionBox& Other) const = default;
};

// A static mesh asset: the materials of its slots and the box it collides with. A mesh whose box has no
// volume does not collide.
class UStaticMesh : public UObject
{
    GENERATED_BODY(UStaticMesh, UObject)
public:
    // One per material slot, in slot order; a slot may have none.
    TArray<UMaterialInterface*> Materials;
    FStaticMeshCollisionBox CollisionBox;
};
