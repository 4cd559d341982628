/*
 * Checks a pawn's own part in control: how it turns to a control rotation, where its eyes are, and
 * how movement input is gathered and spent. FaceRotation is first called directly with each set of
 * axis flags, then reached through the world's tick with a player and an AI controller side by
 * side. The movement tests follow input from AddMovementInput through the pending sum to the
 * movement component, which consumes it in its tick.
 */
#include "engine/framework/AIController.h"
#include "tests/engine/framework/FrameworkTestActors.h"

#include <gtest/gtest.h>

#include <tuple>

// One row of the table below: the three axis flags and the rotation the pawn should end with, in
// pitch, yaw, roll order.
struct FFaceRotationCase
{
    bool bPitch;
    bool bYaw;
    bool bRoll;
    FRotator Expected;
};

class FrameworkPawnRotation : public FFrameworkTest, public ::testing::WithParamInterface<FFaceRotationCase>
{
};

// The pawn starts at (5, 10, 15); the control rotation is (30, 60, 20).
TEST_P(FrameworkPawnRotation, FaceRotationTakesTheControlRotationOnTheFlaggedAxesOnly)
{
    const FFaceRotationCase& Case = GetParam();
    AFrameworkTestPawn* Pawn = Spawn<AFrameworkTestPawn>(FVector::ZeroVector, FRotator(5.0f, 10.0f, 15.0f));
    Pawn->bUseControllerRotationPitch = Case.bPitch;
    Pawn->bUseControllerRotationYaw = Case.bYaw;
    Pawn->bUseControllerRotationRoll = Case.bRoll;

    Pawn->FaceRotation(FRotator(30.0f, 60.0f, 20.0f));

    EXPECT_TRUE(Pawn->GetActorRotation().Equals(Case.Expected, 1e-3f)) << Pawn->GetActorRotation();
}

// In the second row only yaw is flagged, so yaw goes from 10 to 60 while pitch stays 5 and roll
// stays 15.
INSTANTIATE_TEST_SUITE_P(
    Flags, FrameworkPawnRotation,
    ::testing::Values(FFaceRotationCase{false, false, false, FRotator(5.0f, 10.0f, 15.0f)},
                      FFaceRotationCase{false, true, false, FRotator(5.0f, 60.0f, 15.0f)},
                      FFaceRotationCase{true, true, false, FRotator(30.0f, 60.0f, 15.0f)},
                      FFaceRotationCase{false, false, true, FRotator(5.0f, 10.0f, 20.0f)},
                      FFaceRotationCase{true, true, true, FRotator(30.0f, 60.0f, 20.0f)}));

class FrameworkPawn : public FFrameworkTest
{
};

TEST_F(FrameworkPawn, DefaultsFollowTheControllersYawOnlyAndTick)
{
    const APawn* Pawn = Spawn<AFrameworkTestPawn>();
    EXPECT_FALSE(Pawn->bUseControllerRotationPitch);
    EXPECT_TRUE(Pawn->bUseControllerRotationYaw);
    EXPECT_FALSE(Pawn->bUseControllerRotationRoll);
    EXPECT_FLOAT_EQ(Pawn->BaseEyeHeight, 64.0f);
    EXPECT_TRUE(Pawn->PrimaryActorTick.bCanEverTick);
}

TEST_F(FrameworkPawn, APlayersPawnTurnsToTheControlRotationAtItsTickAnAIsDoesNot)
{
    AFrameworkTestPawn* PlayerPawn = Spawn<AFrameworkTestPawn>();
    AFrameworkTestPawn* AIPawn = Spawn<AFrameworkTestPawn>();
    APlayerController* Player = Spawn<APlayerController>();
    AAIController* AI = Spawn<AAIController>();
    World->BeginPlay();
    Player->Possess(PlayerPawn);
    AI->Possess(AIPawn);
    // Set after Possess, because possessing turns the control rotation to the pawn and would
    // overwrite an earlier value.
    Player->SetControlRotation(FRotator(-30.0f, 120.0f, 0.0f));
    AI->SetControlRotation(FRotator(-30.0f, 120.0f, 0.0f));

    World->Tick(0.1f);

    // Only the yaw flag is on by default, so the pitch of -30 does not reach the pawn.
    EXPECT_TRUE(PlayerPawn->GetActorRotation().Equals(FRotator(0.0f, 120.0f, 0.0f), 1e-3f));
    EXPECT_TRUE(AIPawn->GetActorRotation().Equals(FRotator::ZeroRotator, 1e-3f));
}

TEST_F(FrameworkPawn, TheEyesAreBaseEyeHeightAboveTheActorLookingAlongTheViewRotation)
{
    AFrameworkTestPawn* Pawn =
        Spawn<AFrameworkTestPawn>(FVector(100.0f, 200.0f, 300.0f), FRotator(0.0f, 45.0f, 0.0f));
    FVector Location;
    FRotator Rotation;
    // With no controller the view rotation is the actor's own, and the eyes are at 300 + 64 = 364.
    Pawn->GetActorEyesViewPoint(Location, Rotation);
    EXPECT_TRUE(Location.Equals(FVector(100.0f, 200.0f, 364.0f), 1e-3f));
    EXPECT_TRUE(Rotation.Equals(FRotator(0.0f, 45.0f, 0.0f), 1e-3f));

    AAIController* Controller = Spawn<AAIController>();
    Controller->Possess(Pawn);
    Controller->SetControlRotation(FRotator(-10.0f, 90.0f, 0.0f));
    Pawn->BaseEyeHeight = 20.0f;
    // Now the view comes from the control rotation rather than the actor's yaw of 45, and the
    // changed eye height gives 300 + 20 = 320.
    Pawn->GetActorEyesViewPoint(Location, Rotation);

    EXPECT_TRUE(Location.Equals(FVector(100.0f, 200.0f, 320.0f), 1e-3f));
    EXPECT_EQ(Rotation, FRotator(-10.0f, 90.0f, 0.0f));
}

TEST_F(FrameworkPawn, MovementInputAccumulatesUntilConsumed)
{
    AFrameworkTestPawn* Pawn = Spawn<AFrameworkTestPawn>();

    Pawn->AddMovementInput(FVector(1.0f, 0.0f, 0.0f));
    Pawn->AddMovementInput(FVector(0.0f, 1.0f, 0.0f), -0.5f);
    Pawn->AddMovementInput(FVector(1.0f, 0.0f, 0.0f), 2.0f, true);

    // Each call adds direction times scale: X is 1 + 1 * 2 = 3 and Y is 1 * -0.5. Reading the
    // pending sum leaves it in place.
    EXPECT_EQ(Pawn->GetPendingMovementInputVector(), FVector(3.0f, -0.5f, 0.0f));
    // Consuming returns the sum and resets it to zero, so the same input cannot be spent twice.
    EXPECT_EQ(Pawn->ConsumeMovementInputVector(), FVector(3.0f, -0.5f, 0.0f));
    EXPECT_EQ(Pawn->GetPendingMovementInputVector(), FVector::ZeroVector);
}

TEST_F(FrameworkPawn, TheCharacterMovementTickSpendsTheFramesInput)
{
    AFrameworkTestPawn* Pawn = Spawn<AFrameworkTestPawn>();
    World->BeginPlay();
    Pawn->AddMovementInput(FVector(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(Pawn->Movement->GetPawnOwner(), Pawn);

    // Nothing here consumes the input by hand, so a zero sum afterwards shows that the movement
    // component did so in its tick.
    World->Tick(0.1f);

    EXPECT_EQ(Pawn->GetPendingMovementInputVector(), FVector::ZeroVector);
}

TEST_F(FrameworkPawn, CharacterMovementSpeedsAndModes)
{
    UCharacterMovementComponent* Movement = Spawn<AFrameworkTestPawn>()->Movement;
    EXPECT_FLOAT_EQ(Movement->MaxWalkSpeed, 600.0f);
    EXPECT_FLOAT_EQ(Movement->GravityScale, 1.0f);
    EXPECT_EQ(Movement->MovementMode, MOVE_Walking);
    EXPECT_FALSE(Movement->IsFalling());

    Movement->MaxWalkSpeed += 300.0f;
    EXPECT_FLOAT_EQ(Movement->GetMaxSpeed(), 900.0f);
    Movement->MovementMode = MOVE_Falling;
    EXPECT_TRUE(Movement->IsFalling());
    // Falling keeps the walking limit of 600 + 300 = 900, while MOVE_None below gives zero
    // whatever MaxWalkSpeed is.
    EXPECT_FLOAT_EQ(Movement->GetMaxSpeed(), 900.0f);
    Movement->MovementMode = MOVE_None;
    EXPECT_FLOAT_EQ(Movement->GetMaxSpeed(), 0.0f);
}
