#pragma once

#include "engine/object/SubclassOf.h"
#include "engine/world/Actor.h"

class AController;
class AHUD;
class APawn;
class APlayerController;

// The rules of a map's play: spawned by the world when play starts, it logs the player in and starts play
// for everyone.
//
// Login, before any actor begins play: the player's controller (PlayerControllerClass), its HUD (HUDClass),
// then the default pawn (DefaultPawnClass) at the player start that ChoosePlayerStart picks, which the
// controller possesses. A class left empty skips its step.
class AGameModeBase : public AActor
{
    GENERATED_BODY(AGameModeBase, AActor)

public:
    AGameModeBase();

    TSubclassOf<APawn> DefaultPawnClass;
    TSubclassOf<AHUD> HUDClass;
    TSubclassOf<APlayerController> PlayerControllerClass;

    // Players log in, then every actor of the world begins play.
    virtual void StartPlay();

    // The first player start of the map, in the world's actor order; none without one (the pawn then starts
    // at the origin).
    virtual AActor* ChoosePlayerStart(AController* Player);

protected:
    // Where players join, before any actor begins play.
    virtual void LoginPlayers();
    // Spawns the default pawn at the start spot (turned to its yaw) and has the controller possess it.
    virtual void RestartPlayer(AController* NewPlayer);
};
