/*
 * Registers the skeletal mesh class and its asset kind, exposing its materials, sockets and
 * collision box as editable properties whose names match the fields.
 */
#include "engine/assets/SkeletalMesh.h"

#include "engine/content/ReflectedAssetLoader.h"
#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(USkeletalMesh, "/Script/Engine")
void USkeletalMesh::RegisterReflection(TClassBuilder<USkeletalMesh>& Builder)
{
    Builder.Property("Materials", &USkeletalMesh::Materials, UP::EditAnywhere)
        .Property("Sockets", &USkeletalMesh::Sockets, UP::EditAnywhere)
        .Property("CollisionBox", &USkeletalMesh::CollisionBox, UP::EditAnywhere);
}

IMPLEMENT_REFLECTED_ASSET_KIND(SkeletalMesh, USkeletalMesh)
