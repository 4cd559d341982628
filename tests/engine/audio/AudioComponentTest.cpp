/*
 * Drives an audio component through play, restart, stop, fade and destruction in a running test
 * world whose time is moved on by hand. Tick advances the world, so the end of a sound is reached
 * in exact steps and not by waiting. SetUp leaves a spawned speaker with the beep set but silent,
 * and the tests then judge the outcome from the component's own state and from two records, the
 * world's audio device and the global event log. The expected times rest on the beep lasting 2
 * seconds.
 */
#include "engine/audio/AudioComponent.h"
#include "engine/assets/SoundBase.h"
#include "engine/audio/AudioDevice.h"
#include "engine/log/EventLog.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/Reflection.h"
#include "tests/support/engine/PlayingWorldTest.h"

#include <gtest/gtest.h>

// A speaker: an audio component on its root.
class AAudioTestSpeaker : public AActor
{
    GENERATED_BODY(AAudioTestSpeaker, AActor)
public:
    AAudioTestSpeaker()
    {
        // The root is made first because the audio component is attached to it below.
        RootComponent = CreateDefaultSubobject<USceneComponent>(FName("Root"));
        Audio = CreateDefaultSubobject<UAudioComponent>(FName("AudioComp"));
        Audio->SetupAttachment(RootComponent);
    }

    UAudioComponent* Audio = nullptr;
};
IMPLEMENT_CLASS(AAudioTestSpeaker, "/Script/EngineTests")
void AAudioTestSpeaker::RegisterReflection(TClassBuilder<AAudioTestSpeaker>& /*Builder*/) {}

namespace
{
class AudioComponent : public FPlayingWorldTest
{
protected:
    void SetUp() override
    {
        // The base goes first: Load, Spawn and World come from it and are used from here on.
        FPlayingWorldTest::SetUp();
        Beep = Load<USoundBase>("/Game/Audio/S_Beep");
        Speaker = Spawn<AAudioTestSpeaker>(FVector(0, 0, 100));
        Audio = Speaker->Audio;
        Audio->SetSound(Beep);
    }

    // The device's own list, by reference. It grows during a test, so index 0 is the first sound
    // since the test began.
    const TArray<FPlayedSound>& Played() const { return World->GetAudioDevice().GetPlayedSounds(); }

    USoundBase* Beep = nullptr;
    AAudioTestSpeaker* Speaker = nullptr;
    UAudioComponent* Audio = nullptr;
};

TEST_F(AudioComponent, PlaysForTheSoundsDurationAndIsRecordedWhereItPlays)
{
    EXPECT_FALSE(Audio->IsPlaying()) << "setting a sound plays nothing";
    Audio->Play();
    ASSERT_EQ(Played().Num(), 1);
    EXPECT_EQ(Played()[0].Sound.Get(), Beep);
    EXPECT_EQ(Played()[0].Component.Get(), Audio);
    EXPECT_EQ(Played()[0].Location, FVector(0, 0, 100));
    EXPECT_EQ(FEventLog::Get().GetEventsOfKind(FName("Sound")).Num(), 1);

    // Two ticks of 1 second reach the 2 second length exactly, and reaching it is enough to end
    // the sound.
    Tick(1.0f);
    EXPECT_TRUE(Audio->IsPlaying());
    EXPECT_FLOAT_EQ(Audio->GetPlaybackTime(), 1.0f);
    Tick(1.0f);
    EXPECT_FALSE(Audio->IsPlaying());
    EXPECT_EQ(Audio->Sound, Beep) << "a sound that ends stays set";
    EXPECT_TRUE(IsValid(Audio));
}

TEST_F(AudioComponent, PlaysFromTheStartTimeGiven)
{
    Audio->Play(1.5f);
    EXPECT_FLOAT_EQ(Played()[0].StartTime, 1.5f);
    // 1.5 + 0.25 = 1.75, still short of 2; the next 0.25 reaches the end.
    Tick(0.25f);
    EXPECT_TRUE(Audio->IsPlaying());
    EXPECT_FLOAT_EQ(Audio->GetPlaybackTime(), 1.75f);
    Tick(0.25f);
    EXPECT_FALSE(Audio->IsPlaying());
}

TEST_F(AudioComponent, PlayingAgainStartsOverAndStopEnds)
{
    Audio->Play();
    Tick(1.5f);
    // Without a restart the time would be 1.5 + 1.0 = 2.5, past the end, so a sound still playing
    // after the next tick must have begun again at 0.
    Audio->Play();
    Tick(1.0f);
    EXPECT_TRUE(Audio->IsPlaying());
    EXPECT_EQ(Played().Num(), 2);

    Audio->Stop();
    EXPECT_FALSE(Audio->IsPlaying());
    EXPECT_FLOAT_EQ(Audio->GetPlaybackTime(), 0.0f);
}

TEST_F(AudioComponent, ANewSoundReplacesAPlayingOneFromItsStart)
{
    Audio->Play();
    Tick(1.0f);
    // Clearing the sound ends the playback, and setting one again does not resume it. A sound
    // carries over only if the component is playing at the moment of the change, as below.
    Audio->SetSound(nullptr);
    EXPECT_FALSE(Audio->IsPlaying()) << "no sound: nothing plays";
    Audio->SetSound(Beep);
    EXPECT_FALSE(Audio->IsPlaying());

    Audio->Play();
    Tick(1.0f);
    // Made as a USoundWave because USoundBase is abstract. Its 5 seconds differ from the beep's 2.
    USoundBase* Other = NewObject<USoundWave>();
    Other->Duration = 5.0f;
    Audio->SetSound(Other);
    EXPECT_TRUE(Audio->IsPlaying());
    EXPECT_FLOAT_EQ(Audio->GetPlaybackTime(), 0.0f);
    EXPECT_EQ(Played().Last().Sound.Get(), Other);
    Other->MarkPendingKill();
}

TEST_F(AudioComponent, WithoutASoundNothingPlaysOrIsRecorded)
{
    Audio->SetSound(nullptr);
    Audio->Play();
    EXPECT_FALSE(Audio->IsPlaying());
    EXPECT_TRUE(Played().IsEmpty());
    EXPECT_TRUE(FEventLog::Get().GetEventsOfKind(FName("Sound")).IsEmpty());
}

TEST_F(AudioComponent, AnAutoDestroyComponentGoesWhenItsSoundEndsOrStops)
{
    Audio->bAutoDestroy = true;
    Audio->Play();
    // If the restart counted as an ending, auto-destroy would remove the component here.
    Audio->Play();
    EXPECT_TRUE(IsValid(Audio)) << "starting over is not an end";
    // Weak: the component is freed by the end of the frame that destroys it.
    const TWeakObjectPtr<UAudioComponent> Ended(Audio);
    Tick(2.0f);
    EXPECT_FALSE(Ended.IsValid());

    UAudioComponent* Stopped = NewObject<UAudioComponent>(Speaker);
    Stopped->bAutoDestroy = true;
    Stopped->SetSound(Beep);
    Stopped->Play();
    // Stop destroys the component within the call, with no tick needed.
    Stopped->Stop();
    EXPECT_FALSE(IsValid(Stopped));
}

TEST_F(AudioComponent, PlaysItsSoundWhenActivatedWithItsOwner)
{
    UAudioComponent* AutoPlayed = NewObject<UAudioComponent>(Speaker);
    // Written straight to the field, so it is registration with auto-activation that starts the
    // sound and not SetSound.
    AutoPlayed->Sound = Beep;
    AutoPlayed->RegisterComponent();
    EXPECT_TRUE(AutoPlayed->IsPlaying());

    UAudioComponent* Silent = NewObject<UAudioComponent>(Speaker);
    Silent->Sound = Beep;
    // Cleared before RegisterComponent, since activation happens inside that call.
    Silent->bAutoActivate = false;
    Silent->RegisterComponent();
    EXPECT_FALSE(Silent->IsPlaying());

    AutoPlayed->Deactivate();
    EXPECT_FALSE(AutoPlayed->IsPlaying());
}

TEST_F(AudioComponent, FadeOutLowersTheVolumeLevelThenStops)
{
    Audio->Play();
    EXPECT_FLOAT_EQ(Audio->GetFadeVolumeLevel(), 1.0f);
    // Fades from 1 to 0 over 1 second, so the level is 0.5 halfway. The beep would last another
    // second after the fade, so it is the fade that stops it; the level then returns to 1 for the
    // next play.
    Audio->FadeOut(1.0f, 0.0f);
    Tick(0.5f);
    EXPECT_TRUE(Audio->IsPlaying());
    EXPECT_FLOAT_EQ(Audio->GetFadeVolumeLevel(), 0.5f);
    EXPECT_FLOAT_EQ(Audio->VolumeMultiplier, 1.0f) << "the fade has a level of its own";
    Tick(0.5f);
    EXPECT_FALSE(Audio->IsPlaying());
    EXPECT_FLOAT_EQ(Audio->GetFadeVolumeLevel(), 1.0f);
}

TEST_F(AudioComponent, FadeOutDoesNothingToASilentComponentAndStopsAtOnceWithoutDuration)
{
    Audio->FadeOut(2.0f, 0.0f);
    EXPECT_FALSE(Audio->IsPlaying());
    EXPECT_FLOAT_EQ(Audio->GetFadeVolumeLevel(), 1.0f);

    Audio->Play();
    // A duration of zero leaves nothing to spread over time, so the stop happens inside the call.
    Audio->FadeOut(0.0f, 0.0f);
    EXPECT_FALSE(Audio->IsPlaying());
}
} // namespace
