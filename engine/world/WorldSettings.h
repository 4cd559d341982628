#pragma once

#include "engine/object/ObjectGlobals.h"
#include "engine/world/Actor.h"

// The world's own actor: it hosts the components spawned at a place in the world rather than on an actor
// (sounds and effects spawned at a location), so that they take part in play.
class AWorldSettings : public AActor
{
    GENERATED_BODY(AWorldSettings, AActor)

public:
    // The world's settings actor, spawned on first request.
    static AWorldSettings* FindOrSpawn(UWorld& World);

    // A registered component of its own at the world transform, attached to nothing. It does not activate
    // by itself: the caller starts it once it is set up.
    template <class T> T* AddHostedComponent(const FTransform& Transform)
    {
        T* Component = NewObject<T>(this);
        Component->bAutoActivate = false;
        Component->SetWorldTransform(Transform);
        Component->RegisterComponent();
        return Component;
    }
};
