#pragma once

#include "engine/world/Actor.h"

class UBoxComponent;

// A box that content places across a passage. When the player character stops overlapping it, the box tells
// the character on which side along the world X axis it left: beyond the box's X an entry, otherwise an exit.
// Other actors, and the start of an overlap, are ignored. Each report goes into the event log
// ("ConduitSide").
class ATiggerConduit : public AActor
{
    GENERATED_BODY(ATiggerConduit, AActor)

public:
    ATiggerConduit();

    UBoxComponent* BoxTrigger1 = nullptr;

    // Bound to the actor's own end-overlap event.
    void ActorEndOverlap(AActor* _OverlappedActor, AActor* _OtherActor);

protected:
    void BeginPlay() override;
};
