/*
 * Drives one audio component from a map of named sounds: each request silences the component first
 * and looks the name up afterwards.
 */
#include "game/framework/RobotSpeaker.h"

#include "engine/assets/SoundBase.h"
#include "engine/audio/AudioComponent.h"
#include "engine/object/Reflection.h"
#include "game/BQ_00.h"

IMPLEMENT_CLASS(ARobotSpeaker, BQ_00_PACKAGE)

void ARobotSpeaker::RegisterReflection(TClassBuilder<ARobotSpeaker>& Builder)
{
    Builder.Property("audioComp", &ARobotSpeaker::audioComp, UP::EditAnywhere)
        .Property("mapSound", &ARobotSpeaker::mapSound, UP::EditAnywhere)
        .Function("SetSpeakerSound", &ARobotSpeaker::SetSpeakerSound, {"soundName"}, UF::BlueprintCallable);
}

ARobotSpeaker::ARobotSpeaker()
{
    audioComp = CreateDefaultSubobject<UAudioComponent>(FName("AudioComp"));
    audioComp->SetupAttachment(RootComponent);
}

void ARobotSpeaker::SetSpeakerSound(FString soundName)
{
    if (!IsValid(audioComp))
    {
        return;
    }
    if (audioComp->Sound)
    {
        audioComp->Stop();
    }
    // Find returns a pointer to the map's value, hence the double pointer; null means that the
    // name is absent. As the stop has already happened, that case ends in silence.
    USoundBase* const* Found = mapSound.Find(soundName);
    if (!Found)
    {
        return;
    }
    audioComp->SetSound(*Found);
    audioComp->Play(0.0f);
}
