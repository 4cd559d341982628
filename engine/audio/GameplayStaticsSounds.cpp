/*
 * Implements the two ways for game code to play a sound at a place. PlaySoundAtLocation only adds
 * an entry to the world's audio device, with no object left to control. SpawnSoundAtLocation
 * creates an audio component that can be stopped or faded later, and the component does the
 * recording itself when it plays. Both do nothing when there is no sound or no world.
 */
#include "engine/assets/SoundBase.h"
#include "engine/audio/AudioComponent.h"
#include "engine/world/Engine.h"
#include "engine/world/GameplayStatics.h"
#include "engine/world/World.h"
#include "engine/world/WorldSettings.h"

namespace
{
UWorld* GetWorldToPlayIn(const UObject* WorldContextObject, const USoundBase* Sound)
{
    // The sound is checked first, so a null sound is passed over quietly, without the world lookup
    // that may log an error. A world returned from here therefore also means that Sound is not
    // null, which both callers rely on.
    return Sound
               ? UEngine::GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::LogAndReturnNull)
               : nullptr;
}
} // namespace

void UGameplayStatics::PlaySoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound,
                                           FVector Location, FRotator /*Rotation*/, float VolumeMultiplier,
                                           float PitchMultiplier, float StartTime,
                                           USoundAttenuation* /*AttenuationSettings*/,
                                           USoundConcurrency* /*ConcurrencySettings*/,
                                           AActor* /*OwningActor*/)
{
    UWorld* World = GetWorldToPlayIn(WorldContextObject, Sound);
    if (!World)
    {
        return;
    }
    // The null component marks the entry as a one-shot.
    World->GetAudioDevice().RecordSound({Sound, Sound->GetFName(), Location, VolumeMultiplier,
                                         PitchMultiplier, StartTime, World->GetTimeSeconds(), nullptr});
}

UAudioComponent*
UGameplayStatics::SpawnSoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound, FVector Location,
                                       FRotator Rotation, float VolumeMultiplier, float PitchMultiplier,
                                       float StartTime, USoundAttenuation* /*AttenuationSettings*/,
                                       USoundConcurrency* /*ConcurrencySettings*/, bool bAutoDestroy)
{
    UWorld* World = GetWorldToPlayIn(WorldContextObject, Sound);
    if (!World)
    {
        return nullptr;
    }
    // The component needs an owner, so it is hosted by the world's settings actor, which is
    // spawned if the world has none yet.
    UAudioComponent* Audio = AWorldSettings::FindOrSpawn(*World)->AddHostedComponent<UAudioComponent>(
        FTransform(Rotation, Location));
    // All fields are set before Play: it does nothing without a sound, and it records the volume
    // and pitch it finds at that moment.
    Audio->Sound = Sound;
    Audio->VolumeMultiplier = VolumeMultiplier;
    Audio->PitchMultiplier = PitchMultiplier;
    Audio->bAutoDestroy = bAutoDestroy;
    Audio->Play(StartTime);
    // With bAutoDestroy the component is destroyed once the sound ends, so a caller should not
    // count on this pointer after that.
    return Audio;
}
