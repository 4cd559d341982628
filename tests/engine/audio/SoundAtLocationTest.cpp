/*
 * Exercises the two ways to play a sound at a point in the world: a one-shot that leaves just a
 * record behind, and a spawned component that the caller can stop, fade or keep. SetUp loads a 2
 * second beep, and Tick moves the world past its end. Results are read from the audio device's
 * list, the event log and the spawned component. Spawned components destroy themselves by default,
 * so the tests that outlive one hold it through a weak pointer.
 */
#include "engine/assets/SoundBase.h"
#include "engine/audio/AudioComponent.h"
#include "engine/audio/AudioDevice.h"
#include "engine/log/EventLog.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/world/GameplayStatics.h"
#include "tests/engine/core/CoreTestHelpers.h"
#include "tests/support/engine/PlayingWorldTest.h"

#include <gtest/gtest.h>

namespace
{
class AudioSoundAtLocation : public FPlayingWorldTest
{
protected:
    void SetUp() override
    {
        // World and Load belong to the base fixture, so it is set up before the beep is loaded.
        FPlayingWorldTest::SetUp();
        Beep = Load<USoundBase>("/Game/Audio/S_Beep");
    }

    const TArray<FPlayedSound>& Played() const { return World->GetAudioDevice().GetPlayedSounds(); }

    USoundBase* Beep = nullptr;
};

TEST_F(AudioSoundAtLocation, AOneShotIsRecordedWithItsPlaceAndVolume)
{
    // The last two arguments are volume and pitch, kept different so that swapping them would
    // show.
    UGameplayStatics::PlaySoundAtLocation(World, Beep, FVector(1, 2, 3), FRotator::ZeroRotator, 0.75f, 1.5f);

    ASSERT_EQ(Played().Num(), 1);
    const FPlayedSound& Sound = Played()[0];
    EXPECT_EQ(Sound.Sound.Get(), Beep);
    EXPECT_EQ(Sound.SoundName, FName("S_Beep"));
    EXPECT_EQ(Sound.Location, FVector(1, 2, 3));
    EXPECT_FLOAT_EQ(Sound.VolumeMultiplier, 0.75f);
    EXPECT_FLOAT_EQ(Sound.PitchMultiplier, 1.5f);
    // A one-shot hands back no component, and its record names none.
    EXPECT_FALSE(Sound.Component.IsValid());

    const TArray<FLogEvent> Events = FEventLog::Get().GetEventsOfKind(FName("Sound"));
    ASSERT_EQ(Events.Num(), 1);
    EXPECT_TRUE(Events[0].Text.Equals("S_Beep"));
    // FindField gives a null pointer for an absent field, so this must stop the test before the
    // pointer is used.
    ASSERT_NE(Events[0].FindField("Location"), nullptr);
    // Log fields are text, so the vector is compared through its own ToString and the volume
    // through SanitizeFloat.
    EXPECT_TRUE(Events[0].FindField("Location")->Equals(FVector(1, 2, 3).ToString()));
    ASSERT_NE(Events[0].FindField("Volume"), nullptr);
    EXPECT_TRUE(Events[0].FindField("Volume")->Equals(FString::SanitizeFloat(0.75)));
}

TEST_F(AudioSoundAtLocation, ASpawnedSoundPlaysAtItsPlaceAndGoesWhenItEnds)
{
    // Held weakly because the component is destroyed when its sound ends; a raw pointer would
    // dangle at the last check.
    TWeakObjectPtr<UAudioComponent> Spawned =
        UGameplayStatics::SpawnSoundAtLocation(World, Beep, FVector(0, 0, 50), FRotator::ZeroRotator, 0.75f);
    ASSERT_TRUE(Spawned.IsValid());
    EXPECT_TRUE(Spawned->IsPlaying());
    EXPECT_TRUE(Spawned->bAutoDestroy);
    EXPECT_FLOAT_EQ(Spawned->VolumeMultiplier, 0.75f);
    EXPECT_TRUE(NearlyEquals(Spawned->GetComponentLocation(), FVector(0, 0, 50)));
    ASSERT_EQ(Played().Num(), 1);
    EXPECT_EQ(Played()[0].Component.Get(), Spawned.Get());

    // The component outlives the first of the beep's 2 seconds and is gone once the second has
    // passed.
    Tick(1.0f);
    EXPECT_TRUE(Spawned.IsValid());
    Tick(1.0f);
    EXPECT_FALSE(Spawned.IsValid());
}

TEST_F(AudioSoundAtLocation, ASpawnedSoundGoesWhenStoppedOrWhenItsFadeOutEnds)
{
    TWeakObjectPtr<UAudioComponent> Stopped =
        UGameplayStatics::SpawnSoundAtLocation(World, Beep, FVector(1.0f));
    ASSERT_TRUE(Stopped.IsValid());
    // The weak pointer is already invalid when Stop returns, so nothing may be called on the
    // component after it.
    Stopped->Stop();
    EXPECT_FALSE(Stopped.IsValid());

    TWeakObjectPtr<UAudioComponent> Faded =
        UGameplayStatics::SpawnSoundAtLocation(World, Beep, FVector(1.0f));
    // The level falls from 1 to 0 in 1 second: after 0.25 it is 0.75, and 0.25 + 0.75 completes
    // the fade, which ends the component as a stop does.
    Faded->FadeOut(1.0f, 0.0f);
    Tick(0.25f);
    ASSERT_TRUE(Faded.IsValid());
    EXPECT_TRUE(Faded->IsPlaying());
    EXPECT_FLOAT_EQ(Faded->GetFadeVolumeLevel(), 0.75f);
    Tick(0.75f);
    EXPECT_FALSE(Faded.IsValid()) << "the fade ended a second before the sound would have";
}

TEST_F(AudioSoundAtLocation, TheVolumeMultiplierMayBeWrittenWhileTheSoundPlays)
{
    UAudioComponent* Spawned = UGameplayStatics::SpawnSoundAtLocation(World, Beep, FVector(1.0f));
    // Silence is not an end: at volume 0 the playback time keeps running, so two half seconds add
    // up to 1.0.
    Spawned->VolumeMultiplier = 0.0f;
    Tick(0.5f);
    Spawned->VolumeMultiplier = 1.5f;
    Tick(0.5f);
    EXPECT_TRUE(Spawned->IsPlaying());
    EXPECT_FLOAT_EQ(Spawned->VolumeMultiplier, 1.5f);
    EXPECT_FLOAT_EQ(Spawned->GetPlaybackTime(), 1.0f) << "a new volume does not start the sound over";
    EXPECT_EQ(Played().Num(), 1);
}

TEST_F(AudioSoundAtLocation, ASpawnedSoundThatStaysKeepsItsComponent)
{
    // The closing false turns auto-destroy off; the arguments before it are spelled out just to
    // reach it.
    UAudioComponent* Kept = UGameplayStatics::SpawnSoundAtLocation(
        World, Beep, FVector::ZeroVector, FRotator::ZeroRotator, 1.0f, 1.0f, 0.0f, nullptr, nullptr, false);
    // The beep ends here, yet the raw pointer stays usable because the component is kept, and it
    // can be played again.
    Tick(2.0f);
    ASSERT_TRUE(IsValid(Kept));
    EXPECT_FALSE(Kept->IsPlaying());
    Kept->Play();
    EXPECT_TRUE(Kept->IsPlaying());
}

TEST_F(AudioSoundAtLocation, AMissingSoundIsReportedByTheContentAndPlaysNothing)
{
    FString Error;
    // Asks the registry directly so that the failure comes back as text to examine.
    USoundBase* Missing = Registry.LoadObject<USoundBase>("/Game/Audio/S_Missing", Error);
    EXPECT_EQ(Missing, nullptr);
    EXPECT_TRUE(Error.Contains("S_Missing")) << Error;

    // A null sound is accepted by both calls and leaves neither a played sound nor a log event.
    UGameplayStatics::PlaySoundAtLocation(World, Missing, FVector(1, 2, 3));
    EXPECT_EQ(UGameplayStatics::SpawnSoundAtLocation(World, Missing, FVector(1, 2, 3)), nullptr);
    EXPECT_TRUE(Played().IsEmpty());
    EXPECT_TRUE(FEventLog::Get().GetEventsOfKind(FName("Sound")).IsEmpty());
}

TEST_F(AudioSoundAtLocation, WithoutAWorldNothingIsSpawnedAndTheContextIsReported)
{
    // An object created outside a world, so no world can be found through it.
    UObject* Outside = NewObject<USoundWave>();
    EXPECT_EQ(UGameplayStatics::SpawnSoundAtLocation(Outside, Beep, FVector(1, 2, 3)), nullptr);
    EXPECT_EQ(UGameplayStatics::SpawnSoundAtLocation(nullptr, Beep, FVector(1, 2, 3)), nullptr);
    EXPECT_TRUE(Played().IsEmpty());
    // One error for each of the two calls, the worldless context and the null one.
    EXPECT_EQ(FEventLog::Get().GetEventsOfKind(FName("Error")).Num(), 2);
    Outside->MarkPendingKill();
}
} // namespace
