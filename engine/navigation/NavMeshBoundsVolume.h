#pragma once

#include "engine/core/Box.h"
#include "engine/world/Actor.h"

class UBoxComponent;

// Where the navigation mesh is built: placed in a map, it marks out a box (its "BrushComponent", 100 each
// way from its centre before the actor's scale) in which the walkable surfaces of the static geometry
// become navigable. It does not collide.
class ANavMeshBoundsVolume : public AActor
{
    GENERATED_BODY(ANavMeshBoundsVolume, AActor)

public:
    ANavMeshBoundsVolume();

    UBoxComponent* GetBrushComponent() const { return BrushComponent; }
    // The world box that the volume covers (the bounds of its box, when turned).
    FBox GetBounds() const;

private:
    UBoxComponent* BrushComponent = nullptr;
};
