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

// A sub-map that a persistent map streams: {"Map": "/Game/Maps/Hall", "Location": [x, y, z], "Rotation":
// [pitch, yaw, roll], "Scale": [x, y, z], "Loaded": false, "Visible": false}; only "Map" is required.
struct FMapStreamingLevelDescription
{
    // The sub-map's content path, checked as a path; the sub-map itself is read when it streams in.
    FString MapPath;
    // The map's short name ("Hall"), by which the level is found.
    FName LevelName;
    // The level transform that places its content.
    FTransform Transform;
    // Whether it is to be loaded, and shown, from the start.
    bool bLoaded = false;
    bool bVisible = false;
};

// A map file ({"Kind": "Map", "GameMode": class path, "Actors": [...], "StreamingLevels": [...]}), parsed
// and checked whole. Streaming levels are found by their map's short name, so no two may share it.
struct FMapDescription : FContentData
{
    // The asset's name, which the world takes.
    FName MapName;
    // The file's name, for errors found when the map is placed in a world.
    FString FileName;
    // None: the project's default game mode.
    UClass* GameModeClass = nullptr;
    TArray<FMapActorDescription> Actors;
    TArray<FMapStreamingLevelDescription> StreamingLevels;
};

// The map's description, loading it on first request; null, with the reason, when it does not load or is
// not a map.
const FMapDescription* LoadMapDescription(FContentRegistry& Registry, const FString& MapPath,
                                          FString& OutError);
