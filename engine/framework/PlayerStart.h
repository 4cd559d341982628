#pragma once

#include "engine/world/Actor.h"

// Where a map lets a player's pawn start: the game mode spawns the default pawn at its place, turned to
// its yaw.
class APlayerStart : public AActor
{
    GENERATED_BODY(APlayerStart, AActor)

public:
    APlayerStart();
};
