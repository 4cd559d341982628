/*
 * Links a controller to its pawn and keeps both sides in step. Possess and UnPossess are the entry
 * points and hand over to the virtual OnPossess and OnUnPossess, which do the work. Destruction of
 * the controller or of its pawn also ends in UnPossess, so the Pawn pointer is cleared along one
 * path.
 */
#include "engine/framework/Controller.h"

#include "engine/framework/Pawn.h"
#include "engine/framework/PawnMovementComponent.h"
#include "engine/log/EventLog.h"
#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(AController, "/Script/Engine")

void AController::RegisterReflection(TClassBuilder<AController>& Builder)
{
    Builder.Flags(CLASS_Abstract | CLASS_NotPlaceable)
        .Property("Pawn", &AController::Pawn, CPF_None)
        .Property("ControlRotation", &AController::ControlRotation, CPF_None)
        .Function("Possess", &AController::Possess, {"InPawn"}, UF::BlueprintCallable)
        .Function("UnPossess", &AController::UnPossess, {}, UF::BlueprintCallable)
        .Function("K2_GetPawn", &AController::K2_GetPawn, {}, UF::BlueprintPure)
        .Function("GetControlRotation", &AController::GetControlRotation, {}, UF::BlueprintPure)
        .Function("SetControlRotation", &AController::SetControlRotation, {"NewRotation"},
                  UF::BlueprintCallable)
        .Function("StopMovement", &AController::StopMovement, {}, UF::BlueprintCallable)
        .Function("IsPlayerController", &AController::IsPlayerController, {}, UF::BlueprintPure)
        .Function("IsLocalController", &AController::IsLocalController, {}, UF::BlueprintPure)
        .Function("IsLocalPlayerController", &AController::IsLocalPlayerController, {}, UF::BlueprintPure);
}

void AController::Possess(APawn* InPawn)
{
    // A null pawn passes this check on purpose of OnPossess, which then just releases the current
    // pawn.
    if (InPawn && InPawn->IsPendingKillPending())
    {
        FEventLog::Get().Error(FString::Printf("%s cannot possess %s: the pawn is being destroyed",
                                               *GetName(), *InPawn->GetName()));
        return;
    }
    OnPossess(InPawn);
}

void AController::UnPossess()
{
    OnUnPossess();
}

void AController::OnPossess(APawn* InPawn)
{
    // Possessing the same pawn again skips the release, but still runs PossessedBy and resets the
    // control rotation.
    if (Pawn && Pawn != InPawn)
    {
        UnPossess();
    }
    if (!InPawn)
    {
        return;
    }
    if (InPawn->Controller && InPawn->Controller != this)
    {
        // Must come before PossessedBy: the old controller calls UnPossessed on this pawn, which
        // would otherwise run after the new controller had taken it.
        InPawn->Controller->UnPossess();
    }
    InPawn->PossessedBy(this);
    Pawn = InPawn;
    SetControlRotation(InPawn->GetActorRotation());
}

void AController::OnUnPossess()
{
    // Makes repeated calls harmless, such as Destroyed on a controller that holds no pawn.
    if (!Pawn)
    {
        return;
    }
    // Pawn is still set during this call and is cleared after it.
    Pawn->UnPossessed();
    Pawn = nullptr;
}

void AController::StopMovement()
{
    if (!Pawn)
    {
        return;
    }
    if (UPawnMovementComponent* MovementComponent = Pawn->GetMovementComponent())
    {
        MovementComponent->StopMovementImmediately();
    }
    Pawn->ConsumeMovementInputVector();
}

void AController::PawnPendingDestroy(APawn* InPawn)
{
    // A pawn that this controller does not hold is ignored, so the current possession stays.
    if (InPawn == Pawn)
    {
        UnPossess();
    }
}

void AController::Destroyed()
{
    // Lets go of the pawn before the base class handles the destruction.
    UnPossess();
    Super::Destroyed();
}
