#pragma once

#include "engine/core/CoreTypes.h"

// How a navigation mesh is built: the agent that walks it and the size of the cells that Recast samples
// the geometry in, in centimetres and degrees. The defaults are those of a character's capsule and
// movement; a project sets its own in the "NavigationSystem" section of its engine configuration.
struct FNavMeshBuildSettings
{
    // The agent's capsule: walkable places keep this far from walls and need this much headroom.
    float AgentRadius = 34.0f;
    float AgentHeight = 176.0f;
    // The highest ledge the agent steps up or down, and the steepest slope it walks.
    float AgentMaxStepHeight = 45.0f;
    float AgentMaxSlope = 44.0f;
    // The horizontal and vertical size of a cell.
    float CellSize = 10.0f;
    float CellHeight = 5.0f;
    // The side of a square tile of the mesh.
    float TileSize = 640.0f;

    bool operator==(const FNavMeshBuildSettings& Other) const = default;
};
