/*
 * Static helpers that reach the world through an object that belongs to it. An object without a
 * world is recorded as an error by the lookup, and the helper then returns an empty, null or zero
 * result.
 */
#include "engine/world/GameplayStatics.h"

#include "engine/object/Reflection.h"
#include "engine/world/ActorRange.h"
#include "engine/world/Engine.h"
#include "engine/world/World.h"

IMPLEMENT_CLASS(UGameplayStatics, "/Script/Engine")

void UGameplayStatics::RegisterReflection(TClassBuilder<UGameplayStatics>& /*Builder*/) {}

void UGameplayStatics::GetAllActorsOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass,
                                           TArray<AActor*>& OutActors)
{
    // Emptied before the checks, so a failed call leaves no actors from an earlier one.
    OutActors.Reset();
    const UWorld* World =
        UEngine::GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::LogAndReturnNull);
    // A null class gives the empty list without recording an error.
    if (!World || !ActorClass)
    {
        return;
    }
    for (AActor* Actor : TActorRange<AActor>(World))
    {
        // Actors of derived classes match too.
        if (Actor->IsA(ActorClass))
        {
            OutActors.Add(Actor);
        }
    }
}

AActor* UGameplayStatics::FinishSpawningActor(AActor* Actor, const FTransform& SpawnTransform)
{
    // Null passes straight through, so the result of a failed spawn can be handed in.
    if (Actor)
    {
        Actor->FinishSpawning(SpawnTransform);
    }
    return Actor;
}

APlayerController* UGameplayStatics::GetPlayerController(const UObject* WorldContextObject, int32 PlayerIndex)
{
    const UWorld* World =
        UEngine::GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::LogAndReturnNull);
    // Turns away negative indices as well as those past the end: with one controller only 0
    // passes.
    if (!World || !World->GetPlayerControllers().IsValidIndex(PlayerIndex))
    {
        return nullptr;
    }
    return World->GetPlayerControllers()[PlayerIndex];
}

float UGameplayStatics::GetWorldDeltaSeconds(const UObject* WorldContextObject)
{
    const UWorld* World =
        UEngine::GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::LogAndReturnNull);
    // Code that divides by the result has to allow for 0.
    return World ? World->GetDeltaSeconds() : 0.0f;
}

float UGameplayStatics::GetTimeSeconds(const UObject* WorldContextObject)
{
    const UWorld* World =
        UEngine::GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::LogAndReturnNull);
    // A 0 can also mean that no world was found, so it does not prove that play has just begun.
    return World ? World->GetTimeSeconds() : 0.0f;
}
