#pragma once

#include "engine/navigation/NavMeshBuildSettings.h"

#include <nlohmann/json_fwd.hpp>

class FContentReader;

// The section "NavigationSystem" of the engine configuration: {"AgentRadius": 34, "AgentHeight": 176,
// "AgentMaxStepHeight": 45, "AgentMaxSlope": 44, "CellSize": 10, "CellHeight": 5, "TileSize": 640}, in
// centimetres and degrees; a field left out keeps its default. Every value is above 0, the slope below 90,
// the step below the height, and the height 3 to 255 cells of CellHeight (what Recast can tell apart).
// Errors name the field; the settings are only taken when the whole section is sound.
bool ReadNavMeshBuildSettings(FContentReader& Reader, const nlohmann::json& Section,
                              FNavMeshBuildSettings& Out);
