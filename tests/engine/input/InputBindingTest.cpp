/*
 * Checks the path of input from a key or axis event to the handlers bound on actors. InputKey and
 * InputAxis store events on the player, and the next tick offers them to a stack of input
 * components, from the last actor enabled down to the pawn. A binding that consumes its keys hides
 * them from the components below. Recorder objects note the actions and axis values that arrive,
 * and the tests compare those lists, so both order and count matter. The last test covers a paused
 * world.
 */
#include "engine/input/PlayerInput.h"
#include "engine/log/EventLog.h"
#include "tests/engine/input/InputTestActors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace
{
constexpr float Frame = 1.0f / 60.0f;

class InputActions : public FInputTest
{
};

TEST_F(InputActions, PressAndReleaseRunTheirHandlersOnceInTheFrameAfter)
{
    Player->InputKey(EKeys::LeftMouseButton, IE_Pressed);
    // The event is only stored so far; handlers run inside a tick.
    EXPECT_TRUE(Pawn->Recorder->Actions.IsEmpty());
    // Three frames with the button held must still give one press.
    Tick(Frame, 3);
    Player->InputKey(EKeys::LeftMouseButton, IE_Released);
    Tick(Frame);

    EXPECT_THAT(Pawn->Recorder->Actions, ElementsAre("Fire pressed", "Fire released"));
}

TEST_F(InputActions, EveryMappedKeyFiresTheActionAndAKeyHandlerLearnsWhichOne)
{
    Player->InputKey(EKeys::Gamepad_FaceButton_Left, IE_Pressed);
    Player->InputKey(EKeys::E, IE_Pressed);
    Player->InputKey(EKeys::Gamepad_RightTrigger, IE_Pressed);
    Tick(Frame);

    // The Use handler is passed its key and records the name, while the Fire handlers record only
    // the event. Three different keys reach two actions, in the order they were pressed.
    EXPECT_THAT(Pawn->Recorder->Actions, ElementsAre("Use Gamepad_FaceButton_Left", "Use E", "Fire pressed"));
}

TEST_F(InputActions, EventsOfOneFrameRunInTheOrderTheyCame)
{
    Player->InputKey(EKeys::E, IE_Pressed);
    Player->InputKey(EKeys::LeftMouseButton, IE_Pressed);
    // A second press counts only because a release comes between, and no event is merged although
    // all fall in one frame.
    Player->InputKey(EKeys::LeftMouseButton, IE_Released);
    Player->InputKey(EKeys::LeftMouseButton, IE_Pressed);
    Tick(Frame);

    EXPECT_THAT(Pawn->Recorder->Actions,
                ElementsAre("Use E", "Fire pressed", "Fire released", "Fire pressed"));
}

TEST_F(InputActions, RepeatedPressesAndStrayReleasesChangeNothing)
{
    // The result tells whether the event changed the key's state: releasing a key that is up, or
    // pressing one that is down, returns false and runs no handler.
    EXPECT_FALSE(Player->InputKey(EKeys::LeftMouseButton, IE_Released));
    EXPECT_TRUE(Player->InputKey(EKeys::LeftMouseButton, IE_Pressed));
    EXPECT_FALSE(Player->InputKey(EKeys::LeftMouseButton, IE_Pressed));
    Tick(Frame, 2);

    EXPECT_THAT(Pawn->Recorder->Actions, ElementsAre("Fire pressed"));
    EXPECT_TRUE(Player->PlayerInput->IsPressed(EKeys::LeftMouseButton));
}

TEST_F(InputActions, KeysThePlatformLacksOrThatAreAxesAreRefusedWithAnError)
{
    EXPECT_FALSE(Player->InputKey(FKey("Banana"), IE_Pressed));
    EXPECT_FALSE(Player->InputKey(EKeys::MouseX, IE_Pressed));
    EXPECT_FALSE(Player->InputAxis(EKeys::W, 1.0f));

    const TArray<FLogEvent> Errors = FEventLog::Get().GetEventsOfKind(FName("Error"));
    // Each refused call logs one error, and the count is asserted before the elements are read.
    ASSERT_EQ(Errors.Num(), 3);
    EXPECT_TRUE(Errors[0].Text.Contains("'Banana'")) << *Errors[0].Text;
    EXPECT_TRUE(Errors[2].Text.Contains("'W' is not an axis")) << *Errors[2].Text;
}

class InputAxes : public FInputTest
{
};

TEST_F(InputAxes, RunEveryFrameWithTheSumOfTheMappedKeysTimesTheirScales)
{
    Tick(Frame);
    Player->InputKey(EKeys::W, IE_Pressed);
    Tick(Frame);
    Player->InputKey(EKeys::S, IE_Pressed);
    Tick(Frame);
    Player->InputKey(EKeys::W, IE_Released);
    Player->InputAxis(EKeys::Gamepad_LeftY, -0.5f);
    Tick(Frame);

    // By frame: no key gives 0; W gives 1; W and S give 1 - 1 = 0; S with the stick gives -1 +
    // (-0.5 * 0.5) = -1.25. The axis handler runs even when the sum is zero.
    EXPECT_THAT(Pawn->Recorder->ForwardValues, ElementsAre(0.0f, 1.0f, 0.0f, -1.25f));
}

TEST_F(InputAxes, AnAxisKeyKeepsItsValueUntilItIsGivenAnother)
{
    Player->InputAxis(EKeys::Gamepad_LeftY, 1.0f);
    // The stick is not fed again for the second frame, yet its value of 1 still counts, as 0.5
    // after scaling.
    Tick(Frame, 2);
    Player->InputAxis(EKeys::Gamepad_LeftY, 0.0f);
    Tick(Frame);

    EXPECT_THAT(Pawn->Recorder->ForwardValues, ElementsAre(0.5f, 0.5f, 0.0f));
}

class InputStack : public FInputTest
{
protected:
    AInputTestListener* ListenAbove()
    {
        AInputTestListener* Listener = Spawn<AInputTestListener>();
        // Puts the listener on top of the stack, above the pawn that the fixture's player
        // possesses.
        Listener->EnableInput(Player);
        return Listener;
    }
};

TEST_F(InputStack, APushedActorGetsTheInputFirstAndConsumesItsKeys)
{
    AInputTestListener* Listener = ListenAbove();
    Player->InputKey(EKeys::LeftMouseButton, IE_Pressed);
    Player->InputKey(EKeys::W, IE_Pressed);
    Tick(Frame);

    EXPECT_THAT(Listener->Recorder->Actions, ElementsAre("Fire pressed"));
    EXPECT_THAT(Listener->Recorder->ForwardValues, ElementsAre(1.0f));
    EXPECT_TRUE(Pawn->Recorder->Actions.IsEmpty());
    EXPECT_THAT(Pawn->Recorder->ForwardValues, ElementsAre(0.0f)) << "the axis still runs, without its keys";
}

TEST_F(InputStack, BindingsThatDoNotConsumeLeaveTheKeysToTheComponentsBelow)
{
    AInputTestListener* Listener = ListenAbove();
    for (FInputActionBinding& Binding : Listener->InputComponent->ActionBindings)
    {
        Binding.bConsumeInput = false;
    }
    // Axis bindings carry their own flag, so clearing it on the actions alone would still hide W
    // from the pawn.
    Listener->InputComponent->AxisBindings[0].bConsumeInput = false;
    Player->InputKey(EKeys::LeftMouseButton, IE_Pressed);
    Player->InputKey(EKeys::W, IE_Pressed);
    Tick(Frame);

    EXPECT_THAT(Listener->Recorder->Actions, ElementsAre("Fire pressed"));
    EXPECT_THAT(Pawn->Recorder->Actions, ElementsAre("Fire pressed"));
    EXPECT_THAT(Pawn->Recorder->ForwardValues, ElementsAre(1.0f));
}

TEST_F(InputStack, AComponentThatBlocksInputHidesEverythingFromThoseBelow)
{
    AInputTestListener* Listener = ListenAbove();
    // With its bindings removed the listener can consume nothing, so only bBlockInput can keep the
    // input from the pawn.
    Listener->InputComponent->ActionBindings.Empty();
    Listener->InputComponent->AxisBindings.Empty();
    Listener->InputComponent->bBlockInput = true;
    Player->InputKey(EKeys::E, IE_Pressed);
    Tick(Frame);

    EXPECT_TRUE(Pawn->Recorder->Actions.IsEmpty());
    // Blocked axis bindings do not run at all, unlike those whose keys were consumed, which still
    // run with 0.
    EXPECT_TRUE(Pawn->Recorder->ForwardValues.IsEmpty());
}

TEST_F(InputStack, TheLastActorPushedComesFirst)
{
    AInputTestListener* First = ListenAbove();
    AInputTestListener* Second = ListenAbove();
    Player->InputKey(EKeys::E, IE_Pressed);
    Tick(Frame);
    First->EnableInput(Player);
    // The key must be released first, because a press of a key already down is ignored.
    Player->InputKey(EKeys::E, IE_Released);
    Player->InputKey(EKeys::E, IE_Pressed);
    Tick(Frame);

    // Second was on top for the first press only, and First for the second only, so each has one
    // entry.
    EXPECT_THAT(Second->Recorder->Actions, ElementsAre("Use E"));
    EXPECT_THAT(First->Recorder->Actions, ElementsAre("Use E")) << "enabled again, it is back on top";
}

TEST_F(InputStack, AnActorDisabledAndEnabledAgainKeepsItsBindings)
{
    AInputTestListener* Listener = ListenAbove();
    Listener->DisableInput(Player);
    Player->InputKey(EKeys::E, IE_Pressed);
    Tick(Frame);
    // Off the stack, the listener neither hears the key nor consumes it, so the pawn gets it.
    EXPECT_TRUE(Listener->Recorder->Actions.IsEmpty());
    EXPECT_THAT(Pawn->Recorder->Actions, ElementsAre("Use E"));

    Listener->EnableInput(Player);
    Player->InputKey(EKeys::E, IE_Released);
    Player->InputKey(EKeys::E, IE_Pressed);
    Tick(Frame);

    EXPECT_THAT(Listener->Recorder->Actions, ElementsAre("Use E"));
    // Still three, not six: enabling again reuses the component and does not bind a second time.
    EXPECT_EQ(Listener->InputComponent->ActionBindings.Num(), 3);
}

TEST_F(InputStack, APawnsInputIsSwitchedOnlyByItsOwnController)
{
    Pawn->DisableInput(Player);
    Player->InputKey(EKeys::E, IE_Pressed);
    Tick(Frame);
    EXPECT_TRUE(Pawn->Recorder->Actions.IsEmpty());
    // A disabled pawn is off the stack altogether, so even its axis binding does not run.
    EXPECT_TRUE(Pawn->Recorder->ForwardValues.IsEmpty());

    APlayerController* Other = Spawn<APlayerController>();
    Pawn->EnableInput(Other);
    // The other controller does not possess this pawn, so its request is refused with an error and
    // the input stays off.
    EXPECT_FALSE(Pawn->InputEnabled());
    EXPECT_EQ(FEventLog::Get().GetEventsOfKind(FName("Error")).Num(), 1);

    Pawn->EnableInput(Player);
    Player->InputKey(EKeys::E, IE_Released);
    Player->InputKey(EKeys::E, IE_Pressed);
    Tick(Frame);
    EXPECT_THAT(Pawn->Recorder->Actions, ElementsAre("Use E"));
}

TEST_F(InputStack, AHandlerWhoseObjectIsGoneIsSkipped)
{
    AInputTestListener* Listener = ListenAbove();
    // Only the handler's target is marked; the listener and its component stay on the stack, so
    // the binding still matches the key.
    Listener->Recorder->MarkPendingKill();
    Player->InputKey(EKeys::E, IE_Pressed);
    Tick(Frame);

    EXPECT_TRUE(Pawn->Recorder->Actions.IsEmpty()) << "the binding still consumed the key";
}

class InputPaused : public FInputTest
{
};

TEST_F(InputPaused, OnlyBindingsThatExecuteWhenPausedRun)
{
    // Of the pawn's three action bindings, the one at index 1 handles Fire's release, so that
    // alone may run during the pause.
    Pawn->InputComponent->ActionBindings[1].bExecuteWhenPaused = true;
    Player->InputKey(EKeys::LeftMouseButton, IE_Pressed);
    Player->InputKey(EKeys::W, IE_Pressed);
    World->bIsPaused = true;
    Tick(Frame);
    Player->InputKey(EKeys::LeftMouseButton, IE_Released);
    Tick(Frame);
    World->bIsPaused = false;
    Tick(Frame);

    // The press reached a paused frame and was dropped, not put off: it does not appear after the
    // pause ends.
    EXPECT_THAT(Pawn->Recorder->Actions, ElementsAre("Fire released"));
    // Three frames ran but there is one value, since the axis binding was skipped in both paused
    // frames.
    EXPECT_THAT(Pawn->Recorder->ForwardValues, ElementsAre(1.0f))
        << "the held key counts again once unpaused";
}
} // namespace
