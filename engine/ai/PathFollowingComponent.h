#pragma once

#include "engine/ai/AITypes.h"
#include "engine/core/Array.h"
#include "engine/core/Vector.h"
#include "engine/object/WeakObjectPtr.h"
#include "engine/world/ActorComponent.h"

class AActor;
class AAIController;
class ANavigationData;
class APawn;

// Where a move goes: a fixed place, or an actor followed where it goes, and how near counts as there.
struct FAIMoveRequest
{
    FVector GoalLocation;
    // When set, the goal is this actor wherever it is; GoalLocation is not used.
    AActor* GoalActor = nullptr;
    // How far, across, the goal may be from the pawn (negative: the default, 5).
    float AcceptanceRadius = -1.0f;
    // The pawn's radius (and the goal actor's) count too: the move ends when their shapes would touch.
    bool bStopOnOverlap = true;
};

// Walks its owner's pawn along navigation paths: an AI controller's moves.
//
// A request finds a path over the world's main navigation data from the pawn's feet to the goal. While the
// move runs, each tick gives the pawn's movement input towards the path's next corner (the controller
// turns the pawn to face it), taking a corner as reached when the pawn comes within one tick's walk of it,
// and slowing down to stop on the path's end. The path is planned again from where the pawn is when a goal
// actor has gone more than RepathDistance from where the path was planned to, and when the navigation data
// under the rest of the path was built again (a streamed level came or went): the pawn then takes the way
// the data has now. Where no way is found, it goes on along the path it has.
//
// The move ends, and its result goes to the controller (AAIController::OnMoveCompleted):
// - Success as soon as the goal lies within the acceptance radius across and within the pawn's reach up
//   or down (its half height and its step, and the goal actor's half height);
// - Blocked when the pawn has not got BlockDetectionDistance further for BlockDetectionTime, or when it
//   stands on the end of a path that does not come near enough (the goal off the navigation, or out of
//   reach);
// - Aborted by AbortMove (StopMovement), by a new request, or when the pawn or the goal actor is gone.
// A move that ends stops the pawn at once, except one that a new request replaces.
class UPathFollowingComponent : public UActorComponent
{
    GENERATED_BODY(UPathFollowingComponent, UActorComponent)

public:
    static constexpr float DefaultAcceptanceRadius = 5.0f;
    static constexpr float RepathDistance = 50.0f;
    static constexpr float BlockDetectionDistance = 10.0f;
    static constexpr float BlockDetectionTime = 1.0f;
    // How near the pawn comes to the end of its path to stand on it.
    static constexpr float EndReachedDistance = 1.0f;

    UPathFollowingComponent();

    // Starts the move; OutRequestID is its number when it is taken (also when already at the goal).
    EPathFollowingRequestResult::Type RequestMove(const FAIMoveRequest& Request, FAIRequestID& OutRequestID);
    // The move under way to a place goes on towards the new place, along a path planned anew from where the
    // pawn is (or, without a way there, along the path it has). Nothing for a move to an actor, or none.
    void UpdateGoalLocation(const FVector& NewGoalLocation);
    // Ends the move under way, if any, with that result.
    void AbortMove(EPathFollowingResult::Type Result = EPathFollowingResult::Aborted);

    EPathFollowingStatus::Type GetStatus() const { return Status; }
    FAIRequestID GetCurrentRequestId() const
    {
        return Status == EPathFollowingStatus::Moving ? RequestId : FAIRequestID();
    }
    // Where the move under way (or the last one) goes: its goal actor's location, or its place.
    FVector GetGoalLocation() const;
    bool IsMoveToActor() const { return bMoveToActor; }
    // The last move that ended, and how.
    FAIRequestID GetLastFinishedRequestId() const { return LastFinishedRequestId; }
    EPathFollowingResult::Type GetLastMoveResult() const { return LastMoveResult; }
    // The path of the move under way (or of the last one), from where it was planned.
    const TArray<FVector>& GetPathPoints() const { return PathPoints; }
    // The corner the pawn walks to now.
    int32 GetNextPathIndex() const { return NextPathIndex; }

    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

private:
    AAIController* GetAIOwner() const;
    APawn* GetPawn() const;
    bool HasReachedGoal(const APawn& Pawn) const;
    // A new path from the pawn's feet to the goal; false (the path unchanged) when there is none.
    bool PlanPath(const APawn& Pawn);
    // Whether the navigation data under the rest of the path is not the one it was planned over.
    bool IsPathOutOfDate();
    // Steers towards the next corner; false when the move has ended.
    bool FollowPath(APawn& Pawn, float DeltaTime);
    bool IsBlocked(const APawn& Pawn, float DeltaTime);
    void FinishMove(EPathFollowingResult::Type Result, bool bStopPawn);

    EPathFollowingStatus::Type Status = EPathFollowingStatus::Idle;
    FAIRequestID RequestId;
    uint32 RequestCount = 0;
    FAIRequestID LastFinishedRequestId;
    EPathFollowingResult::Type LastMoveResult = EPathFollowingResult::Success;

    // Its GoalActor is not kept: the goal actor is watched through GoalActor.
    FAIMoveRequest Request;
    TWeakObjectPtr<AActor> GoalActor;
    bool bMoveToActor = false;
    TArray<FVector> PathPoints;
    int32 NextPathIndex = 0;
    // When the path was last planned: where the goal was, and the data it was planned over, as of which of
    // the data's rebuilds.
    struct FPlan
    {
        FVector GoalLocation;
        TWeakObjectPtr<ANavigationData> NavData;
        uint32 Rebuild = 0;
    };
    FPlan Planned;
    // Where the pawn last was BlockDetectionDistance from the place before, and how long ago.
    FVector ProgressLocation;
    float TimeWithoutProgress = 0.0f;
};
