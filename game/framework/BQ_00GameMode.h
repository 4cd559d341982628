#pragma once

#include "engine/framework/GameModeBase.h"
#include "engine/object/WeakObjectPtr.h"

// The game's rules of a map: the player's pawn and controller Blueprints and the game's HUD. A player
// character placed in the map is taken over by the player in place of the spawned default pawn.
class ABQ_00GameMode : public AGameModeBase
{
    GENERATED_BODY(ABQ_00GameMode, AGameModeBase)

    // The first player character the map held before the player logged in; used at start of play only.
    TWeakObjectPtr<AActor> placedCharacter;

public:
    ABQ_00GameMode();

    // For content; nothing here reads it.
    bool isSubLevelGameMode = false;

    // Destroys the actor unless it is none or the pawn of the world's first player controller.
    void ChangePlayerPossessTarget(AActor* ref);

    void PreInitializeComponents() override;

protected:
    void BeginPlay() override;
};
