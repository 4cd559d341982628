#pragma once

#include "engine/world/Actor.h"

// The rules of a map's play: spawned by the world when play starts, it starts play for everyone.
class AGameModeBase : public AActor
{
    GENERATED_BODY(AGameModeBase, AActor)

public:
    // Players log in, then every actor of the world begins play.
    virtual void StartPlay();

protected:
    // Where players join, before any actor begins play.
    virtual void LoginPlayers() {}
};
