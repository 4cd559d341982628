/*
 * Registers the static mesh class and its asset kind, exposing its materials, sockets and
 * collision box as editable properties named like the fields.
 */
#include "engine/assets/StaticMesh.h"

#include "engine/content/ReflectedAssetLoader.h"
#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(UStaticMesh, "/Script/Engine")

void UStaticMesh::RegisterReflection(TClassBuilder<UStaticMesh>& Builder)
{
    Builder.Property("Materials", &UStaticMesh::Materials, UP::EditAnywhere)
        .Property("Sockets", &UStaticMesh::Sockets, UP::EditAnywhere)
        .Property("CollisionBox", &UStaticMesh::CollisionBox, UP::EditAnywhere);
}

IMPLEMENT_REFLECTED_ASSET_KIND(StaticMesh, UStaticMesh)
