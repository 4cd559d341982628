#pragma once

#include "engine/core/Array.h"
#include "engine/core/Vector.h"
#include "engine/object/WeakObjectPtr.h"

class UAudioComponent;
class USoundBase;

// One sound that began to play: a one-shot, or an audio component's playing.
struct FPlayedSound
{
    TWeakObjectPtr<USoundBase> Sound;
    FName SoundName;
    FVector Location;
    float VolumeMultiplier = 1.0f;
    float PitchMultiplier = 1.0f;
    // Seconds into the sound where it started.
    float StartTime = 0.0f;
    // The world's game time when it started.
    float GameTime = 0.0f;
    // None for a one-shot.
    TWeakObjectPtr<UAudioComponent> Component;
};

// A world's audio: headless, the record of every sound that began to play there, in order.
class FAudioDevice
{
public:
    // Also records a "Sound" event in the event log.
    void RecordSound(const FPlayedSound& Played);
    const TArray<FPlayedSound>& GetPlayedSounds() const { return PlayedSounds; }

private:
    TArray<FPlayedSound> PlayedSounds;
};
