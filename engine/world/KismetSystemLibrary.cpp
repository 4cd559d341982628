/*
 * Finds the actors that have components inside a sphere. The world's overlap query answers with
 * single overlaps, and the code here reduces them to a list of distinct actors that pass the class
 * filter.
 */
#include "engine/world/KismetSystemLibrary.h"

#include "engine/object/Reflection.h"
#include "engine/world/Engine.h"
#include "engine/world/World.h"

IMPLEMENT_CLASS(UKismetSystemLibrary, "/Script/Engine")

void UKismetSystemLibrary::RegisterReflection(TClassBuilder<UKismetSystemLibrary>& /*Builder*/) {}

bool UKismetSystemLibrary::SphereOverlapActors(const UObject* WorldContextObject, FVector SpherePos,
                                               float SphereRadius,
                                               const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes,
                                               UClass* ActorClassFilter,
                                               const TArray<AActor*>& ActorsToIgnore,
                                               TArray<AActor*>& OutActors)
{
    // Emptied before the world lookup, so that a failed call leaves no actors from an earlier one.
    OutActors.Reset();
    const UWorld* World =
        UEngine::GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::LogAndReturnNull);
    if (!World)
    {
        return false;
    }
    FCollisionQueryParams Params(FName("SphereOverlapActors"));
    Params.AddIgnoredActors(ActorsToIgnore);
    TArray<FOverlapResult> Overlaps;
    World->OverlapMultiByObjectType(Overlaps, SpherePos, FQuat::Identity,
                                    FCollisionObjectQueryParams(ObjectTypes),
                                    FCollisionShape::MakeSphere(SphereRadius), Params);
    for (const FOverlapResult& Overlap : Overlaps)
    {
        AActor* Actor = Overlap.GetActor();
        // A null filter lets actors of every class through.
        if (Actor && (!ActorClassFilter || Actor->IsA(ActorClassFilter)))
        {
            // An actor with several components in the sphere turns up once for each: three
            // overlaps of one actor and one of another give two entries, in the order first met.
            OutActors.AddUnique(Actor);
        }
    }
    return !OutActors.IsEmpty();
}
