/*
 * Covers two things the character does through delegates: footsteps broadcast by a timer while it
 * is moved by hand, and the use action, which calls its listeners. A listener object counts the
 * calls, and the event log tells which punch sound was played.
 */
#include "engine/assets/SoundBase.h"
#include "engine/framework/CharacterMovementComponent.h"
#include "engine/log/EventLog.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/Reflection.h"
#include "tests/support/game/PlayerTestWorld.h"

#include <gtest/gtest.h>

// Counts the broadcasts of the player's step and use delegates.
class UGameTestStepListener : public UObject
{
    GENERATED_BODY(UGameTestStepListener, UObject)
public:
    int32 Calls = 0;
    void OnCalled() { ++Calls; }
};
IMPLEMENT_CLASS(UGameTestStepListener, "/Script/GameTests")
void UGameTestStepListener::RegisterReflection(TClassBuilder<UGameTestStepListener>& Builder)
{
    Builder.Function("OnCalled", &UGameTestStepListener::OnCalled, {});
}

namespace
{
class GameCharacterStepsAndUse : public FPlayerWorldTest
{
protected:
    void SetUp() override
    {
        FPlayerWorldTest::SetUp();
        Character = SpawnPlayer();
        // Without the movement's own tick the character stays put, and the steps come from the
        // manual timer.
        Character->GetCharacterMovement()->SetComponentTickEnabled(false);
        Listener = NewObject<UGameTestStepListener>();
    }

    ABQ_00Character* Character = nullptr;
    UGameTestStepListener* Listener = nullptr;
};

TEST_F(GameCharacterStepsAndUse, OneStepPerDelayOfFrameTimeAtMostOnePerFrame)
{
    Character->OnNewStep.AddDynamic(Listener, &UGameTestStepListener::OnCalled);
    Character->isManuallyMoving = true;
    Character->SetManualStep(true, 0.5f);

    // 4 * 0.25 s is one second, which holds two delays of 0.5 s.
    Tick(0.25f, 4);
    EXPECT_EQ(Listener->Calls, 2);

    // The timer stood at 0, so 1.2 s would hold two steps; one is made and 1.2 - 0.5 = 0.7 stays
    // in the timer.
    Tick(1.2f);
    EXPECT_EQ(Listener->Calls, 3);
    EXPECT_NEAR(Character->stepTimer, 0.7f, 1e-4f) << "the rest carries over";

    Character->isManuallyMoving = false;
    // The 0.7 left over already exceeds the delay, yet no step comes while the character is not
    // moving.
    Tick(1.0f, 3);
    EXPECT_EQ(Listener->Calls, 3);
}

TEST_F(GameCharacterStepsAndUse, ADelayOfZeroStepsEveryFrame)
{
    Character->OnNewStep.AddDynamic(Listener, &UGameTestStepListener::OnCalled);
    Character->isManuallyMoving = true;
    Character->SetManualStep(true, 0.0f);

    // A delay of zero must neither stop the steps nor make a frame loop over them.
    Tick(0.01f, 5);

    EXPECT_EQ(Listener->Calls, 5);
}

TEST_F(GameCharacterStepsAndUse, UsePunchesTheAirUnlessSomethingListens)
{
    Character->AirPunchSound = Load<USoundBase>("/Game/Player/S_TestHello");
    Character->HitPunchSound = Load<USoundBase>("/Game/Player/S_TestImpact");

    // Nothing is bound yet, so this one hits the air; the second has a listener and plays the hit
    // sound.
    Character->UseAction();
    Character->OnUseDelegate.AddDynamic(Listener, &UGameTestStepListener::OnCalled);
    Character->UseAction();

    TArray<FString> Sounds;
    for (const FLogEvent& Event : FEventLog::Get().GetEventsOfKind(FName("Sound")))
    {
        Sounds.Add(Event.Text);
    }
    EXPECT_EQ(Sounds, TArray<FString>({"S_TestHello", "S_TestImpact"}));
    EXPECT_EQ(Listener->Calls, 1);
}
} // namespace
