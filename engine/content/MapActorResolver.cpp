/*
 * References without a leading slash are looked up among the added actors, raising the flag even
 * when the lookup fails; others go to the content resolver.
 */
#include "engine/content/MapActorResolver.h"

#include "engine/core/TextEscape.h"

UObject* FMapActorResolver::ResolveObject(const FString& Path, const UClass* ExpectedClass, FString& OutError)
{
    if (Path.StartsWith("/"))
    {
        return Content.ResolveObject(Path, ExpectedClass, OutError);
    }
    bNamedActor = true;
    UObject* Actor = Actors.FindRef(FName(Path));
    if (!Actor)
    {
        OutError = "the map has no actor named '" + EscapeText(Path.View()) + "'";
    }
    return Actor;
}
