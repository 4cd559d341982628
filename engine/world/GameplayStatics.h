#pragma once

#include "engine/object/SubclassOf.h"
#include "engine/world/Actor.h"

// Gameplay operations on the world of a context object (any object in that world).
class UGameplayStatics : public UObject
{
    GENERATED_BODY(UGameplayStatics, UObject)

public:
    // Replaces the list's content with the world's live actors of that class or a subclass, in spawn order.
    static void GetAllActorsOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass,
                                    TArray<AActor*>& OutActors);
    // Finishes a deferred spawn (see UWorld::SpawnActorDeferred); returns the actor.
    static AActor* FinishSpawningActor(AActor* Actor, const FTransform& SpawnTransform);
    // 0 without a world.
    static float GetWorldDeltaSeconds(const UObject* WorldContextObject);
    static float GetTimeSeconds(const UObject* WorldContextObject);
};
