#pragma once

#include "engine/core/Transform.h"
#include "engine/object/Object.h"

class ULevel;

// One streaming level of a world: a sub-map that the world loads into a level of its own and puts into
// play on request. The world owns it (see UWorld::AddStreamingLevel); it is found by the short name of its
// map ("/Game/Maps/Hall" is "Hall"), without regard to case.
//
// SetShouldBeLoaded and SetShouldBeVisible only record what is wanted. The world's streaming update, once a
// frame, carries it out (UpdateStreamingState), never inside the call that asks:
// - a load reads the sub-map and builds its actors in the level, not yet in play, at the earliest in the
// frame
//   after the request. A sub-map that does not load is reported in the event log (with its file and field);
//   the level stays unloaded and is tried again only when it is asked to load anew;
// - a loaded level that should be visible is shown in the same update (UWorld::AddToWorld), the first show
//   after a load placing its content by LevelTransform;
// - a shown level that should no longer be visible, or loaded, is hidden (UWorld::RemoveFromWorld);
// - a loaded level that should no longer be loaded is hidden, then its actors are destroyed.
// A level is visible only while it should also be loaded: asking for visibility alone loads nothing.
// Loads never block: bShouldBlockOnLoad is kept, and a load takes its frame all the same.
class ULevelStreaming : public UObject
{
    GENERATED_BODY(ULevelStreaming, UObject)

public:
    // Where the level's content stands: applied to its actors (those not attached to another) when the
    // level is first shown after a load; written later, it waits for the next load.
    FTransform LevelTransform;
    bool bShouldBlockOnLoad = false;

    // The sub-map's content path ("/Game/Maps/Hall").
    void SetWorldAssetByPackageName(FName InPackageName) { PackageName = InPackageName; }
    FName GetWorldAssetPackageFName() const { return PackageName; }
    // Whether the name is the map's short name or its whole path, compared as FName does.
    bool MatchesLevelName(FName LevelName) const;

    void SetShouldBeLoaded(bool bInShouldBeLoaded);
    void SetShouldBeVisible(bool bInShouldBeVisible);
    bool ShouldBeLoaded() const { return bShouldBeLoaded; }
    bool ShouldBeVisible() const { return bShouldBeVisible; }

    ULevel* GetLoadedLevel() const { return LoadedLevel; }
    bool IsLevelLoaded() const { return LoadedLevel != nullptr; }
    bool IsLevelVisible() const;
    // The last load asked for did not succeed; cleared by the next request to load.
    bool HasLoadFailed() const { return bFailedToLoad; }

    // One step of the world's streaming update (see above).
    void UpdateStreamingState();

private:
    bool LoadLevel();
    void ShowLevel();
    void UnloadLevel();

    FName PackageName;
    bool bShouldBeLoaded = false;
    bool bShouldBeVisible = false;
    bool bFailedToLoad = false;
    bool bLevelTransformApplied = false;
    // The world's frame in which the load was asked for: it completes in a later one.
    int64 LoadRequestFrame = 0;
    ULevel* LoadedLevel = nullptr;
};
