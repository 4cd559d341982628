#pragma once

#include "engine/content/ContentLoaders.h"
#include "engine/core/Transform.h"
#include "engine/object/PropertyValues.h"

#include <nlohmann/json.hpp>

class FContentRegistry;

// A value of a placed actor that names other actors of the map: imported again once they all exist.
struct FMapActorReference
{
    FName SubobjectName;
    const FProperty* Property = nullptr;
    nlohmann::ordered_json Source;
    FString Field;
};

// One actor that a map places, validated.
struct FMapActorDescription
{
    UClass* Class = nullptr;
    // None: the world names it.
    FName Name;
    FTransform Transform;
    // Property values, then component values, that name no actor of the map.
    FObjectPropertyValues Values;
    TArray<FMapActorReference> ActorReferences;
};

// A map file ({"Kind": "Map", "GameMode": class path, "Actors": [...]}), parsed and checked whole.
struct FMapDescription : FContentData
{
    // The asset's name, which the world takes.
    FName MapName;
    // The file's name, for errors found when the map is placed in a world.
    FString FileName;
    // None: the project's default game mode.
    UClass* GameModeClass = nullptr;
    TArray<FMapActorDescription> Actors;
};

// The map's description, loading it on first request; null, with the reason, when it does not load or is
// not a map.
const FMapDescription* LoadMapDescription(FContentRegistry& Registry, const FString& MapPath,
                                          FString& OutError);
