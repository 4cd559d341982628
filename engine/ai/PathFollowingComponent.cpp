/*
 * Turns a move request into movement input on each tick and one result at the end. RequestMove
 * fills Request, GoalActor and bMoveToActor first, because HasReachedGoal and PlanPath read the
 * goal from members and not from arguments. TickComponent then looks for lost objects, arrival and
 * an outdated path, in that order, before it steers and watches for a stall. A move ends through
 * FinishMove, which sets Status to Idle before the controller hears of it.
 */
#include "engine/ai/PathFollowingComponent.h"

#include "engine/framework/AIController.h"
#include "engine/framework/CharacterMovementComponent.h"
#include "engine/framework/Pawn.h"
#include "engine/navigation/NavigationSystemV1.h"
#include "engine/object/Reflection.h"
#include "engine/world/PrimitiveComponent.h"

IMPLEMENT_CLASS(UPathFollowingComponent, "/Script/AIModule")

void UPathFollowingComponent::RegisterReflection(TClassBuilder<UPathFollowingComponent>& Builder)
{
    Builder.Function("GetStatus", &UPathFollowingComponent::GetStatus, {}, UF::BlueprintPure);
}

namespace
{
// The size of an actor's collision: half its height and its radius across; none without a shape.
struct FAgentSize
{
    float HalfHeight = 0.0f;
    float Radius = 0.0f;
};

// A sphere of radius 40 gives 40 for both; a box of (30, 50, 90) gives half height 90 and radius
// 50, its wider side. Other shapes are read from Extent, with the half height in Z and the radius
// in X.
FAgentSize GetAgentSize(const AActor* Actor)
{
    const auto* Body = Actor ? Cast<UPrimitiveComponent>(Actor->GetRootComponent()) : nullptr;
    if (!Body)
    {
        return {};
    }
    const FCollisionShape Shape = Body->GetCollisionShape();
    if (Shape.IsSphere())
    {
        return {Shape.GetSphereRadius(), Shape.GetSphereRadius()};
    }
    if (Shape.IsBox())
    {
        return {Shape.GetBox().Z, FMath::Max(Shape.GetBox().X, Shape.GetBox().Y)};
    }
    return {Shape.Extent.Z, Shape.Extent.X};
}

// Where a pawn stands: the bottom of its collision.
FVector GetFeetLocation(const APawn& Pawn)
{
    // This takes the actor's location to be the middle of its collision. Without a shape the half
    // height is 0 and the location itself is used.
    return Pawn.GetActorLocation() - FVector(0.0f, 0.0f, GetAgentSize(&Pawn).HalfHeight);
}

float GetStepHeight(const APawn& Pawn)
{
    const auto* Movement = Cast<UCharacterMovementComponent>(Pawn.GetMovementComponent());
    return Movement ? Movement->MaxStepHeight : 0.0f;
}
} // namespace

UPathFollowingComponent::UPathFollowingComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
}

AAIController* UPathFollowingComponent::GetAIOwner() const
{
    return Cast<AAIController>(GetOwner());
}

APawn* UPathFollowingComponent::GetPawn() const
{
    const AAIController* Controller = GetAIOwner();
    APawn* Pawn = Controller ? Controller->GetPawn() : nullptr;
    // A pawn being destroyed counts as none, so callers need just the null test.
    return IsValid(Pawn) && !Pawn->IsPendingKillPending() ? Pawn : nullptr;
}

FVector UPathFollowingComponent::GetGoalLocation() const
{
    return GoalActor.IsValid() ? GoalActor->GetActorLocation() : Request.GoalLocation;
}

EPathFollowingRequestResult::Type UPathFollowingComponent::RequestMove(const FAIMoveRequest& NewRequest,
                                                                       FAIRequestID& OutRequestID)
{
    const APawn* Pawn = GetPawn();
    if (!Pawn || (NewRequest.GoalActor && !IsValid(NewRequest.GoalActor)))
    {
        return EPathFollowingRequestResult::Failed;
    }
    // Kept so that a request without a path can be undone, since the members must be overwritten
    // before it is known whether the move can start. PathPoints needs no copy: PlanPath leaves it
    // alone when it fails.
    const FAIMoveRequest Previous = Request;
    const TWeakObjectPtr<AActor> PreviousGoalActor = GoalActor;
    const bool bPreviousMoveToActor = bMoveToActor;
    const FPlan PreviousPlan = Planned;
    Request = NewRequest;
    Request.GoalActor = nullptr;
    if (Request.AcceptanceRadius < 0.0f)
    {
        Request.AcceptanceRadius = DefaultAcceptanceRadius;
    }
    GoalActor = NewRequest.GoalActor;
    // Stays true after the actor is destroyed and GoalActor reads as null, which is how
    // TickComponent tells a lost goal from a move to a place.
    bMoveToActor = NewRequest.GoalActor != nullptr;
    const bool bAtGoal = HasReachedGoal(*Pawn);
    if (!bAtGoal && !PlanPath(*Pawn))
    {
        // The move under way, if any, goes on as it was.
        Request = Previous;
        GoalActor = PreviousGoalActor;
        bMoveToActor = bPreviousMoveToActor;
        Planned = PreviousPlan;
        return EPathFollowingRequestResult::Failed;
    }
    // The old move ends only now that the new one is known to be possible. RequestId must still
    // hold the old number here, as FinishMove reports it to the controller. The pawn is not
    // stopped, so it passes from one move to the next without a halt.
    if (Status == EPathFollowingStatus::Moving)
    {
        FinishMove(EPathFollowingResult::Aborted, false);
    }
    RequestId = FAIRequestID(++RequestCount);
    // Written before FinishMove can run below, so the number is already out when a move that ends
    // at once is reported.
    OutRequestID = RequestId;
    Status = EPathFollowingStatus::Moving;
    if (bAtGoal)
    {
        PathPoints.Reset();
        FinishMove(EPathFollowingResult::Success, true);
        return EPathFollowingRequestResult::AlreadyAtGoal;
    }
    ProgressLocation = Pawn->GetActorLocation();
    TimeWithoutProgress = 0.0f;
    return EPathFollowingRequestResult::RequestSuccessful;
}

bool UPathFollowingComponent::PlanPath(const APawn& Pawn)
{
    const UNavigationSystemV1* Navigation = UNavigationSystemV1::GetNavigationSystem(this);
    ANavigationData* NavData = Navigation ? Navigation->GetMainNavData() : nullptr;
    // Recorded even when the search fails. A tick that finds no way therefore does not search
    // again on the next one, but waits until the goal has moved further than RepathDistance from
    // here or the data under the path changes. RequestMove puts the old plan back itself.
    Planned = {GetGoalLocation(), NavData, NavData ? NavData->GetRebuildCount() : 0};
    FNavigationPath Path;
    if (!NavData || !NavData->FindPath(GetFeetLocation(Pawn), Planned.GoalLocation, Path))
    {
        return false;
    }
    // Points and index change together, as the index means nothing on another path. A path of four
    // points starts at index 1; a path of one point starts at 0, which is also its last.
    PathPoints = std::move(Path.PathPoints);
    // The first point is where the pawn stands.
    NextPathIndex = FMath::Min(1, PathPoints.Num() - 1);
    return true;
}

bool UPathFollowingComponent::IsPathOutOfDate()
{
    const UNavigationSystemV1* Navigation = UNavigationSystemV1::GetNavigationSystem(this);
    const ANavigationData* NavData = Navigation ? Navigation->GetMainNavData() : nullptr;
    if (!NavData || !(Planned.NavData == NavData))
    {
        // Without data there is nothing to plan over; new data is all new.
        return NavData != nullptr;
    }
    if (NavData->GetRebuildCount() == Planned.Rebuild)
    {
        return false;
    }
    // From the corner the pawn last passed on.
    if (NavData->WasRebuiltAlong(PathPoints, NextPathIndex - 1, Planned.Rebuild))
    {
        return true;
    }
    // The rebuilds lay elsewhere, so the path counts as current up to now. If it was planned at
    // rebuild 4 and the count is 6, 6 is stored: later ticks return at the comparison above until
    // the count changes, and then ask about newer rebuilds only.
    Planned.Rebuild = NavData->GetRebuildCount();
    return false;
}

void UPathFollowingComponent::UpdateGoalLocation(const FVector& NewGoalLocation)
{
    const APawn* Pawn = GetPawn();
    if (Status != EPathFollowingStatus::Moving || bMoveToActor || !Pawn)
    {
        return;
    }
    // The new place stays even when no path leads to it, so arrival is measured against it while
    // the pawn walks the old path. The request number and the stall timer carry on unchanged.
    Request.GoalLocation = NewGoalLocation;
    PlanPath(*Pawn);
}

void UPathFollowingComponent::AbortMove(EPathFollowingResult::Type Result)
{
    if (Status == EPathFollowingStatus::Moving)
    {
        FinishMove(Result, true);
    }
}

void UPathFollowingComponent::FinishMove(EPathFollowingResult::Type Result, bool bStopPawn)
{
    // The state is settled first and the controller called last, so a handler that starts another
    // move finds this one over, and nothing later in this method touches the new one.
    Status = EPathFollowingStatus::Idle;
    LastFinishedRequestId = RequestId;
    LastMoveResult = Result;
    AAIController* Controller = GetAIOwner();
    if (APawn* Pawn = GetPawn(); Pawn && bStopPawn)
    {
        if (UPawnMovementComponent* Movement = Pawn->GetMovementComponent())
        {
            Movement->StopMovementImmediately();
        }
        // Input still pending from AddMovementInput would set the pawn going again after the stop.
        Pawn->ConsumeMovementInputVector();
    }
    if (Controller)
    {
        // FollowPath sets its focal point at this same priority; left in place, it would outlast
        // the move.
        Controller->ClearFocus(EAIFocusPriority::Move);
        Controller->OnMoveCompleted(RequestId, Result);
    }
}

bool UPathFollowingComponent::HasReachedGoal(const APawn& Pawn) const
{
    const FVector Goal = GetGoalLocation();
    const FAgentSize PawnSize = GetAgentSize(&Pawn);
    const FAgentSize GoalSize = GetAgentSize(GoalActor.Get());
    // With an acceptance radius of 5, a pawn radius of 35 and a goal radius of 40, the reach is 80
    // with overlap and 5 without. A goal that is a place adds no radius.
    const float Reach =
        Request.AcceptanceRadius + (Request.bStopOnOverlap ? PawnSize.Radius + GoalSize.Radius : 0.0f);
    // The offset starts at the pawn's location, so a goal on the floor is already a half height
    // below it. A half height of 90 and a step of 45 allow 135 up or down to a place.
    const float Height = PawnSize.HalfHeight + GetStepHeight(Pawn) + GoalSize.HalfHeight;
    const FVector Offset = Goal - Pawn.GetActorLocation();
    return Offset.SizeSquared2D() <= FMath::Square(Reach) && FMath::Abs(Offset.Z) <= Height;
}

bool UPathFollowingComponent::IsBlocked(const APawn& Pawn, float DeltaTime)
{
    // Distance is taken from a fixed spot, not from the last tick, so a pawn that jitters around
    // one place still counts as stalled. From a fresh start, ticks of 0.25 seconds without
    // progress report a block on the fourth. Each call adds time, so it belongs once in a tick.
    if (FVector::DistSquared(Pawn.GetActorLocation(), ProgressLocation) >
        FMath::Square(BlockDetectionDistance))
    {
        ProgressLocation = Pawn.GetActorLocation();
        TimeWithoutProgress = 0.0f;
        return false;
    }
    TimeWithoutProgress += DeltaTime;
    return TimeWithoutProgress >= BlockDetectionTime;
}

void UPathFollowingComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                            FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (Status != EPathFollowingStatus::Moving)
    {
        return;
    }
    APawn* Pawn = GetPawn();
    // This comes before the arrival test because GetGoalLocation falls back to
    // Request.GoalLocation once the actor is gone, and the pawn could seem to arrive there.
    if (!Pawn || (bMoveToActor && !GoalActor.IsValid()))
    {
        FinishMove(EPathFollowingResult::Aborted, true);
        return;
    }
    if (HasReachedGoal(*Pawn))
    {
        FinishMove(EPathFollowingResult::Success, true);
        return;
    }
    // Measured from where the path was planned to, so the small steps of a slow goal add up until
    // they pass the limit.
    const bool bGoalMoved =
        GoalActor.IsValid() && FVector::DistSquared(GoalActor->GetActorLocation(), Planned.GoalLocation) >
                                   FMath::Square(RepathDistance);
    if (bGoalMoved || IsPathOutOfDate())
    {
        // Where there is no way from here, the pawn goes on along the path it has.
        PlanPath(*Pawn);
    }
    // The order matters: when FollowPath returns false it has already finished the move, and the
    // skipped IsBlocked keeps it from being finished a second time.
    if (FollowPath(*Pawn, DeltaTime) && IsBlocked(*Pawn, DeltaTime))
    {
        FinishMove(EPathFollowingResult::Blocked, true);
    }
}

bool UPathFollowingComponent::FollowPath(APawn& Pawn, float DeltaTime)
{
    const UPawnMovementComponent* Movement = Pawn.GetMovementComponent();
    const float StepDistance = (Movement ? Movement->GetMaxSpeed() : 0.0f) * DeltaTime;
    const FVector Location = Pawn.GetActorLocation();
    const int32 LastIndex = PathPoints.Num() - 1;
    // At speed 600 and a tick of 0.05 seconds the step is 30, so corners within 30 are passed,
    // several in one tick if they lie close together. The last point is never skipped, which keeps
    // the index on the path.
    while (NextPathIndex < LastIndex &&
           FVector::DistSquared2D(Location, PathPoints[NextPathIndex]) <= FMath::Square(StepDistance))
    {
        ++NextPathIndex;
    }
    const FVector Corner = PathPoints[NextPathIndex];
    const float Distance = FVector::Dist2D(Location, Corner);
    if (NextPathIndex == LastIndex && Distance <= EndReachedDistance)
    {
        // At the end of the path, and still not near enough.
        FinishMove(EPathFollowingResult::Blocked, true);
        return false;
    }
    // Towards the end the pawn slows down, so as to stop on it rather than walk past.
    const float InputScale =
        NextPathIndex == LastIndex && Distance < StepDistance ? Distance / StepDistance : 1.0f;
    // With 12 left to the end and a step of 30 the scale is 0.4. A step of 0 never divides,
    // because no distance is below it.
    Pawn.AddMovementInput((Corner - Location).GetSafeNormal2D(), InputScale);
    if (AAIController* Controller = GetAIOwner())
    {
        // The pawn's own height replaces the corner's, so the focal point lies level with it.
        Controller->SetFocalPoint(FVector(Corner.X, Corner.Y, Location.Z), EAIFocusPriority::Move);
    }
    return true;
}
