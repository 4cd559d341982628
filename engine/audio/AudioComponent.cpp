/*
 * Tracks the playing of one sound without producing any audio. Play starts a clock and reports the
 * start to the world's audio device; TickComponent then compares the clock with the sound's
 * duration, and a second clock with the fade's, to decide when it is over. Every way of ending
 * goes through FinishPlaying, whose argument separates a real end, which may destroy the
 * component, from a restart, which must not.
 */
#include "engine/audio/AudioComponent.h"

#include "engine/assets/SoundBase.h"
#include "engine/audio/AudioDevice.h"
#include "engine/object/Reflection.h"
#include "engine/world/World.h"

IMPLEMENT_CLASS(UAudioComponent, "/Script/Engine")

void UAudioComponent::RegisterReflection(TClassBuilder<UAudioComponent>& Builder)
{
    Builder.Property("Sound", &UAudioComponent::Sound, UP::EditAnywhere | UP::BlueprintReadOnly)
        .Property("bAutoDestroy", &UAudioComponent::bAutoDestroy, UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("VolumeMultiplier", &UAudioComponent::VolumeMultiplier,
                  UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("PitchMultiplier", &UAudioComponent::PitchMultiplier,
                  UP::EditAnywhere | UP::BlueprintReadWrite)
        .Function("SetSound", &UAudioComponent::SetSound, {"NewSound"}, UF::BlueprintCallable)
        .Function("Play", &UAudioComponent::Play, {"StartTime"}, UF::BlueprintCallable)
        .Function("Stop", &UAudioComponent::Stop, {}, UF::BlueprintCallable)
        .Function("IsPlaying", &UAudioComponent::IsPlaying, {}, UF::BlueprintPure)
        .Function("FadeOut", &UAudioComponent::FadeOut, {"FadeOutDuration", "FadeVolumeLevel"},
                  UF::BlueprintCallable);
}

UAudioComponent::UAudioComponent()
{
    bAutoActivate = true;
    // The end of a sound or fade is noticed only in TickComponent, so without ticking a sound
    // would count as playing until something stopped it.
    PrimaryComponentTick.bCanEverTick = true;
}

void UAudioComponent::SetSound(USoundBase* NewSound)
{
    // Remembered first because FinishPlaying clears bIsPlaying.
    const bool bWasPlaying = bIsPlaying;
    if (bWasPlaying)
    {
        // False keeps an auto-destroy component alive, as it is about to play the new sound.
        FinishPlaying(false);
    }
    Sound = NewSound;
    if (bWasPlaying)
    {
        Play();
    }
}

void UAudioComponent::Play(float StartTime)
{
    if (bIsPlaying)
    {
        // A restart also drops a running fade, so the sound begins again at fade level 1.
        FinishPlaying(false);
    }
    if (!Sound)
    {
        return;
    }
    bIsPlaying = true;
    PlaybackClock.Start(this, StartTime);
    if (UWorld* World = GetWorld())
    {
        // The record holds volume and pitch as they are at this moment; later changes to the
        // multipliers do not reach it. Without a world the sound still plays but is not recorded.
        World->GetAudioDevice().RecordSound({Sound, Sound->GetFName(), GetComponentLocation(),
                                             VolumeMultiplier, PitchMultiplier, StartTime,
                                             World->GetTimeSeconds(), this});
    }
}

void UAudioComponent::Stop()
{
    if (bIsPlaying)
    {
        FinishPlaying(true);
    }
}

float UAudioComponent::GetPlaybackTime() const
{
    return bIsPlaying ? PlaybackClock.GetPosition(this) : 0.0f;
}

void UAudioComponent::FadeOut(float FadeOutDuration, float FadeVolumeLevel)
{
    if (!bIsPlaying)
    {
        return;
    }
    if (FadeOutDuration <= 0.0f)
    {
        Stop();
        return;
    }
    // Must be read before the fade fields below are overwritten, since it is computed from them.
    // With a fade from 1 to 0 over 4 seconds, a new call after 1 second starts from 0.75, so the
    // level does not jump.
    FadeStartLevel = GetFadeVolumeLevel();
    FadeTargetLevel = FadeVolumeLevel;
    FadeDuration = FadeOutDuration;
    FadeClock.Start(this, 0.0f);
    bIsFadingOut = true;
}

float UAudioComponent::GetFadeVolumeLevel() const
{
    if (!bIsFadingOut)
    {
        return 1.0f;
    }
    // FadeDuration is above 0 here, because FadeOut turns durations of 0 or below into a plain
    // stop before it sets bIsFadingOut. The clamp holds the target level if the clock has run past
    // the end before the next tick.
    const float Alpha = FMath::Clamp(FadeClock.GetPosition(this) / FadeDuration, 0.0f, 1.0f);
    return FMath::Lerp(FadeStartLevel, FadeTargetLevel, Alpha);
}

void UAudioComponent::Activate(bool bReset)
{
    Super::Activate(bReset);
    // Activating a component that already plays leaves its sound running unless a reset is asked
    // for.
    if (bReset || !bIsPlaying)
    {
        Play();
    }
}

void UAudioComponent::Deactivate()
{
    Stop();
    Super::Deactivate();
}

void UAudioComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                    FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (!bIsPlaying)
    {
        return;
    }
    const bool bFadeEnded = bIsFadingOut && FadeClock.GetPosition(this) >= FadeDuration;
    // A sound taken away while playing ends it.
    const float Duration = Sound ? Sound->GetDuration() : 0.0f;
    // With no sound the duration is 0, so the comparison is met at once. A fade that has ended
    // stops the sound even if its target level was above 0.
    if (bFadeEnded || GetPlaybackTime() >= Duration)
    {
        FinishPlaying(true);
    }
}

void UAudioComponent::FinishPlaying(bool bDestroyIfAutoDestroy)
{
    // Both flags are cleared before the component is destroyed, so a Stop reached during
    // destruction finds nothing playing and does not come back here.
    bIsPlaying = false;
    bIsFadingOut = false;
    if (bDestroyIfAutoDestroy && bAutoDestroy)
    {
        DestroyComponent();
    }
}
