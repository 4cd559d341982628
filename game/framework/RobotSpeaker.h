#pragma once

#include "engine/core/Map.h"
#include "engine/core/String.h"
#include "engine/world/Actor.h"

class UAudioComponent;
class USoundBase;

// Plays one sound at a time, chosen by name from the sounds that content gives it. Names match without
// regard to ASCII letter case.
class ARobotSpeaker : public AActor
{
    GENERATED_BODY(ARobotSpeaker, AActor)

public:
    ARobotSpeaker();

    UAudioComponent* audioComp = nullptr;
    TMap<FString, USoundBase*> mapSound;

    // Stops what the speaker has set, then plays the sound of that name from its beginning; a name the map
    // does not hold leaves the speaker silent.
    void SetSpeakerSound(FString soundName);
};
