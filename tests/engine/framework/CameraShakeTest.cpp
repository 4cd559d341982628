/*
 * Checks how a player's camera manager plays, restarts, stops and lets go of camera shakes. Shake
 * classes are loaded from the game's content, played on the manager that SetUp takes from a new
 * player controller, and moved on by ticking the world. The results are read from the shake
 * object, often through a weak pointer because it is expected to go away, and from the CameraShake
 * events in the log, which tell a shake that ended from one that was stopped.
 */
#include "engine/framework/PlayerCameraManager.h"
#include "engine/framework/PlayerController.h"
#include "engine/log/EventLog.h"
#include "tests/support/engine/PlayingWorldTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace
{
class CameraShake : public FPlayingWorldTest
{
protected:
    void SetUp() override
    {
        FPlayingWorldTest::SetUp();
        Camera = Spawn<APlayerController>()->PlayerCameraManager;
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use Camera
        // without checking it.
        ASSERT_NE(Camera, nullptr);
    }

    // Takes the asset's name without the class suffix: "CS_Short" loads the class whose own name
    // is "CS_Short_C".
    UClass* Shake(const char* Name)
    {
        return LoadClass(*(FString("/Game/CameraShakes/") + Name), UCameraShake::StaticClass());
    }
    // "Play CS_Short_C", "End CS_Short_C", ... as the event log has them.
    static TArray<FString> ShakeEvents()
    {
        TArray<FString> Events;
        for (const FLogEvent& Event : FEventLog::Get().GetEventsOfKind(FName("CameraShake")))
        {
            Events.Add(*Event.FindField("Event") + " " + Event.Text);
        }
        return Events;
    }

    APlayerCameraManager* Camera = nullptr;
};

TEST_F(CameraShake, PlaysAnInstanceOfTheContentClassAsAsked)
{
    UCameraShake* Playing = Camera->PlayCameraShake(
        Shake("CS_Short"), 0.5f, ECameraAnimPlaySpace::UserDefined, FRotator(0.0f, 45.0f, 0.0f));

    ASSERT_NE(Playing, nullptr);
    EXPECT_EQ(Playing->GetClass()->GetName(), "CS_Short_C");
    EXPECT_EQ(Playing->OscillationDuration, 0.5f);
    EXPECT_EQ(Playing->ShakeScale, 0.5f);
    EXPECT_EQ(Playing->PlaySpace, ECameraAnimPlaySpace::UserDefined);
    EXPECT_EQ(Playing->UserPlaySpaceRot, FRotator(0.0f, 45.0f, 0.0f));
    EXPECT_FALSE(Playing->IsFinished());
    const TArray<FLogEvent> Events = FEventLog::Get().GetEventsOfKind(FName("CameraShake"));
    ASSERT_EQ(Events.Num(), 1);
    EXPECT_EQ(*Events[0].FindField("Scale"), "0.5");
}

TEST_F(CameraShake, EndsByItselfAfterItsDurationAndIsLetGoOf)
{
    // The shake lasts 0.5 seconds, so it must survive the first tick of 0.25 and be gone after the
    // second.
    const TWeakObjectPtr<UCameraShake> Playing = Camera->PlayCameraShake(Shake("CS_Short"));
    Tick(0.25f);
    EXPECT_TRUE(Playing.IsValid());
    Tick(0.25f);

    EXPECT_FALSE(Playing.IsValid());
    EXPECT_THAT(ShakeEvents(), ElementsAre("Play CS_Short_C", "End CS_Short_C"));
}

TEST_F(CameraShake, EachPlayStartsAnotherInstanceUnlessTheClassIsSingleInstance)
{
    const TWeakObjectPtr<UCameraShake> First = Camera->PlayCameraShake(Shake("CS_Short"));
    EXPECT_NE(Camera->PlayCameraShake(Shake("CS_Short")), First.Get());

    // The second play comes after 0.4 seconds and returns the same instance. At the end 0.8
    // seconds have passed since its first play but only 0.4 since the restart, while First, which
    // lasts 0.5, is over.
    const TWeakObjectPtr<UCameraShake> Single = Camera->PlayCameraShake(Shake("CS_Single"));
    Tick(0.4f);
    EXPECT_EQ(Camera->PlayCameraShake(Shake("CS_Single")), Single.Get());
    Tick(0.4f);
    EXPECT_TRUE(Single.IsValid()) << "restarted, it plays its whole duration again";
    EXPECT_FALSE(First.IsValid());
}

TEST_F(CameraShake, StoppingImmediatelyEndsTheShakeAtOnce)
{
    UCameraShake* Endless = Camera->PlayCameraShake(Shake("CS_Endless"));
    Tick(10.0f);
    ASSERT_TRUE(IsValid(Endless)) << "it lasts until it is stopped";

    // Stops immediately by default: the shake is invalid without another tick, and the log says
    // Stop instead of End.
    Camera->StopCameraShake(Endless);

    EXPECT_FALSE(IsValid(Endless));
    EXPECT_THAT(ShakeEvents(), ElementsAre("Play CS_Endless_C", "Stop CS_Endless_C"));
}

TEST_F(CameraShake, StoppingNotImmediatelyEndsTheShakeAtTheNextUpdate)
{
    const TWeakObjectPtr<UCameraShake> Endless = Camera->PlayCameraShake(Shake("CS_Endless"));

    // With false the shake is only told to finish. It stays valid until the next tick, which logs
    // End as for a shake that ran out.
    Camera->StopCameraShake(Endless.Get(), false);
    EXPECT_TRUE(Endless.IsValid());
    Tick(1.0f / 60.0f);

    EXPECT_FALSE(Endless.IsValid());
    EXPECT_THAT(ShakeEvents(), ElementsAre("Play CS_Endless_C", "End CS_Endless_C"));
}

TEST_F(CameraShake, ShakesThisCameraDoesNotPlayAreIgnored)
{
    UCameraShake* Ended = Camera->PlayCameraShake(Shake("CS_Short"));
    Camera->StopCameraShake(Ended);
    APlayerCameraManager* OtherCamera = Spawn<APlayerController>()->PlayerCameraManager;
    UCameraShake* OtherShake = OtherCamera->PlayCameraShake(Shake("CS_Short"));

    Camera->StopCameraShake(Ended);
    Camera->StopCameraShake(nullptr);
    Camera->StopCameraShake(OtherShake);

    EXPECT_TRUE(IsValid(OtherShake));
    EXPECT_EQ(Camera->PlayCameraShake(nullptr), nullptr);
    // The three events are the play and stop of Ended and the play of OtherShake; the ignored
    // calls must log nothing.
    EXPECT_EQ(FEventLog::Get().GetEventsOfKind(FName("CameraShake")).Num(), 3);
}

TEST_F(CameraShake, ShakesPauseWithTheWorld)
{
    UCameraShake* Playing = Camera->PlayCameraShake(Shake("CS_Short"));
    World->bIsPaused = true;
    // A single tick of this length would outlast the shake's 0.5 seconds if its time ran on during
    // the pause.
    Tick(1.0f, 3);

    EXPECT_TRUE(IsValid(Playing));
}
} // namespace
