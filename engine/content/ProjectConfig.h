#pragma once

#include "engine/core/String.h"
#include "engine/input/InputSettings.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/physics/CollisionProfile.h"

// The file of the engine settings, under the content root.
inline constexpr const char* EngineConfigFile = "Config/DefaultEngine.json";
// The file of the input mappings; a project without it maps no keys.
inline constexpr const char* InputConfigFile = "Config/DefaultInput.json";

// The project's settings from its configuration files under the content root ("Config/...").
struct FProjectConfig
{
    // "GameMapsSettings" of "Config/DefaultEngine.json".
    FString GameDefaultMap;
    FString GlobalDefaultGameMode;
    // "CollisionProfiles" of "Config/DefaultEngine.json" (a section that may be left out).
    TArray<FCollisionResponseTemplate> CollisionProfiles;
    // "NavigationSystem" of "Config/DefaultEngine.json" (a section that may be left out).
    FNavMeshBuildSettings Navigation;
    // "InputSettings" of "Config/DefaultInput.json".
    FInputSettings Input;

    // Reads every configuration file; errors name the file under DisplayRoot and the field, one a line.
    static bool Load(const FString& RootDirectory, const FString& DisplayRoot, FProjectConfig& Out,
                     FString& OutError);
};
