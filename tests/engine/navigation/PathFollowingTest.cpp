/*
 * Checks how an AI controller walks its character along a navigation path, and how each move ends.
 * The fixture builds a world of storeys, starts play and spawns one walker; a test then requests a
 * move, ticks the world frame by frame and reads the outcome. Three things tell that outcome: the
 * controller's move status, the event log's list of ended moves, and where the walker stands. The
 * later tests change the world under way, by moving or destroying the goal, showing a streamed
 * level or destroying the walker, and check what becomes of the path and the request.
 */
#include "engine/ai/PathFollowingComponent.h"
#include "engine/framework/AIController.h"
#include "engine/framework/Character.h"
#include "engine/framework/CharacterMovementComponent.h"
#include "engine/log/EventLog.h"
#include "tests/engine/navigation/NavigationTestWorld.h"
#include "tests/support/engine/NavigationTestScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
class PathFollowing : public FNavigationTestWorld
{
protected:
    void SetUp() override
    {
        // The order matters: play builds the navigation from what the world holds at that moment,
        // so the storeys have to stand before BeginPlay.
        FNavigationTestWorld::SetUp();
        Storeys = BuildNavigationTestStoreys(*World);
        BeginPlay();
        // Locations of the walker are StandingHeight above the floor, while the goals below are
        // mostly given on the floor itself, at Z 0. That is why distances to a goal are measured
        // with Dist2D.
        Walker = SpawnWalker(FVector(500.0f, 500.0f, StandingHeight));
        Controller = Walker->GetController<AAIController>();
    }

    // Frames until the move has ended, at most MaxSeconds of them; calls Each after every frame.
    template <class F> void TickUntilIdle(float MaxSeconds, F&& Each)
    {
        // Running out of time is no failure here: with the default 20 seconds the loop gives up
        // after about 1000 frames and just returns. A test has to check GetMoveResults afterwards
        // to know that the move ended.
        for (float Time = 0.0f;
             Time < MaxSeconds && Controller->GetMoveStatus() == EPathFollowingStatus::Moving;
             Time += FrameSeconds)
        {
            World->Tick(FrameSeconds);
            // Also runs after the frame in which the move ended, so the callback can't take the
            // status to be Moving still.
            Each();
        }
    }
    void TickUntilIdle(float MaxSeconds = 20.0f)
    {
        TickUntilIdle(MaxSeconds, [] {});
    }
    FNavigationTestStoreys Storeys;
    ACharacter* Walker = nullptr;
    AAIController* Controller = nullptr;
};

TEST_F(PathFollowing, AMoveWalksToThePlaceAndStopsThere)
{
    const FVector Goal(1500.0f, 200.0f, 0.0f);

    // The last argument turns off stopping on overlap, so the 20 units are measured from the
    // walker's centre and its own radius doesn't count.
    ASSERT_EQ(Controller->MoveToLocation(Goal, 20.0f, false), EPathFollowingRequestResult::RequestSuccessful);
    EXPECT_EQ(Controller->GetMoveStatus(), EPathFollowingStatus::Moving);
    TickUntilIdle();

    EXPECT_THAT(GetMoveResults(), ElementsAre("Success #1"));
    EXPECT_LE(FVector::Dist2D(Walker->GetActorLocation(), Goal), 20.0f);
    EXPECT_TRUE(Walker->GetCharacterMovement()->Velocity.IsNearlyZero());
    const FVector Stopped = Walker->GetActorLocation();
    // Ten more frames show that no speed or input is left over that would let the walker drift on.
    TickFrames(10);
    EXPECT_TRUE(Walker->GetActorLocation().Equals(Stopped, 0.5f));
    EXPECT_THAT(GetErrors(), IsEmpty());
}

TEST_F(PathFollowing, TheAcceptanceRadiusCountsThePawnsRadiusWhenItStopsOnOverlap)
{
    const FVector Goal(1500.0f, 200.0f, 0.0f);

    ASSERT_EQ(Controller->MoveToLocation(Goal, 100.0f, true), EPathFollowingRequestResult::RequestSuccessful);
    TickUntilIdle();

    EXPECT_THAT(GetMoveResults(), ElementsAre("Success #1"));
    const float Distance = FVector::Dist2D(Walker->GetActorLocation(), Goal);
    // The acceptance radius of 100 plus the walker's radius of 34.
    EXPECT_LE(Distance, 134.0f);
    // A move that left out the walker's radius would go on to within 100 and fail here. The 24
    // units between the bounds leave room for the distance covered in the last frame.
    EXPECT_GT(Distance, 110.0f) << "it should stop as soon as the goal is in reach";
}

TEST_F(PathFollowing, TheWalkGoesRoundTheWallFacingTheWayItGoes)
{
    // Start and goal lie on either side of the wall at X 0 with the same Y, so the straight line
    // between them runs into it.
    Walker->SetActorLocation(FVector(-500.0f, -500.0f, StandingHeight));
    const FVector Goal(500.0f, -500.0f, 0.0f);
    ASSERT_EQ(Controller->MoveToLocation(Goal), EPathFollowingRequestResult::RequestSuccessful);
    const UPathFollowingComponent* PathFollowing = Controller->GetPathFollowingComponent();
    FVector Previous = Walker->GetActorLocation();
    // The pawn turns at its controller's tick, towards the corner the path following chose the tick before.
    int32 Corner = INDEX_NONE;
    int32 FacingChecks = 0;

    TickUntilIdle(20.0f,
                  [&]
                  {
                      const FVector Now = Walker->GetActorLocation();
                      // The sign of X differs between two frames just when the walker has crossed
                      // X 0 in this one. It has to be beyond Y 600 then, where the way round the
                      // wall is.
                      if ((Previous.X < 0.0f) != (Now.X < 0.0f))
                      {
                          EXPECT_GT(Now.Y, 600.0f) << "it walked through the wall";
                      }
                      Previous = Now;
                      // In the frame where the next corner changes, the walker still faces the
                      // former one. The facing is therefore compared only when the corner is the
                      // same as after the frame before.
                      if (Controller->GetMoveStatus() == EPathFollowingStatus::Moving &&
                          PathFollowing->GetNextPathIndex() == Corner)
                      {
                          const FVector ToCorner = PathFollowing->GetPathPoints()[Corner] - Now;
                          // The dot product of two unit vectors is the cosine of the angle between
                          // them: above 0.99 means within about 8 degrees.
                          EXPECT_GT(Walker->GetActorForwardVector() | ToCorner.GetSafeNormal2D(), 0.99f);
                          ++FacingChecks;
                      }
                      Corner = PathFollowing->GetNextPathIndex();
                  });

    EXPECT_THAT(GetMoveResults(), ElementsAre("Success #1"));
    // With the default arguments the walker may stop 5 units plus its own radius of 34 from the
    // goal, so 39 in all.
    EXPECT_LE(FVector::Dist2D(Walker->GetActorLocation(), Goal), 5.0f + 34.0f);
    // Without this the test would pass even if the condition in the callback had hardly ever held.
    EXPECT_GT(FacingChecks, 10);
}

// The way steps onto the ramp from its side, where it is still low, as the walk does.
TEST_F(PathFollowing, TheWalkClimbsTheRampToTheUpperStorey)
{
    const FVector Goal(1500.0f, -500.0f, FNavigationTestStoreys::UpperStoreyZ);

    ASSERT_EQ(Controller->MoveToLocation(Goal), EPathFollowingRequestResult::RequestSuccessful);
    TickUntilIdle();

    EXPECT_THAT(GetMoveResults(), ElementsAre("Success #1"));
    // The height is what proves the climb: a walker standing on the lower floor beneath the goal
    // would have the right X and Y too.
    EXPECT_NEAR(Walker->GetActorLocation().Z, FNavigationTestStoreys::UpperStoreyZ + StandingHeight, 10.0f);
}

TEST_F(PathFollowing, AGoalOutOfReachEndsBlockedAtTheEndOfThePath)
{
    const FVector PillarTop(1500.0f, 600.0f, FNavigationTestStoreys::PillarTopZ);

    // The request succeeds although no way leads up the pillar: the path then ends at a place near
    // it, and only the end of the walk reports Blocked.
    ASSERT_EQ(Controller->MoveToLocation(PillarTop), EPathFollowingRequestResult::RequestSuccessful);
    TickUntilIdle();

    EXPECT_THAT(GetMoveResults(), ElementsAre("Blocked #1"));
    EXPECT_LT(FVector::Dist2D(Walker->GetActorLocation(), PillarTop), 250.0f);
    // Still at the height of the lower floor, so the walker stands by the pillar and not on it.
    EXPECT_NEAR(Walker->GetActorLocation().Z, StandingHeight, 10.0f);
}

TEST_F(PathFollowing, SomethingInTheWayThatTheMeshDoesNotKnowBlocksTheMove)
{
    // Movable: not navigation geometry, but it blocks the walk.
    ACollisionTestBox* Crate =
        SpawnCollisionTestBox(*World, FVector(1000.0f, 0.0f, 100.0f), FVector(50.0f, 1000.0f, 100.0f));
    // The premise of the test: a box that counted as navigation geometry could change the path
    // instead of blocking the walk.
    ASSERT_EQ(Crate->Box->Mobility, EComponentMobility::Movable);
    const FVector Goal(1200.0f, 500.0f, 0.0f);

    ASSERT_EQ(Controller->MoveToLocation(Goal), EPathFollowingRequestResult::RequestSuccessful);
    float Seconds = 0.0f;
    // The callback runs once a frame, so Seconds adds up simulated time, not time on the clock.
    TickUntilIdle(20.0f, [&Seconds] { Seconds += FrameSeconds; });

    EXPECT_THAT(GetMoveResults(), ElementsAre("Blocked #1"));
    // The box is centred at X 1000 and reaches 50 to each side, so its near face is at 950. The
    // walker comes from X 500 and must still be in front of it.
    EXPECT_LT(Walker->GetActorLocation().X, 950.0f);
    // The time includes the walk up to the box, so it can't be shorter than the detection time
    // alone. The upper bound shows that the move gives up soon and doesn't use the whole 20
    // seconds.
    EXPECT_GE(Seconds, UPathFollowingComponent::BlockDetectionTime);
    EXPECT_LT(Seconds, 3.0f);
}

TEST_F(PathFollowing, StopMovementAbortsTheMoveAndStopsThePawnAtOnce)
{
    ASSERT_EQ(Controller->MoveToLocation(FVector(1500.0f, 200.0f, 0.0f)),
              EPathFollowingRequestResult::RequestSuccessful);
    TickFrames(20);
    // The walker has to be at speed after these 0.4 seconds, or the check for a standstill below
    // would prove nothing.
    ASSERT_GT(Walker->GetCharacterMovement()->Velocity.Size(), 100.0f);

    Controller->StopMovement();

    // No frame is ticked between the stop and these checks: the result, the status and the
    // velocity have to change within the call.
    EXPECT_THAT(GetMoveResults(), ElementsAre("Aborted #1"));
    EXPECT_EQ(Controller->GetMoveStatus(), EPathFollowingStatus::Idle);
    EXPECT_TRUE(Walker->GetCharacterMovement()->Velocity.IsNearlyZero());
    const FVector Stopped = Walker->GetActorLocation();
    TickFrames(20);
    EXPECT_TRUE(Walker->GetActorLocation().Equals(Stopped, 0.5f));
    // The frames after the stop must not record a second end for the same request.
    EXPECT_THAT(GetMoveResults(), ElementsAre("Aborted #1"));
}

TEST_F(PathFollowing, ANewMoveAbortsTheOneUnderWay)
{
    ASSERT_EQ(Controller->MoveToLocation(FVector(1500.0f, 200.0f, 0.0f)),
              EPathFollowingRequestResult::RequestSuccessful);
    TickFrames(10);
    const FVector Second(-1700.0f, 500.0f, 0.0f);

    ASSERT_EQ(Controller->MoveToLocation(Second), EPathFollowingRequestResult::RequestSuccessful);
    // Requests are numbered from 1, so the second move is number 2 as soon as it is accepted.
    EXPECT_EQ(Controller->GetCurrentMoveRequestID(), FAIRequestID(2));
    // The second goal is more than 2000 units away, hence the longer limit.
    TickUntilIdle(30.0f);

    EXPECT_THAT(GetMoveResults(), ElementsAre("Aborted #1", "Success #2"));
    EXPECT_LE(FVector::Dist2D(Walker->GetActorLocation(), Second), 5.0f + 34.0f);
}

TEST_F(PathFollowing, ARequestWithoutAWayFailsAndTheMoveUnderWayGoesOn)
{
    ASSERT_EQ(Controller->MoveToLocation(FVector(1500.0f, 200.0f, 0.0f)),
              EPathFollowingRequestResult::RequestSuccessful);

    // Neither request finds a way: one names a place that can't be reached, the other no actor at
    // all. Both must fail before they touch the move under way.
    EXPECT_EQ(Controller->MoveToLocation(FVector(-1200.0f, 0.0f, 0.0f)), EPathFollowingRequestResult::Failed);
    EXPECT_EQ(Controller->MoveToActor(nullptr), EPathFollowingRequestResult::Failed);

    EXPECT_EQ(Controller->GetCurrentMoveRequestID(), FAIRequestID(1));
    TickUntilIdle();
    EXPECT_THAT(GetMoveResults(), ElementsAre("Success #1"));
}

TEST_F(PathFollowing, AMoveToWhereThePawnStandsEndsAtOnceWithSuccess)
{
    // The goal is 10 units from the walker, within the radius of 20. No step is needed, yet the
    // request still gets a number and a Success entry in the log.
    EXPECT_EQ(Controller->MoveToLocation(FVector(510.0f, 500.0f, 0.0f), 20.0f),
              EPathFollowingRequestResult::AlreadyAtGoal);

    EXPECT_EQ(Controller->GetMoveStatus(), EPathFollowingStatus::Idle);
    EXPECT_THAT(GetMoveResults(), ElementsAre("Success #1"));
}

TEST_F(PathFollowing, AControllerWithoutPawnOrWorldWithoutNavigationCannotMove)
{
    // Spawned on its own and not through SpawnWalker, so it possesses no pawn.
    auto* Idle = World->SpawnActor<AAIController>(AAIController::StaticClass(), FTransform::Identity);
    EXPECT_EQ(Idle->MoveToLocation(FVector(1500.0f, 200.0f, 0.0f)), EPathFollowingRequestResult::Failed);

    // Building again without the bounds leaves the world without navigation. Controller still has
    // its walker, so this failure comes from the missing mesh.
    World->DestroyActor(Storeys.Bounds);
    World->NavigationSystem->Build();
    EXPECT_EQ(Controller->MoveToLocation(FVector(1500.0f, 200.0f, 0.0f)),
              EPathFollowingRequestResult::Failed);
    // Requests that fail at the start record no end of a move.
    EXPECT_THAT(GetMoveResults(), IsEmpty());
}

TEST_F(PathFollowing, AMoveToAnActorPlansAgainWhenTheActorMoves)
{
    ACollisionTestSphere* Goal = SpawnCollisionTestSphere(*World, FVector(1500.0f, 200.0f, 50.0f), 30.0f);
    ASSERT_EQ(Controller->MoveToActor(Goal), EPathFollowingRequestResult::RequestSuccessful);
    TickFrames(20);

    // Behind the wall: the new way goes round it.
    Goal->SetActorLocation(FVector(-500.0f, -500.0f, 50.0f));
    // A single frame has to be enough to notice that the goal has moved and to plan again.
    TickFrames(1);
    const TArray<FVector>& Path = Controller->GetPathFollowingComponent()->GetPathPoints();
    ASSERT_FALSE(Path.IsEmpty());
    EXPECT_LT(FVector::Dist2D(Path.Last(), Goal->GetActorLocation()), 1.0f);
    TickUntilIdle(30.0f);

    // Still number 1: planning again goes on with the same request and ends no move.
    EXPECT_THAT(GetMoveResults(), ElementsAre("Success #1"));
    // The goal's radius of 30 counts here as well: 5 + 34 + 30 = 69.
    EXPECT_LE(FVector::Dist2D(Walker->GetActorLocation(), Goal->GetActorLocation()), 5.0f + 34.0f + 30.0f);
}

// Streamed levels made in code, shown while the walker is on its way from (500, 500) to (500, -500).
TEST_F(PathFollowing, AWalkAcrossATileThatAStreamedLevelRebuildsTakesTheNewWay)
{
    ULevel* Barrier = MakeNavigationTestLevel(*World, FName("Barrier"));
    // The box spans X 200 to 800 and Y -20 to 20, right across the straight way along X 500. It
    // belongs to a level that isn't shown yet, so the first path runs through its place.
    SpawnNavigationTestBox(*World, FVector(500.0f, 0.0f, 150.0f), FVector(300.0f, 20.0f, 150.0f),
                           FRotator::ZeroRotator, Barrier);
    ASSERT_EQ(Controller->MoveToLocation(FVector(500.0f, -500.0f, 0.0f)),
              EPathFollowingRequestResult::RequestSuccessful);
    TickFrames(10);

    World->AddToWorld(Barrier);
    TickFrames(1);
    const TArray<FVector>& Path = Controller->GetPathFollowingComponent()->GetPathPoints();
    // To pass an end of the barrier the walker's centre has to keep its radius of 34 away from it,
    // so some point of the new path lies below X 166 or above X 834.
    EXPECT_TRUE(Path.ContainsByPredicate([](const FVector& Point)
                                         { return Point.X < 200.0f - 34.0f || Point.X > 800.0f + 34.0f; }))
        << "the path still runs through the barrier";
    TickUntilIdle();

    EXPECT_THAT(GetMoveResults(), ElementsAre("Success #1"));
    EXPECT_LT(Walker->GetActorLocation().Y, -400.0f);
}

TEST_F(PathFollowing, AWalkKeepsItsPathWhenNoRebuiltTileLiesUnderIt)
{
    ULevel* Crate = MakeNavigationTestLevel(*World, FName("Crate"));
    // Far from the walk, which runs along X 500, so the tiles rebuilt for this box are not those
    // under the path.
    SpawnNavigationTestBox(*World, FVector(-1700.0f, -800.0f, 50.0f), FVector(50.0f), FRotator::ZeroRotator,
                           Crate);
    ASSERT_EQ(Controller->MoveToLocation(FVector(500.0f, -500.0f, 0.0f)),
              EPathFollowingRequestResult::RequestSuccessful);
    TickFrames(10);
    const UPathFollowingComponent* PathFollowing = Controller->GetPathFollowingComponent();
    // A copy, because a reference would compare the path with itself below.
    const TArray<FVector> Before = PathFollowing->GetPathPoints();
    const uint32 Rebuilds = GetNavMesh()->GetRebuildCount();

    World->AddToWorld(Crate);
    TickFrames(1);

    // Proves that showing the level did rebuild something. Otherwise an unchanged path would say
    // nothing.
    ASSERT_GT(GetNavMesh()->GetRebuildCount(), Rebuilds);
    EXPECT_EQ(PathFollowing->GetPathPoints(), Before);
}

TEST_F(PathFollowing, AMoveToAnActorThatGoesAwayIsAborted)
{
    ACollisionTestSphere* Goal = SpawnCollisionTestSphere(*World, FVector(1500.0f, 200.0f, 50.0f), 30.0f);
    ASSERT_EQ(Controller->MoveToActor(Goal), EPathFollowingRequestResult::RequestSuccessful);
    TickFrames(5);

    World->DestroyActor(Goal);
    TickFrames(1);

    EXPECT_THAT(GetMoveResults(), ElementsAre("Aborted #1"));
    EXPECT_TRUE(Walker->GetCharacterMovement()->Velocity.IsNearlyZero());
}

TEST_F(PathFollowing, TheMoveEndsWithThePossession)
{
    ASSERT_EQ(Controller->MoveToLocation(FVector(1500.0f, 200.0f, 0.0f)),
              EPathFollowingRequestResult::RequestSuccessful);
    TickFrames(5);

    // The controller outlives its pawn, so it can still be asked for its status. Walker must not
    // be used from here on.
    World->DestroyActor(Walker);

    EXPECT_THAT(GetMoveResults(), ElementsAre("Aborted #1"));
    EXPECT_EQ(Controller->GetMoveStatus(), EPathFollowingStatus::Idle);
    // The controller now ticks without a pawn, which must raise no error.
    TickFrames(2);
    EXPECT_THAT(GetErrors(), IsEmpty());
}
} // namespace
