/*
 * Registers the centre and half size of a mesh's collision box as editable properties, so they can
 * be set by name.
 */
#include "engine/assets/MeshCollisionBox.h"

#include "engine/object/Reflection.h"

IMPLEMENT_STRUCT(FMeshCollisionBox, "/Script/Engine")

void FMeshCollisionBox::RegisterReflection(TStructBuilder<FMeshCollisionBox>& Builder)
{
    Builder.Property("Center", &FMeshCollisionBox::Center, UP::EditAnywhere)
        .Property("Extent", &FMeshCollisionBox::Extent, UP::EditAnywhere);
}
