/*
 * Checks how a character's movement component walks, brakes, slides, falls, lands and climbs steps
 * in a small collision scene. The fixture builds a floor and a wall, and each test spawns a
 * possessed character, feeds it input frame by frame through Walk and then reads its location,
 * velocity and movement mode. Input lasts for one tick only, so it has to be given again before
 * each one. Expected positions follow from the size of the capsule and the placing of the boxes,
 * and the starting points leave room for the distance walked.
 */
#include "engine/framework/AIController.h"
#include "engine/framework/Character.h"
#include "engine/framework/CharacterMovementComponent.h"
#include "engine/framework/PlayerController.h"
#include "engine/world/CapsuleComponent.h"
#include "tests/support/engine/CollisionTestScene.h"

#include <gtest/gtest.h>

namespace
{
constexpr float Frame = 1.0f / 60.0f;
// The character's capsule: the platform's half height, and the gap it keeps above its floor.
constexpr float HalfHeight = 88.0f;
// An actor's location is the centre of its capsule, so a character standing on the floor at Z = 0
// has a Z between 89.9 and 90.4.
constexpr float MinStandingZ = HalfHeight + 1.9f;
constexpr float MaxStandingZ = HalfHeight + 2.4f;

// A floor 2000 a side with its top at Z = 0, and a wall whose face towards the origin is at X = 500.
class MovementWalking : public FCollisionWorldTest
{
protected:
    static constexpr float WallFaceX = 500.0f;

    void SetUp() override
    {
        FCollisionWorldTest::SetUp();
        // Boxes are given by centre and half extents: the floor reaches from Z = -100 to 0, and
        // the wall, centred at X = 550 with a half extent of 50, has its near face at 500.
        Floor = SpawnCollisionTestBox(*World, FVector(0.0f, 0.0f, -50.0f), FVector(1000.0f, 1000.0f, 50.0f));
        SpawnCollisionTestBox(*World, FVector(WallFaceX + 50.0f, 0.0f, 200.0f),
                              FVector(50.0f, 1000.0f, 200.0f));
    }

    // Possessed by a player, so that it moves.
    ACharacter* SpawnCharacter(const FVector& Location)
    {
        ACharacter* Character =
            World->SpawnActor<ACharacter>(ACharacter::StaticClass(), Location, FRotator());
        World->SpawnActor<APlayerController>()->Possess(Character);
        // Movement belongs to the character spawned last; a test that spawns another loses its
        // hold on the one before.
        Movement = Character->GetCharacterMovement();
        return Character;
    }
    // Frames with that movement input, as an axis handler gives it each frame.
    void Walk(ACharacter* Character, const FVector& Direction, float Scale, int32 Frames)
    {
        for (int32 Index = 0; Index < Frames; ++Index)
        {
            // The input comes before the tick that uses it. A zero direction and scale just let
            // frames pass.
            Character->AddMovementInput(Direction, Scale);
            World->Tick(Frame);
        }
    }

    ACollisionTestBox* Floor = nullptr;
    UCharacterMovementComponent* Movement = nullptr;
};

TEST_F(MovementWalking, InputAcceleratesUpToMaxWalkSpeedAndBrakesToAStopWithout)
{
    ACharacter* Character = SpawnCharacter(FVector(-600.0f, 0.0f, 100.0f));
    // Six frames are 0.1 seconds, too short to reach full speed. The 54 that follow complete one
    // second.
    Walk(Character, FVector::ForwardVector, 1.0f, 6);
    const float EarlySpeed = Movement->Velocity.Size();
    EXPECT_GT(EarlySpeed, 0.0f);
    EXPECT_LT(EarlySpeed, Movement->MaxWalkSpeed);

    Walk(Character, FVector::ForwardVector, 1.0f, 54);
    EXPECT_NEAR(Movement->Velocity.X, 600.0f, 1e-2f);
    EXPECT_NEAR(Movement->Velocity.Y, 0.0f, 1e-3f);
    const float WalkedX = Character->GetActorLocation().X;
    // Full speed would cover at most 600 units in that second, so half of it leaves room for the
    // time spent accelerating.
    EXPECT_GT(WalkedX, -600.0f + 300.0f);

    Walk(Character, FVector::ZeroVector, 0.0f, 60);
    EXPECT_EQ(Movement->Velocity, FVector::ZeroVector);
    EXPECT_GT(Character->GetActorLocation().X, WalkedX) << "it slid on while braking, never back";
}

TEST_F(MovementWalking, PartialInputWalksAtPartOfTheSpeedAndASprintRaisesTheLimit)
{
    ACharacter* Character = SpawnCharacter(FVector(-900.0f, -500.0f, 100.0f));
    // Half the input gives half of 600. The two walks cover at most 300 and 900 units, so from Y =
    // -500 the character stays below 700, short of the floor's edge at 1000.
    Walk(Character, FVector::RightVector, 0.5f, 60);
    EXPECT_NEAR(Movement->Velocity.Size(), 300.0f, 1e-2f);

    Movement->MaxWalkSpeed += 300.0f;
    Walk(Character, FVector::RightVector, 1.0f, 60);
    EXPECT_NEAR(Movement->Velocity.Size(), 900.0f, 1e-2f);
}

// The input given in a frame is moved on at the movement's next tick: a controller that stops its pawn in
// between (a robot that dies) drops it, as well as the speed, whichever kind of controller it is.
TEST_F(MovementWalking, ItsControllerStopsItAtOnceWithTheInputAlreadyGiven)
{
    for (const bool bAIController : {false, true})
    {
        SCOPED_TRACE(bAIController ? "AI controller" : "player controller");
        // Both rounds share one world, so the characters start 1000 units apart and cannot get in
        // each other's way.
        ACharacter* Character = SpawnCharacter(FVector(-600.0f, bAIController ? 500.0f : -500.0f, 100.0f));
        if (bAIController)
        {
            // SpawnCharacter has already given it a player controller; the AI controller takes
            // over from that one.
            World->SpawnActor<AAIController>()->Possess(Character);
        }
        Walk(Character, FVector::ForwardVector, 1.0f, 30);
        // Left pending without a tick, so that StopMovement has input to drop as well as speed.
        Character->AddMovementInput(FVector::ForwardVector, 1.0f);

        Character->GetController()->StopMovement();

        EXPECT_EQ(Character->GetPendingMovementInputVector(), FVector::ZeroVector);
        const FVector Stopped = Character->GetActorLocation();
        // Any input or speed left over would move the character in this frame.
        World->Tick(Frame);
        EXPECT_EQ(Movement->Velocity, FVector::ZeroVector);
        EXPECT_TRUE(Character->GetActorLocation().Equals(Stopped, 1e-3f))
            << Character->GetActorLocation().ToString();
    }
}

TEST_F(MovementWalking, StaysOnTheFloorJustAboveIt)
{
    // Starts about 40 units above standing height, so it has to settle first. The walk of 1.5
    // seconds covers at most 900 units, about 636 along each axis, and ends well before the wall.
    ACharacter* Character = SpawnCharacter(FVector(-600.0f, -600.0f, 130.0f));
    Walk(Character, FVector(1.0f, 1.0f, 0.0f).GetSafeNormal(), 1.0f, 90);

    EXPECT_TRUE(Movement->IsMovingOnGround());
    EXPECT_GE(Character->GetActorLocation().Z, MinStandingZ - 1e-3f);
    EXPECT_LE(Character->GetActorLocation().Z, MaxStandingZ + 1e-3f);
    EXPECT_EQ(Movement->Velocity.Z, 0.0f);
}

TEST_F(MovementWalking, SlidesAlongAWallInsteadOfStopping)
{
    ACharacter* Character = SpawnCharacter(FVector(WallFaceX - 100.0f, -300.0f, 100.0f));
    Walk(Character, FVector(1.0f, 1.0f, 0.0f).GetSafeNormal(), 1.0f, 60);

    const FVector Location = Character->GetActorLocation();
    const float Radius = Character->GetCapsuleComponent()->GetScaledCapsuleRadius();
    // The capsule touches the wall when its centre is one radius away from the face: with a radius
    // of 34 that is X = 466.
    EXPECT_LE(Location.X, WallFaceX - Radius + 1e-2f);
    EXPECT_GT(Location.X, WallFaceX - Radius - 1.0f) << "against the wall";
    EXPECT_GT(Location.Y, -300.0f + 250.0f) << "it went on along the wall";
    EXPECT_NEAR(Movement->Velocity.X, 0.0f, 1e-2f);
    EXPECT_GT(Movement->Velocity.Y, 0.0f);
    EXPECT_TRUE(Movement->IsMovingOnGround());
}

TEST_F(MovementWalking, FallsUnderGravityAndWalksAgainOnceLanded)
{
    ACharacter* Character = SpawnCharacter(FVector(0.0f, 0.0f, 600.0f));
    // This frame finds no floor and turns walking into falling without adding speed, which is why
    // the velocity below counts only the six frames after it.
    World->Tick(Frame);
    EXPECT_TRUE(Movement->IsFalling()) << "no floor within reach";
    Walk(Character, FVector::ZeroVector, 0.0f, 6);
    EXPECT_NEAR(Movement->Velocity.Z, Movement->GetGravityZ() * 6.0f * Frame, 1e-2f);
    EXPECT_LT(Character->GetActorLocation().Z, 600.0f);

    Walk(Character, FVector::ZeroVector, 0.0f, 60);

    EXPECT_TRUE(Movement->IsMovingOnGround());
    EXPECT_EQ(Movement->Velocity, FVector::ZeroVector);
    EXPECT_GE(Character->GetActorLocation().Z, MinStandingZ - 1e-3f);
    EXPECT_LE(Character->GetActorLocation().Z, MaxStandingZ + 1e-3f);
}

TEST_F(MovementWalking, WalkingOffTheEdgeOfTheFloorFalls)
{
    ACharacter* Character = SpawnCharacter(FVector(-900.0f, 0.0f, 100.0f));
    // The edge is at X = -1000, only 100 units away, so most of this second is left for falling.
    Walk(Character, -FVector::ForwardVector, 1.0f, 60);

    EXPECT_TRUE(Movement->IsFalling());
    EXPECT_LT(Character->GetActorLocation().Z, MinStandingZ);
    EXPECT_LT(Movement->Velocity.X, 0.0f) << "it keeps its way on";
}

TEST_F(MovementWalking, ASurfaceThatIsNotWalkableIsNotStoodOn)
{
    // Only standing is ruled out. The box still collides, so the character comes to rest against
    // it while its mode remains falling.
    Floor->Box->SetWalkableSlopeOverride(FWalkableSlopeOverride(WalkableSlope_Unwalkable, 0.0f));
    ACharacter* Character = SpawnCharacter(FVector(0.0f, 0.0f, 100.0f));
    Walk(Character, FVector::ZeroVector, 0.0f, 30);

    EXPECT_TRUE(Movement->IsFalling());
    EXPECT_GT(Character->GetActorLocation().Z, HalfHeight - 1.0f) << "it still blocks";
}

TEST_F(MovementWalking, ACharacterWithoutAControllerMovesOnlyWhenItRunsPhysicsWithoutOne)
{
    ACharacter* Character = SpawnCharacter(FVector(0.0f, 0.0f, 600.0f));
    Character->GetController()->UnPossess();
    Walk(Character, FVector::ForwardVector, 1.0f, 10);
    // The location is compared exactly: without a controller not even gravity moves it.
    EXPECT_EQ(Character->GetActorLocation(), FVector(0.0f, 0.0f, 600.0f));
    EXPECT_EQ(Character->GetPendingMovementInputVector(), FVector::ZeroVector) << "the input is spent";

    Movement->bRunPhysicsWithNoController = true;
    Walk(Character, FVector::ZeroVector, 0.0f, 10);
    EXPECT_TRUE(Movement->IsFalling());
    EXPECT_LT(Character->GetActorLocation().Z, 600.0f);
}

TEST_F(MovementWalking, NoMovementModeMovesNothingButSpendsTheInput)
{
    ACharacter* Character = SpawnCharacter(FVector(0.0f, 0.0f, 600.0f));
    // Set in mid-air, so the unchanged location shows that gravity is off as well as walking.
    Movement->SetMovementMode(MOVE_None);
    Walk(Character, FVector::ForwardVector, 1.0f, 10);

    EXPECT_EQ(Character->GetActorLocation(), FVector(0.0f, 0.0f, 600.0f));
    EXPECT_EQ(Character->GetPendingMovementInputVector(), FVector::ZeroVector);
    EXPECT_EQ(Movement->GetMaxSpeed(), 0.0f);
}

struct FStepCase
{
    const char* Name;
    float StepHeight;
    ECanBeCharacterBase StepUpOn;
    bool bStepsUp;
};

void PrintTo(const FStepCase& Case, std::ostream* Stream)
{
    *Stream << Case.Name;
}

class MovementSteps : public MovementWalking, public ::testing::WithParamInterface<FStepCase>
{
};

// A step across the way at X = 0, 400 deep, then a walk at it from X = -300.
TEST_P(MovementSteps, ALowStepIsSteppedOntoAndAHighOneIsAWall)
{
    const FStepCase& Case = GetParam();
    // The box is centred at half its height, which puts its base on the floor and its top at
    // StepHeight. For 30 that is a centre and a half extent of 15.
    ACollisionTestBox* Step = SpawnCollisionTestBox(*World, FVector(200.0f, 0.0f, Case.StepHeight / 2.0f),
                                                    FVector(200.0f, 1000.0f, Case.StepHeight / 2.0f));
    Step->Box->CanCharacterStepUpOn = Case.StepUpOn;
    ACharacter* Character = SpawnCharacter(FVector(-300.0f, 0.0f, 100.0f));

    // One second covers at most 300 units from X = -300, so a character that climbs is still on
    // the step, which ends at X = 400.
    Walk(Character, FVector::ForwardVector, 1.0f, 60);

    const FVector Location = Character->GetActorLocation();
    EXPECT_TRUE(Movement->IsMovingOnGround());
    if (Case.bStepsUp)
    {
        EXPECT_GT(Location.X, 100.0f);
        // Standing height is counted from the top of the step: for 30 the centre lies between
        // 119.9 and 120.4.
        EXPECT_GE(Location.Z, Case.StepHeight + MinStandingZ - 1e-2f);
        EXPECT_LE(Location.Z, Case.StepHeight + MaxStandingZ + 1e-2f);
    }
    else
    {
        const float Radius = Character->GetCapsuleComponent()->GetScaledCapsuleRadius();
        EXPECT_NEAR(Location.X, -Radius, 1.0f) << "against the step";
        EXPECT_LE(Location.Z, MaxStandingZ + 1e-2f);
    }
}

// The last case repeats the height of the first and differs only in StepUpOn, so a refusal there
// cannot be due to height. The names hold spaces, which gtest does not allow in test names, so the
// cases are numbered and PrintTo shows the names.
INSTANTIATE_TEST_SUITE_P(
    Heights, MovementSteps,
    ::testing::Values(FStepCase{"a step of 30", 30.0f, ECB_Yes, true},
                      FStepCase{"a step just under the step height", 44.0f, ECB_Yes, true},
                      FStepCase{"a step of 60", 60.0f, ECB_Yes, false},
                      FStepCase{"a step that characters may not step on", 30.0f, ECB_No, false}));
} // namespace
