#pragma once

#include "engine/core/Map.h"
#include "engine/object/Property.h"

#include <utility>

// Resolves a map's references: a name without a leading slash ("Door_2") is an actor of the map, every
// other path goes to the content registry.
class FMapActorResolver final : public IContentObjectResolver
{
public:
    explicit FMapActorResolver(IContentObjectResolver& InContent) : Content(InContent) {}

    void AddActor(FName Name, UObject* Actor) { Actors.Add(Name, Actor); }
    // Whether a reference named an actor of the map since the last call.
    bool TakeNamedActor() { return std::exchange(bNamedActor, false); }

    UObject* ResolveObject(const FString& Path, const UClass* ExpectedClass, FString& OutError) override;
    UClass* ResolveClass(const FString& Path, const UClass* BaseClass, FString& OutError) override
    {
        return Content.ResolveClass(Path, BaseClass, OutError);
    }

private:
    IContentObjectResolver& Content;
    TMap<FName, UObject*> Actors;
    bool bNamedActor = false;
};
