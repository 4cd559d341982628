#pragma once

// Worlds full of actors, ticking or only placed, for tests and benchmarks of the frame.

#include "engine/world/Actor.h"
#include "engine/world/World.h"

// Counts its ticks, and turns its owner's root a little each frame, so that a tick moves a hierarchy.
class UTickingSceneComponent : public UActorComponent
{
    GENERATED_BODY(UTickingSceneComponent, UActorComponent)

public:
    UTickingSceneComponent();

    int32 TickCount = 0;

    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;
};

// A ticking actor whose root has a child, with a ticking component.
class ATickingSceneActor : public AActor
{
    GENERATED_BODY(ATickingSceneActor, AActor)

public:
    ATickingSceneActor();

    USceneComponent* Body = nullptr;
    USceneComponent* Head = nullptr;
    UTickingSceneComponent* Spinner = nullptr;
    int32 TickCount = 0;

    void Tick(float DeltaSeconds) override;
};

// A new world with that many ticking actors in a row along X, playing.
UWorld* CreateWorldWithTickingActors(FName WorldName, int32 ActorCount);

// Placed and left alone: a root with a child, and no tick of its own or of its components.
class APlacedSceneActor : public AActor
{
    GENERATED_BODY(APlacedSceneActor, AActor)

public:
    APlacedSceneActor();

    USceneComponent* Body = nullptr;
    USceneComponent* Head = nullptr;
};

// A new world, playing, with that many placed actors in a row along X and a player controller.
UWorld* CreateWorldWithPlacedActors(FName WorldName, int32 ActorCount);
