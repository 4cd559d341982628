#pragma once

#include "engine/core/String.h"

class FContentRegistry;
class UWorld;

// Starts a map in a new world, which the engine (GEngine, when it runs) plays from then on. The world's
// game mode is the map's, else the project's default; every actor is created in file order with its
// property values, then its component values; values that name other actors of the map are set once every
// actor exists; then the world initialises its actors for play (its navigation built with the project's
// settings) and begins play. Null, with every error
// (each naming the file and the field), when the map, its game mode or one of its actors does not load;
// nothing of it is left then.
UWorld* LoadMap(FContentRegistry& Registry, const FString& MapPath, FString& OutError);
