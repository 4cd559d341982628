/*
 * Sends key and mouse events through the player controller and checks what reaches the character:
 * walking speed, aiming and the control rotation. The fixture maps the keys itself, and an event
 * takes effect in the next Tick.
 */
#include "engine/framework/CharacterMovementComponent.h"
#include "engine/framework/PlayerController.h"
#include "engine/input/PlayerInput.h"
#include "tests/support/game/PlayerTestWorld.h"

#include <gtest/gtest.h>

namespace
{
// The test player, held by a player whose keys feed the game's actions and axes.
class GameCharacterInput : public FPlayerWorldTest
{
protected:
    void SetUp() override
    {
        FPlayerWorldTest::SetUp();
        Character = SpawnPlayer();
        Character->GetCharacterMovement()->SetComponentTickEnabled(false);
        Player = PossessByPlayer(*Character);
        UPlayerInput& Input = *Player->PlayerInput;
        // The names must match the ones the character binds its handlers to, or the keys do
        // nothing.
        Input.ActionMappings.Add({FName("Sprint"), EKeys::LeftShift});
        Input.ActionMappings.Add({FName("Aim"), EKeys::RightMouseButton});
        Input.AxisMappings.Add({FName("TurnRate"), 1.0f, EKeys::Right});
        Input.AxisMappings.Add({FName("Turn"), 1.0f, EKeys::MouseX});
    }

    // A press or release, then a frame of 0.1 s.
    void Key(FKey Key, EInputEvent Event)
    {
        Player->InputKey(Key, Event);
        Tick(0.1f);
    }

    float MaxWalkSpeed() const { return Character->GetCharacterMovement()->MaxWalkSpeed; }

    ABQ_00Character* Character = nullptr;
    APlayerController* Player = nullptr;
};

TEST_F(GameCharacterInput, SprintAndAimLastWhileTheirKeysAreHeld)
{
    const float Walking = MaxWalkSpeed();

    Key(EKeys::LeftShift, IE_Pressed);
    Key(EKeys::RightMouseButton, IE_Pressed);
    // Compared with the speed read before the press, so the test does not depend on the class's
    // walking speed.
    EXPECT_FLOAT_EQ(MaxWalkSpeed(), Walking + 300.0f);
    EXPECT_TRUE(Character->playerIsAiming);

    Key(EKeys::LeftShift, IE_Released);
    Key(EKeys::RightMouseButton, IE_Released);
    EXPECT_FLOAT_EQ(MaxWalkSpeed(), Walking);
    EXPECT_FALSE(Character->playerIsAiming);
}

TEST_F(GameCharacterInput, TurnRateHeldForASecondTurnsByTheBaseRateAndTurnPassesItsValue)
{
    Player->InputKey(EKeys::Right, IE_Pressed);
    Player->InputAxis(EKeys::MouseX, 0.0f);
    // Ten frames of 0.1 s are one second, so a rate of 45 degrees a second gives 45 before the
    // controller's yaw scale.
    Tick(0.1f, 10);
    const float TurnedByRate = Player->GetControlRotation().Yaw;
    EXPECT_NEAR(TurnedByRate, 45.0f * Player->InputYawScale, 1e-2f);

    Player->InputKey(EKeys::Right, IE_Released);
    // Unlike the rate, this value is not multiplied by the frame time: 2 gives 2 times the yaw
    // scale, even in a frame of 0.1 s.
    Player->InputAxis(EKeys::MouseX, 2.0f);
    Tick(0.1f);
    // Normalised so that a yaw wrapping at 360 does not spoil the difference.
    EXPECT_NEAR(FRotator::NormalizeAxis(Player->GetControlRotation().Yaw - TurnedByRate),
                2.0f * Player->InputYawScale, 1e-2f);
}

TEST_F(GameCharacterInput, InputDisabledReachesNoHandlerUntilItIsEnabledAgain)
{
    const float Walking = MaxWalkSpeed();

    Character->PlayerInputSetter(false);
    Key(EKeys::LeftShift, IE_Pressed);
    EXPECT_FLOAT_EQ(MaxWalkSpeed(), Walking);
    // Released while still disabled, so that the press after enabling is a new one and not a key
    // already held.
    Key(EKeys::LeftShift, IE_Released);

    Character->PlayerInputSetter(true);
    Key(EKeys::LeftShift, IE_Pressed);
    EXPECT_FLOAT_EQ(MaxWalkSpeed(), Walking + 300.0f);
}
} // namespace
