#pragma once

#include "engine/core/Map.h"
#include "engine/object/WeakObjectPtr.h"
#include "engine/world/Actor.h"

class ULevelStreaming;

// Drives the level streaming of the persistent level it is placed in: it loads its start-up sub-levels as
// soon as its components are initialised, preloads the next level hidden at the start of play, and gives
// content loads (shown at once or placed by an offset once loaded), visibility changes, unloads and the
// opening of the next persistent level. Each load and unload it starts itself is a latent action under a
// UUID from its own counter.
class ALevelsManager : public AActor
{
    GENERATED_BODY(ALevelsManager, AActor)

public:
    ALevelsManager();

    // Loaded, and shown once loaded, when the components have been initialised; emptied at the start of play.
    TArray<FName> LevelToLoadBeginPlay;
    // Preloaded hidden at the start of play and opened by OpenNextPersistentLevel; None: there is none.
    FName NextStreamLevel;

    // The levels it asked to load, each with the streaming level the engine found for its name when the load
    // was asked (none when the world has no streaming level of that name). The world owns those.
    TMap<FName, TWeakObjectPtr<ULevelStreaming>> streamedLevels;
    // The offsets of offset loads not applied yet, by level name.
    TMap<FName, FTransform> pendingOffsets;
    // The UUID of the next latent request that takes one.
    int32 latentUUID = 0;

    void ChangeLevelVisibility(FName levelName, bool newVisibility);
    void LoadLevel(FName levelName, bool InstantShow);
    // The level always loads hidden: shouldBeVisible is not consulted, content shows the level with
    // ChangeLevelVisibility once its offset has been applied.
    void LoadLevelWithOffset(FName levelName, FVector offsetPosition, FRotator offsetRotation,
                             bool shouldBeVisible);
    void OpenNextPersistentLevel();
    void UnLoadLevel(FName levelName);

    void PostInitializeComponents() override;
    void Tick(float DeltaSeconds) override;

protected:
    void BeginPlay() override;
    // Reached by name when an offset load completes: writes the pending offsets into the held levels.
    void TerminateLevelLatentLoading();

private:
    // With a world: takes the next UUID and, unless an action is held under (none, UUID) already, registers a
    // stream-level action of its own there, recording a load in streamedLevels. Without one: nothing, and
    // false.
    bool RequestOwnStreamAction(bool bLoad, FName levelName, bool bMakeVisibleAfterLoad);
};
