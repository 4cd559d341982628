#pragma once

#include "engine/assets/MaterialInterface.h"
#include "engine/assets/MeshCollisionBox.h"
#include "engine/core/Array.h"

// A static mesh asset: the materials of its slots and the box it collides with. A mesh whose box has no
// volume does not collide.
class UStaticMesh : public UObject
{
    GENERATED_BODY(UStaticMesh, UObject)
public:
    // One per material slot, in slot order; a slot may have none.
    TArray<UMaterialInterface*> Materials;
    FMeshCollisionBox CollisionBox;
};
