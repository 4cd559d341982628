/*
 * Checks how the player controller starts and stops camera shakes by name, judged by the
 * "CameraShake" entries in the event log. The fixture spawns a controller in a playing world and
 * registers an endless and a short shake class in mapShakes. Tests call ApplyShake and RemoveShake
 * and tick the world where time has to pass. "Play", "Stop" and "End" entries tell a start, a stop
 * on request and an ending by itself apart.
 */
#include "game/framework/BQ_00PlayerController.h"

#include "engine/framework/PlayerCameraManager.h"
#include "engine/log/EventLog.h"
#include "tests/support/engine/PlayingWorldTest.h"

#include <gtest/gtest.h>

namespace
{
// A player controller whose shakes name a short and an endless test shake.
class GameShakesByName : public FPlayingWorldTest
{
protected:
    void SetUp() override
    {
        FPlayingWorldTest::SetUp();
        Controller = Spawn<ABQ_00PlayerController>();
        Short = LoadClass("/Game/CameraShakes/CS_Short.CS_Short_C", UCameraShake::StaticClass());
        Endless = LoadClass("/Game/CameraShakes/CS_Endless.CS_Endless_C", UCameraShake::StaticClass());
        Controller->mapShakes.Add(FName("ShipCapsuleEjectionShake"), Endless);
        Controller->mapShakes.Add(FName("Short"), Short);
        // The log is one shared object, so clearing it last drops what the set-up logged and the
        // counts in each test start from zero.
        FEventLog::Get().Clear();
    }

    // Picks entries by their "Event" field; an entry without that field is skipped.
    static TArray<FLogEvent> ShakeEvents(const char* Event)
    {
        TArray<FLogEvent> Events;
        for (const FLogEvent& Entry : FEventLog::Get().GetEventsOfKind(FName("CameraShake")))
        {
            const FString* Kind = Entry.FindField("Event");
            if (Kind && *Kind == Event)
            {
                Events.Add(Entry);
            }
        }
        return Events;
    }
    static int32 CountShakeEvents(const char* Event) { return ShakeEvents(Event).Num(); }

    ABQ_00PlayerController* Controller = nullptr;
    UClass* Short = nullptr;
    UClass* Endless = nullptr;
};

TEST_F(GameShakesByName, ApplyPlaysTheRegisteredClassAtFullScaleInCameraSpaceAndRemoveStopsItAtOnce)
{
    Controller->ApplyShake(FName("ShipCapsuleEjectionShake"));
    const TArray<FLogEvent> Played = ShakeEvents("Play");
    ASSERT_EQ(Played.Num(), 1);
    EXPECT_EQ(Played[0].Text, Endless->GetName());
    EXPECT_EQ(*Played[0].FindField("Scale"), FString::SanitizeFloat(1.0f));
    EXPECT_EQ(*Played[0].FindField("PlaySpace"), "CameraLocal");

    // Three seconds pass here, while the short shake of the last test ends within two.
    Tick(1.0f, 3);
    EXPECT_EQ(CountShakeEvents("End"), 0) << "an endless shake plays on";

    Controller->RemoveShake(FName("shipcapsuleejectionshake"));
    EXPECT_EQ(CountShakeEvents("Stop"), 1) << "names that differ in case are the same entry";

    // The first name was removed just above and the second was never applied; neither call may log
    // another stop.
    Controller->RemoveShake(FName("ShipCapsuleEjectionShake"));
    Controller->RemoveShake(FName("NeverApplied"));
    EXPECT_EQ(CountShakeEvents("Stop"), 1) << "the entry is gone";
}

TEST_F(GameShakesByName, ApplyingTwiceRemembersTheSecondInstanceOnly)
{
    Controller->ApplyShake(FName("ShipCapsuleEjectionShake"));
    // The other spelling reaches the same entry, whose instance is replaced without being stopped.
    Controller->ApplyShake(FName("SHIPCAPSULEEJECTIONSHAKE"));
    ASSERT_EQ(CountShakeEvents("Play"), 2);

    Controller->RemoveShake(FName("ShipCapsuleEjectionShake"));
    Tick(1.0f);

    EXPECT_EQ(CountShakeEvents("Stop"), 1) << "the first instance plays on, out of reach";
}

TEST_F(GameShakesByName, AnUnknownNameLeavesTheRememberedInstance)
{
    Controller->ApplyShake(FName("ShipCapsuleEjectionShake"));
    // The name is not in mapShakes, so nothing plays. The stop below shows that the failed call
    // left the first shake's entry alone.
    Controller->ApplyShake(FName("Unknown"));
    EXPECT_EQ(CountShakeEvents("Play"), 1);

    Controller->RemoveShake(FName("ShipCapsuleEjectionShake"));
    EXPECT_EQ(CountShakeEvents("Stop"), 1);
}

TEST_F(GameShakesByName, AShakeThatEndedByItselfIsNotStoppedAgain)
{
    Controller->ApplyShake(FName("Short"));
    Tick(1.0f, 2);
    // The natural end has to be logged first, or a count of zero stops would prove nothing about a
    // finished shake.
    ASSERT_EQ(CountShakeEvents("End"), 1);

    Controller->RemoveShake(FName("Short"));

    EXPECT_EQ(CountShakeEvents("Stop"), 0);
}
} // namespace
