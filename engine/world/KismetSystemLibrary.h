#pragma once

#include "engine/object/EnumAsByte.h"
#include "engine/physics/CollisionTypes.h"
#include "engine/world/Actor.h"

// System operations on the world of a context object.
class UKismetSystemLibrary : public UObject
{
    GENERATED_BODY(UKismetSystemLibrary, UObject)

public:
    // Replaces OutActors with the owners (each once, of ActorClassFilter when one is given, none of
    // ActorsToIgnore) of the components of those object types that reach into the sphere. True when there
    // is one. False without a world.
    static bool SphereOverlapActors(const UObject* WorldContextObject, FVector SpherePos, float SphereRadius,
                                    const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes,
                                    UClass* ActorClassFilter, const TArray<AActor*>& ActorsToIgnore,
                                    TArray<AActor*>& OutActors);
};
