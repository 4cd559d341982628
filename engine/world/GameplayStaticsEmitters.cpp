/*
 * Places a particle effect in a world as a component of that world's settings actor. The overload
 * taking location, rotation and scale only packs them into a transform and forwards, so the
 * transform overload holds the logic: find the world, add the component, set it up, then start it
 * if asked.
 */
#include "engine/assets/ParticleSystem.h"
#include "engine/world/Engine.h"
#include "engine/world/GameplayStatics.h"
#include "engine/world/World.h"
#include "engine/world/WorldSettings.h"

UParticleSystemComponent* UGameplayStatics::SpawnEmitterAtLocation(
    const UObject* WorldContextObject, UParticleSystem* EmitterTemplate, FVector Location, FRotator Rotation,
    FVector Scale, bool bAutoDestroy, EPSCPoolMethod PoolingMethod, bool bAutoActivateSystem)
{
    return SpawnEmitterAtLocation(WorldContextObject, EmitterTemplate, FTransform(Rotation, Location, Scale),
                                  bAutoDestroy, PoolingMethod, bAutoActivateSystem);
}

UParticleSystemComponent*
UGameplayStatics::SpawnEmitterAtLocation(const UObject* WorldContextObject, UParticleSystem* EmitterTemplate,
                                         const FTransform& SpawnTransform, bool bAutoDestroy,
                                         EPSCPoolMethod /*PoolingMethod*/, bool bAutoActivateSystem)
{
    // The template is tested first, so a call without one never looks up the world.
    UWorld* World = EmitterTemplate ? UEngine::GetWorldFromContextObject(WorldContextObject,
                                                                         EGetWorldErrorMode::LogAndReturnNull)
                                    : nullptr;
    if (!World)
    {
        return nullptr;
    }
    UParticleSystemComponent* Effect =
        AWorldSettings::FindOrSpawn(*World)->AddHostedComponent<UParticleSystemComponent>(SpawnTransform);
    // Both fields are set before activation, so that the system starts with its template and its
    // auto-destroy choice already in place.
    Effect->Template = EmitterTemplate;
    Effect->bAutoDestroy = bAutoDestroy;
    if (bAutoActivateSystem)
    {
        Effect->ActivateSystem();
    }
    return Effect;
}
