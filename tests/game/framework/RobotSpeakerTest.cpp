/*
 * Checks how a speaker actor switches its single audio component between sounds looked up by name
 * in mapSound. The fixture spawns a speaker with two named sounds; tests call SetSpeakerSound and
 * read the component's sound, its playing state and its playback time. The audio device's list of
 * played sounds shows how many starts there were. A parameterised test at the end covers how names
 * are matched with keys.
 */
#include "game/framework/RobotSpeaker.h"
#include "engine/assets/SoundBase.h"
#include "engine/audio/AudioComponent.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/ScriptCall.h"
#include "tests/support/engine/PlayingWorldTest.h"

#include <gtest/gtest.h>

namespace
{
class GameRobotSpeaker : public FPlayingWorldTest
{
protected:
    void SetUp() override
    {
        FPlayingWorldTest::SetUp();
        Greeting = MakeSound("Greeting");
        Warning = MakeSound("Warning");
        Speaker = Spawn<ARobotSpeaker>(FVector(10, 20, 30));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // Speaker without checking it.
        ASSERT_NE(Speaker, nullptr);
        Speaker->mapSound.Add("Greeting", Greeting);
        Speaker->mapSound.Add("Warning", Warning);
    }

    static USoundBase* MakeSound(const char* Name)
    {
        USoundWave* Sound = NewObject<USoundWave>(nullptr, FName(Name));
        // Longer than any time ticked below, so no sound runs out by itself and silence after a
        // start means that it was stopped.
        Sound->Duration = 10.0f;
        return Sound;
    }

    UAudioComponent* Audio() const { return Speaker->audioComp; }
    // Counts starts, not sounds playing now: a stop does not lower it.
    int32 PlayCount() const { return World->GetAudioDevice().GetPlayedSounds().Num(); }

    USoundBase* Greeting = nullptr;
    USoundBase* Warning = nullptr;
    ARobotSpeaker* Speaker = nullptr;
};

TEST_F(GameRobotSpeaker, AudioComponentIsTheRootAndPlaysAtTheSpeaker)
{
    ASSERT_NE(Audio(), nullptr);
    EXPECT_EQ(Audio()->GetFName(), FName("AudioComp"));
    EXPECT_EQ(Speaker->GetRootComponent(), Audio());
    Speaker->SetSpeakerSound("Greeting");
    ASSERT_EQ(PlayCount(), 1);
    EXPECT_EQ(World->GetAudioDevice().GetPlayedSounds()[0].Location, FVector(10, 20, 30));
}

TEST_F(GameRobotSpeaker, AKnownNameStopsThePlayingSoundAndStartsTheNamedOneFromItsBeginning)
{
    Speaker->SetSpeakerSound("Greeting");
    Tick(1.5f);
    EXPECT_FLOAT_EQ(Audio()->GetPlaybackTime(), 1.5f);

    Speaker->SetSpeakerSound("Warning");
    EXPECT_EQ(Audio()->Sound, Warning);
    EXPECT_TRUE(Audio()->IsPlaying());
    // Zero, not 1.5, shows that the new sound does not take over the old one's position.
    EXPECT_FLOAT_EQ(Audio()->GetPlaybackTime(), 0.0f);
    EXPECT_EQ(PlayCount(), 2);
}

TEST_F(GameRobotSpeaker, TheSameNameTwiceRestartsTheSound)
{
    Speaker->SetSpeakerSound("Warning");
    Tick(2.0f);
    // Asking for the sound that is already playing is not ignored: it starts over and counts as a
    // second start.
    Speaker->SetSpeakerSound("Warning");
    EXPECT_FLOAT_EQ(Audio()->GetPlaybackTime(), 0.0f);
    EXPECT_EQ(PlayCount(), 2);
}

TEST_F(GameRobotSpeaker, AnUnknownNameStopsThePlayingSoundAndKeepsItSet)
{
    Speaker->SetSpeakerSound("Greeting");
    // The playing sound is stopped although the lookup finds nothing to replace it, and the
    // component's Sound is left as it was.
    Speaker->SetSpeakerSound("Farewell");
    EXPECT_FALSE(Audio()->IsPlaying());
    EXPECT_EQ(Audio()->Sound, Greeting);
    // Another second shows that the sound still set does not start again by itself.
    Tick(1.0f);
    EXPECT_FALSE(Audio()->IsPlaying());
    EXPECT_EQ(PlayCount(), 1);
}

TEST_F(GameRobotSpeaker, AnUnknownNameOnASpeakerThatNeverPlayedDoesNothing)
{
    Speaker->SetSpeakerSound("Farewell");
    EXPECT_EQ(Audio()->Sound, nullptr);
    EXPECT_FALSE(Audio()->IsPlaying());
    EXPECT_EQ(PlayCount(), 0);
}

TEST_F(GameRobotSpeaker, AnEntryWithoutSoundLeavesTheSpeakerSilent)
{
    Speaker->mapSound.Add("Nothing", nullptr);
    Speaker->SetSpeakerSound("Greeting");
    // A key that is found with a null sound differs from an unknown name: here the component's
    // Sound is replaced by null instead of staying Greeting.
    Speaker->SetSpeakerSound("Nothing");
    EXPECT_EQ(Audio()->Sound, nullptr);
    EXPECT_FALSE(Audio()->IsPlaying());
}

// One name to ask for and the sound it should start; a null ExpectedSound means that nothing may
// play.
struct FNameLookup
{
    const char* Asked;
    bool bEmptyKeyInMap;
    const char* ExpectedSound;
};

class GameRobotSpeakerNames : public GameRobotSpeaker, public testing::WithParamInterface<FNameLookup>
{
};

TEST_P(GameRobotSpeakerNames, FindsTheKeyIgnoringAsciiCaseOnly)
{
    const FNameLookup& Lookup = GetParam();
    // The fixture's map has no empty key, so only the case that needs one adds it.
    if (Lookup.bEmptyKeyInMap)
    {
        Speaker->mapSound.Add("", Warning);
    }
    // Called by name, as content calls it.
    ASSERT_TRUE(CallFunctionByName(Speaker, FName("SetSpeakerSound"), FString(Lookup.Asked)));
    if (Lookup.ExpectedSound)
    {
        ASSERT_NE(Audio()->Sound, nullptr);
        EXPECT_EQ(Audio()->Sound->GetName(), FString(Lookup.ExpectedSound));
        EXPECT_TRUE(Audio()->IsPlaying());
    }
    else
    {
        EXPECT_FALSE(Audio()->IsPlaying());
    }
}

// Another case of letters matches, but a trailing blank makes a different name, as nothing is
// trimmed. The empty name has no special meaning: it finds nothing until the map holds an empty
// key, and then it plays that entry.
INSTANTIATE_TEST_SUITE_P(Lookups, GameRobotSpeakerNames,
                         testing::Values(FNameLookup{"Greeting", false, "Greeting"},
                                         FNameLookup{"gREETING", false, "Greeting"},
                                         FNameLookup{"Greeting ", false, nullptr},
                                         FNameLookup{"", false, nullptr}, FNameLookup{"", true, "Warning"}));
} // namespace
