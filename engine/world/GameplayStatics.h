#pragma once

#include "engine/object/SubclassOf.h"
#include "engine/world/Actor.h"
#include "engine/world/LatentActions.h"
#include "engine/world/ParticleSystemComponent.h"

class APlayerController;
class UAudioComponent;
class USoundAttenuation;
class USoundBase;
class USoundConcurrency;

// Gameplay operations on the world of a context object (any object in that world).
class UGameplayStatics : public UObject
{
    GENERATED_BODY(UGameplayStatics, UObject)

public:
    // Replaces the list's content with the live actors of that class or a subclass in the world's levels in
    // play (see TActorRange), in their order.
    static void GetAllActorsOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass,
                                    TArray<AActor*>& OutActors);
    // Finishes a deferred spawn (see UWorld::SpawnActorDeferred); returns the actor.
    static AActor* FinishSpawningActor(AActor* Actor, const FTransform& SpawnTransform);
    // The world's player controller of that index, in spawn order (0 is the first); none without it.
    static APlayerController* GetPlayerController(const UObject* WorldContextObject, int32 PlayerIndex);
    // 0 without a world.
    static float GetWorldDeltaSeconds(const UObject* WorldContextObject);
    static float GetTimeSeconds(const UObject* WorldContextObject);

    // Latent: a load of the world's streaming level of that name (see FStreamLevelAction), registered under
    // the latent info's CallbackTarget and UUID; nothing when the world's latent-action manager holds an
    // action under that pair already.
    static void LoadStreamLevel(const UObject* WorldContextObject, FName LevelName,
                                bool bMakeVisibleAfterLoad, bool bShouldBlockOnLoad,
                                FLatentActionInfo LatentInfo);
    // Travels to the map of that name (its short name or its content path) as the new persistent level, at
    // the end of the frame (see UEngine::SetClientTravel). Travel is absolute whatever is asked, and the
    // options pass nothing: a map has no options to read.
    static void OpenLevel(const UObject* WorldContextObject, FName LevelName, bool bAbsolute = true,
                          FString Options = FString());

    // Sounds and effects: nothing happens for no sound or template, or a context without a world. Attenuation
    // and concurrency settings change nothing headless.
    //
    // A one-shot: the world's audio device records it; nothing refers to it afterwards.
    static void PlaySoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound, FVector Location,
                                    FRotator Rotation = FRotator::ZeroRotator, float VolumeMultiplier = 1.0f,
                                    float PitchMultiplier = 1.0f, float StartTime = 0.0f,
                                    USoundAttenuation* AttenuationSettings = nullptr,
                                    USoundConcurrency* ConcurrencySettings = nullptr,
                                    AActor* OwningActor = nullptr);
    // A playing audio component at the place, hosted by the world's settings actor; null when nothing plays.
    // With bAutoDestroy it is destroyed when its sound stops playing (its end, Stop, the end of a fade-out):
    // hold it by a weak pointer.
    static UAudioComponent* SpawnSoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound,
                                                 FVector Location, FRotator Rotation = FRotator::ZeroRotator,
                                                 float VolumeMultiplier = 1.0f, float PitchMultiplier = 1.0f,
                                                 float StartTime = 0.0f,
                                                 USoundAttenuation* AttenuationSettings = nullptr,
                                                 USoundConcurrency* ConcurrencySettings = nullptr,
                                                 bool bAutoDestroy = true);
    // A running effect at the place, hosted by the world's settings actor.
    static UParticleSystemComponent* SpawnEmitterAtLocation(
        const UObject* WorldContextObject, UParticleSystem* EmitterTemplate, FVector Location,
        FRotator Rotation = FRotator::ZeroRotator, FVector Scale = FVector(1.0f), bool bAutoDestroy = true,
        EPSCPoolMethod PoolingMethod = EPSCPoolMethod::None, bool bAutoActivateSystem = true);
    static UParticleSystemComponent*
    SpawnEmitterAtLocation(const UObject* WorldContextObject, UParticleSystem* EmitterTemplate,
                           const FTransform& SpawnTransform, bool bAutoDestroy = true,
                           EPSCPoolMethod PoolingMethod = EPSCPoolMethod::None,
                           bool bAutoActivateSystem = true);
};
