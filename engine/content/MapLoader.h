#pragma once

#include "engine/core/String.h"

class FContentRegistry;
class ULevel;
class UWorld;

// Starts a map in a new world, which the engine (GEngine, when it runs) plays from then on. The world's
// game mode is the map's, else the project's default; every actor is created in file order with its
// property values, then its component values; values that name other actors of the map are set once every
// actor exists; the world gets one streaming level for each that the map lists, with its flags and
// transform; then the world initialises its actors for play (its navigation built with the project's
// settings) and begins play. Null, with every error (each
// naming the file and the field), when the map, its game mode or one of its actors does not load; nothing of
// it is left then.
//
// The world that the engine played ends (every actor in play ends play) and is freed whole, its objects'
// destruction hooks run, before the first actor of the new one is made, and only once the map's description
// and its game mode have loaded: a map that does not load leaves the engine's world as it was.
UWorld* LoadMap(FContentRegistry& Registry, const FString& MapPath, FString& OutError);

// Builds a sub-map's actors as LoadMap does, in a new level of the world named after the map, which is not in
// play (see UWorld::AddToWorld): its actors are constructed and valued, not yet registered or initialised.
// The map's game mode and streaming levels count only where it is played as a persistent level. Null, with
// every error, when it does not load; nothing of it is left then.
ULevel* LoadStreamedLevel(FContentRegistry& Registry, UWorld& World, const FString& MapPath,
                          FString& OutError);
