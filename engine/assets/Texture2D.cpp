/*
 * Registers an abstract texture base and the 2D texture that the "Texture" asset kind produces.
 * The two registered sizes are also what the surface width and height are computed from.
 */
#include "engine/assets/Texture2D.h"

#include "engine/content/ReflectedAssetLoader.h"
#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(UTexture, "/Script/Engine")
void UTexture::RegisterReflection(TClassBuilder<UTexture>& Builder)
{
    Builder.Flags(CLASS_Abstract);
}

IMPLEMENT_CLASS(UTexture2D, "/Script/Engine")
void UTexture2D::RegisterReflection(TClassBuilder<UTexture2D>& Builder)
{
    Builder.Property("SizeX", &UTexture2D::SizeX, UP::EditAnywhere)
        .Property("SizeY", &UTexture2D::SizeY, UP::EditAnywhere);
}

IMPLEMENT_REFLECTED_ASSET_KIND(Texture, UTexture2D)
