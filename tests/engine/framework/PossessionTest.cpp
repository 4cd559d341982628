/*
 * Checks the link between a controller and its pawn, which must agree on both sides: each
 * possession, release, takeover or destruction is followed by looking at GetPawn, GetController or
 * both. A controller has one pawn and a pawn one controller, so a new link first undoes the old
 * ones. The second group checks what travels over the link: the pawn reads its controller's
 * rotation and hands view input to it, which a player controller takes and an AI controller
 * ignores.
 */
#include "engine/framework/AIController.h"
#include "engine/log/EventLog.h"
#include "tests/engine/framework/FrameworkTestActors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

class FrameworkPossession : public FFrameworkTest
{
};

TEST_F(FrameworkPossession, PossessingAnotherPawnGivesUpTheFirst)
{
    ARecordingPlayerController* Controller = Spawn<ARecordingPlayerController>();
    AFrameworkTestPawn* First = Spawn<AFrameworkTestPawn>();
    AFrameworkTestPawn* Second = Spawn<AFrameworkTestPawn>();

    Controller->Possess(First);
    EXPECT_EQ(Controller->GetPawn(), First);
    EXPECT_EQ(First->GetController(), Controller);
    EXPECT_TRUE(First->IsPlayerControlled());

    Controller->Possess(Second);
    EXPECT_EQ(Controller->GetPawn(), Second);
    EXPECT_EQ(Controller->GetPawn<AFrameworkTestPawn>(), Second);
    EXPECT_EQ(Second->GetController<APlayerController>(), Controller);
    EXPECT_EQ(First->GetController(), nullptr);
    EXPECT_FALSE(First->IsPlayerControlled());
    // The recording controller lists each pawn it was given, so this also shows that neither
    // possession was announced twice.
    EXPECT_THAT(Controller->Possessed, ElementsAre(First, Second));
}

TEST_F(FrameworkPossession, APawnHeldByAnotherControllerIsTakenFromIt)
{
    AAIController* Previous = Spawn<AAIController>();
    APlayerController* Controller = Spawn<APlayerController>();
    AFrameworkTestPawn* Pawn = Spawn<AFrameworkTestPawn>();
    Previous->Possess(Pawn);
    // An AI controller holds the pawn here, and that does not count as player controlled.
    EXPECT_FALSE(Pawn->IsPlayerControlled());

    Controller->Possess(Pawn);

    // The former owner must lose its pawn too, or two controllers would point at the same one.
    EXPECT_EQ(Previous->GetPawn(), nullptr);
    EXPECT_EQ(Pawn->GetController(), Controller);
    EXPECT_TRUE(Pawn->IsPlayerControlled());
}

TEST_F(FrameworkPossession, TheControlRotationTurnsToThePossessedPawn)
{
    APlayerController* Controller = Spawn<APlayerController>();
    // A rotation unlike the pawn's, so the comparison below can pass only if Possess replaces it.
    Controller->SetControlRotation(FRotator(10.0f, 20.0f, 0.0f));
    AFrameworkTestPawn* Pawn =
        Spawn<AFrameworkTestPawn>(FVector(1.0f, 2.0f, 3.0f), FRotator(0.0f, 90.0f, 0.0f));

    Controller->Possess(Pawn);

    EXPECT_TRUE(Controller->GetControlRotation().Equals(FRotator(0.0f, 90.0f, 0.0f), 1e-3f));
}

TEST_F(FrameworkPossession, UnPossessAndPossessingNoneLeaveTheControllerWithoutAPawn)
{
    APlayerController* Controller = Spawn<APlayerController>();
    AFrameworkTestPawn* Pawn = Spawn<AFrameworkTestPawn>();

    // Releasing with no pawn held is allowed and changes nothing.
    Controller->UnPossess();
    EXPECT_EQ(Controller->GetPawn(), nullptr);

    Controller->Possess(Pawn);
    Controller->UnPossess();
    EXPECT_EQ(Controller->K2_GetPawn(), nullptr);
    EXPECT_EQ(Pawn->GetController(), nullptr);

    Controller->Possess(Pawn);
    // Possessing null has the same effect as UnPossess: both sides are cleared.
    Controller->Possess(nullptr);
    EXPECT_EQ(Controller->GetPawn(), nullptr);
    EXPECT_EQ(Pawn->GetController(), nullptr);
}

TEST_F(FrameworkPossession, APawnBeingDestroyedIsRefusedWithAnError)
{
    APlayerController* Controller = Spawn<APlayerController>();
    AFrameworkTestPawn* Kept = Spawn<AFrameworkTestPawn>();
    AFrameworkTestPawn* Doomed = Spawn<AFrameworkTestPawn>();
    Controller->Possess(Kept);
    Doomed->Destroy();

    // The refusal comes before the current pawn is given up, so the controller still holds Kept
    // afterwards.
    Controller->Possess(Doomed);

    EXPECT_EQ(Controller->GetPawn(), Kept);
    // ASSERT, because the next line reads the first element and needs it to exist.
    ASSERT_EQ(FEventLog::Get().GetEventsOfKind(FName("Error")).Num(), 1);
    EXPECT_TRUE(FEventLog::Get().GetEventsOfKind(FName("Error"))[0].Text.Contains(Doomed->GetName()));
}

TEST_F(FrameworkPossession, DestroyingEitherSideReleasesTheOther)
{
    APlayerController* Controller = Spawn<APlayerController>();
    AFrameworkTestPawn* Pawn = Spawn<AFrameworkTestPawn>();
    Controller->Possess(Pawn);
    // Either side may go first. The survivor must drop its pointer at once, without waiting for
    // garbage collection.
    Pawn->Destroy();
    EXPECT_EQ(Controller->GetPawn(), nullptr);

    AFrameworkTestPawn* Next = Spawn<AFrameworkTestPawn>();
    Controller->Possess(Next);
    Controller->Destroy();
    EXPECT_EQ(Next->GetController(), nullptr);
}

TEST_F(FrameworkPossession, StopMovementStopsThePawnsMovementComponent)
{
    AAIController* Controller = Spawn<AAIController>();
    AFrameworkTestPawn* Pawn = Spawn<AFrameworkTestPawn>();
    Pawn->Movement->Velocity = FVector(100.0f, 0.0f, 0.0f);
    // Without a pawn there is nothing to stop, so the velocity of a pawn it does not possess stays
    // at 100.
    Controller->StopMovement();
    EXPECT_EQ(Pawn->Movement->Velocity, FVector(100.0f, 0.0f, 0.0f));

    Controller->Possess(Pawn);
    Controller->StopMovement();

    EXPECT_EQ(Pawn->GetMovementComponent(), Pawn->Movement);
    EXPECT_EQ(Pawn->Movement->Velocity, FVector::ZeroVector);
}

class FrameworkControlRotation : public FFrameworkTest
{
};

TEST_F(FrameworkControlRotation, ThePawnReadsItsControllersRotationOrNone)
{
    AAIController* Controller = Spawn<AAIController>();
    AFrameworkTestPawn* Pawn = Spawn<AFrameworkTestPawn>(FVector::ZeroVector, FRotator(0.0f, 45.0f, 0.0f));
    // With no controller the result is zero, not the actor's own yaw of 45.
    EXPECT_EQ(Pawn->GetControlRotation(), FRotator::ZeroRotator);

    Controller->Possess(Pawn);
    Controller->SetControlRotation(FRotator(-20.0f, 30.0f, 5.0f));

    EXPECT_EQ(Controller->GetControlRotation(), FRotator(-20.0f, 30.0f, 5.0f));
    EXPECT_EQ(Pawn->GetControlRotation(), FRotator(-20.0f, 30.0f, 5.0f));
}

TEST_F(FrameworkControlRotation, ViewInputGoesToThePawnsController)
{
    ARecordingPlayerController* Controller = Spawn<ARecordingPlayerController>();
    AFrameworkTestPawn* Pawn = Spawn<AFrameworkTestPawn>();
    // Given before there is a controller, so it is lost: the yaw expected below is 2 + 0.5 = 2.5,
    // not 3.5.
    Pawn->AddControllerYawInput(1.0f);
    Controller->Possess(Pawn);

    Pawn->AddControllerYawInput(2.0f);
    Pawn->AddControllerYawInput(0.5f);
    Pawn->AddControllerPitchInput(-1.0f);
    Pawn->AddControllerRollInput(3.0f);

    EXPECT_EQ(Controller->ViewInput, FRotator(-1.0f, 2.5f, 3.0f));
}

TEST_F(FrameworkControlRotation, AnAIControllerIgnoresViewInput)
{
    AAIController* Controller = Spawn<AAIController>();
    AFrameworkTestPawn* Pawn = Spawn<AFrameworkTestPawn>();
    Controller->Possess(Pawn);

    Pawn->AddControllerYawInput(10.0f);
    Pawn->AddControllerPitchInput(10.0f);

    // The pawn was spawned unturned, so possession leaves the rotation at zero and any change
    // could come only from the view input.
    EXPECT_EQ(Controller->GetControlRotation(), FRotator::ZeroRotator);
}

TEST_F(FrameworkControlRotation, OnlyAPlayerControllerIsAPlayersController)
{
    EXPECT_TRUE(Spawn<APlayerController>()->IsLocalPlayerController());
    AAIController* AIController = Spawn<AAIController>();
    EXPECT_FALSE(AIController->IsPlayerController());
    // Being local and being a player are separate questions: an AI controller is the first but not
    // the second, so IsLocalPlayerController is false for it.
    EXPECT_TRUE(AIController->IsLocalController());
    EXPECT_FALSE(AIController->IsLocalPlayerController());
}
