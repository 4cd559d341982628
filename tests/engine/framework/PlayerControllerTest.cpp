/*
 * Checks what a player controller adds to possession: an input component for its pawn, a view
 * turned by input, and a camera manager that lives as long as it does. The fixture supplies a
 * Player that already possesses Pawn. Keys and view input are only stored when given; the next
 * tick runs the handlers and turns the control rotation, so most tests feed input, tick and then
 * compare. The last group checks how the world lists its controllers as they are spawned and
 * destroyed.
 */
#include "engine/framework/AIController.h"
#include "engine/framework/PlayerCameraManager.h"
#include "engine/input/PlayerInput.h"
#include "engine/world/GameplayStatics.h"
#include "tests/engine/input/InputTestActors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace
{
constexpr float Frame = 1.0f / 60.0f;

class PlayerPossession : public FInputTest
{
};

TEST_F(PlayerPossession, RunsThePawnsBindingHookWithANewInputComponentEachTime)
{
    // The fixture has already possessed Pawn once, so one component is on record before the test
    // acts.
    ASSERT_EQ(Pawn->SetupComponents.Num(), 1);
    UInputComponent* First = Pawn->SetupComponents[0];
    EXPECT_EQ(Pawn->InputComponent, First);
    EXPECT_EQ(First->GetOwner(), Pawn);
    EXPECT_EQ(First->ActionBindings.Num(), 3);
    EXPECT_EQ(First->AxisBindings.Num(), 1);

    Player->UnPossess();
    EXPECT_EQ(Pawn->InputComponent, nullptr);
    // UnPossess destroys the component along with its bindings, so a later Possess has to bind
    // from scratch.
    EXPECT_FALSE(IsValid(First));
    Player->Possess(Pawn);

    ASSERT_EQ(Pawn->SetupComponents.Num(), 2);
    EXPECT_NE(Pawn->SetupComponents[1], First);
    EXPECT_EQ(Pawn->InputComponent->ActionBindings.Num(), 3) << "bound again, on the new component only";
}

TEST_F(PlayerPossession, ThePreviousPawnGivesUpItsInput)
{
    AInputTestPawn* Next = Spawn<AInputTestPawn>();
    Player->Possess(Next);
    // Both pawns bind this key, so the result shows that only the pawn possessed at the tick hears
    // it.
    Player->InputKey(EKeys::E, IE_Pressed);
    Tick(Frame);

    EXPECT_EQ(Pawn->GetController(), nullptr);
    EXPECT_EQ(Pawn->InputComponent, nullptr);
    EXPECT_TRUE(Pawn->Recorder->Actions.IsEmpty());
    EXPECT_THAT(Next->Recorder->Actions, ElementsAre("Use E"));
}

TEST_F(PlayerPossession, AnAIControllerRunsNoBindingHook)
{
    AInputTestPawn* Robot = Spawn<AInputTestPawn>();
    Spawn<AAIController>()->Possess(Robot);

    EXPECT_TRUE(Robot->SetupComponents.IsEmpty());
    EXPECT_EQ(Robot->InputComponent, nullptr);
}

class PlayerViewRotation : public FInputTest
{
};

TEST_F(PlayerViewRotation, ViewInputIsScaledByThePlatformsInputScales)
{
    EXPECT_EQ(Player->InputYawScale, 2.5f);
    EXPECT_EQ(Player->InputPitchScale, -2.5f);
    Pawn->AddControllerYawInput(1.0f);
    Pawn->AddControllerYawInput(1.0f);
    Pawn->AddControllerPitchInput(1.0f);
    Tick(Frame);

    // Yaw is (1 + 1) * 2.5 = 5 and pitch is 1 * -2.5 = -2.5; the pawn below follows the yaw alone.
    EXPECT_TRUE(Player->GetControlRotation().Equals(FRotator(-2.5f, 5.0f, 0.0f), 1e-4f))
        << *Player->GetControlRotation().ToString();
    EXPECT_TRUE(Pawn->GetActorRotation().Equals(FRotator(0.0f, 5.0f, 0.0f), 1e-4f))
        << "the pawn takes the yaw";
    // A second frame without new input must leave the view where it is, not turn it again.
    Tick(Frame);
    EXPECT_TRUE(Player->GetControlRotation().Equals(FRotator(-2.5f, 5.0f, 0.0f), 1e-4f))
        << "the input is used up";
}

TEST_F(PlayerViewRotation, AnAxisBoundToTheControllerInputTurnsTheViewEveryFrame)
{
    Player->PlayerInput->AxisMappings.Add({"Turn", 1.0f, EKeys::MouseX});
    Pawn->InputComponent->BindAxis("Turn", Pawn, &APawn::AddControllerYawInput);
    Player->InputAxis(EKeys::MouseX, 2.0f);
    Tick(Frame, 3);

    // The axis keeps its value of 2 for all three frames, so the yaw is 3 * 2 * 1.0 * 2.5 = 15.
    EXPECT_NEAR(Player->GetControlRotation().Yaw, 15.0f, 1e-4f);
}

TEST_F(PlayerViewRotation, ThePitchStaysWithinTheCameraManagersLimits)
{
    const auto LookFor = [this](float PitchInput, int32 Frames)
    {
        for (int32 Index = 0; Index < Frames; ++Index)
        {
            Pawn->AddControllerPitchInput(PitchInput);
            Tick(Frame);
        }
        return Player->GetControlRotation().Pitch;
    };

    // The pitch scale is negative, so -10 turns the view up by 25 a frame. Five frames would give
    // 125, but the pitch stops at 89.9.
    EXPECT_NEAR(LookFor(-10.0f, 5), 89.9f, 1e-3f) << "looking up";
    // Ten frames of -25 from 89.9 would pass -160, so the lower limit of -89.9 holds as well.
    EXPECT_NEAR(LookFor(10.0f, 10), -89.9f, 1e-3f) << "looking down";
}

TEST_F(PlayerViewRotation, TheViewDoesNotTurnWhilePaused)
{
    World->bIsPaused = true;
    Pawn->AddControllerYawInput(4.0f);
    Tick(Frame);
    // Yaw input given during the pause is dropped, not saved up: the unpaused frame that follows
    // still does not turn the view.
    World->bIsPaused = false;
    Tick(Frame);

    EXPECT_EQ(Player->GetControlRotation(), FRotator::ZeroRotator);
}

class PlayerWorld : public FInputTest
{
};

TEST_F(PlayerWorld, TheFirstPlayerControllerIsTheFirstSpawnedThatLives)
{
    APlayerController* Second = Spawn<APlayerController>();
    EXPECT_EQ(World->GetFirstPlayerController(), Player);
    EXPECT_EQ(UGameplayStatics::GetPlayerController(Pawn, 0), Player);
    EXPECT_EQ(UGameplayStatics::GetPlayerController(Pawn, 1), Second);
    EXPECT_EQ(UGameplayStatics::GetPlayerController(Pawn, 2), nullptr);

    Player->Destroy();
    // The index counts live controllers only, so the second moves up as soon as the first is
    // destroyed.
    EXPECT_EQ(World->GetFirstPlayerController(), Second);
    Second->Destroy();
    EXPECT_EQ(World->GetFirstPlayerController(), nullptr);
}

TEST_F(PlayerWorld, ThePlayersAreTheLiveControllersInSpawnOrder)
{
    APlayerController* Second = Spawn<APlayerController>();
    // A plain pawn, to show that actors other than player controllers stay out of the list.
    Spawn<APawn>();
    EXPECT_THAT(World->GetPlayerControllers(), ElementsAre(Player, Second));

    Player->Destroy();
    APlayerController* Third = Spawn<APlayerController>();
    EXPECT_THAT(World->GetPlayerControllers(), ElementsAre(Second, Third));

    World->DestroyWorld();
    EXPECT_TRUE(World->GetPlayerControllers().IsEmpty());
}

TEST_F(PlayerWorld, TheCameraManagerComesAndGoesWithItsController)
{
    APlayerCameraManager* Camera = Player->PlayerCameraManager;
    ASSERT_NE(Camera, nullptr);
    EXPECT_EQ(Camera->PCOwner, Player);
    EXPECT_EQ(Camera->GetOwner(), Player);

    Player->Destroy();

    EXPECT_FALSE(IsValid(Camera));
}
} // namespace
