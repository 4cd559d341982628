/*
 * Keeps the list of sounds started in a world and mirrors each one into the event log as text. The
 * log entry uses the name stored in the record, so it does not need the sound object.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioComponent.h"
#include "engine/log/EventLog.h"

void FAudioDevice::RecordSound(const FPlayedSound& Played)
{
    PlayedSounds.Add(Played);
    // Null for a one-shot, which is logged as "None".
    const UAudioComponent* Component = Played.Component.Get();
    FEventLog::Get().Record(FName("Sound"), Played.SoundName.ToString(),
                            {{"Location", Played.Location.ToString()},
                             {"Volume", FString::SanitizeFloat(Played.VolumeMultiplier)},
                             {"Pitch", FString::SanitizeFloat(Played.PitchMultiplier)},
                             {"StartTime", FString::SanitizeFloat(Played.StartTime)},
                             {"Component", Component ? Component->GetPathName() : FString("None")}});
}
