#pragma once

#include "engine/core/String.h"

class FContentRegistry;

// The content path of the map that a level name names, as travel takes it: a content path stands for itself
// ("/Game/Maps/Quarry"); a short name ("Quarry", letter case ignored, as FName compares) is the one asset of
// the content with that name, in whatever folder. False, with the reason, when no asset or several have it.
bool FindMapByName(const FContentRegistry& Registry, const FString& LevelName, FString& OutMapPath,
                   FString& OutError);
