#pragma once

#include "engine/content/ContentLoaders.h"

// Loads an asset whose fields are the reflected properties of its class ({"Kind": "Texture", "SizeX": 64}):
// an object of the class named after the asset, with each field imported into its property.
bool LoadReflectedAsset(UClass* Class, FContentReader& Reader, const FContentPath& Path,
                        const nlohmann::ordered_json& Document, FLoadedPackage& Out);

// IMPLEMENT_REFLECTED_ASSET_KIND(Texture, UTexture2D) next to the asset's class.
#define IMPLEMENT_REFLECTED_ASSET_KIND(Kind, Class)                                                          \
    IMPLEMENT_CONTENT_LOADER(                                                                                \
        Kind, [](FContentReader& Reader, const FContentPath& Path, const nlohmann::ordered_json& Document,   \
                 FLoadedPackage& Out)                                                                        \
        { return LoadReflectedAsset(Class::StaticClass(), Reader, Path, Document, Out); })
