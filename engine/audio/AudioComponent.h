#pragma once

#include "engine/world/PlaybackClock.h"
#include "engine/world/SceneComponent.h"

class USoundBase;

// Plays its sound at its place. Headless, what is kept is which sound is set, whether and how far it
// plays, and its volume: the multiplier and the level of a running fade.
//
// A sound plays until its duration has passed, until Stop, or until a fade-out ends. A component with
// bAutoDestroy is destroyed when its sound stops playing, however that happens.
class UAudioComponent : public USceneComponent
{
    GENERATED_BODY(UAudioComponent, USceneComponent)

public:
    // Plays its sound when activated, as it is when its owner initialises its components.
    UAudioComponent();

    USoundBase* Sound = nullptr;
    bool bAutoDestroy = false;
    // Written at any time, also while the sound plays, which it neither stops nor starts over.
    float VolumeMultiplier = 1.0f;
    float PitchMultiplier = 1.0f;

    // A component that was playing plays the new sound from its start.
    void SetSound(USoundBase* NewSound);
    // Plays the sound from StartTime seconds into it, starting it over when it plays already. Nothing plays
    // without a sound.
    void Play(float StartTime = 0.0f);
    void Stop();
    bool IsPlaying() const { return bIsPlaying; }
    // Seconds into the sound; 0 when it does not play.
    float GetPlaybackTime() const;

    // Takes the volume from the current fade level to FadeVolumeLevel over the duration, then stops the
    // sound. Nothing when it does not play; a duration of 0 or below stops it at once.
    void FadeOut(float FadeOutDuration, float FadeVolumeLevel);
    // 1 unless a fade runs: where the fade has got to.
    float GetFadeVolumeLevel() const;

    void Activate(bool bReset = false) override;
    void Deactivate() override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

private:
    // Ends the playing; an auto-destroy component goes with it.
    void FinishPlaying(bool bDestroyIfAutoDestroy);

    bool bIsPlaying = false;
    FPlaybackClock PlaybackClock;
    bool bIsFadingOut = false;
    FPlaybackClock FadeClock;
    float FadeStartLevel = 1.0f;
    float FadeTargetLevel = 1.0f;
    float FadeDuration = 0.0f;
};
