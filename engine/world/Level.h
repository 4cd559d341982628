#pragma once

#include "engine/core/Array.h"
#include "engine/object/Object.h"
#include "engine/world/TickList.h"

class AActor;

// A set of actors in a world (its outer). The actors are its inner objects.
class ULevel : public UObject
{
    GENERATED_BODY(ULevel, UObject)

public:
    // In spawn order; a destroyed actor leaves at once.
    TArray<AActor*> Actors;
    // Whether its actors are in play. The persistent level always is; a streamed level is while it is shown
    // (see UWorld::AddToWorld).
    bool bIsVisible = true;
    // The ticks of its actors and components in play; the world runs them while the level is in play.
    FTickList TickList;
};
