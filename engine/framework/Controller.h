#pragma once

#include "engine/object/Casts.h"
#include "engine/world/Actor.h"

class APawn;

// What drives a pawn: a player or an AI. It possesses one pawn at a time and keeps the control rotation,
// where its pawn aims and looks.
//
// Possess gives up the pawn possessed before (its UnPossessed runs), takes the new one from any controller
// that held it, sets its Controller (PossessedBy) and turns the control rotation to the pawn's rotation.
// A controller and its pawn let go of each other when either is destroyed.
class AController : public AActor
{
    GENERATED_BODY(AController, AActor)

public:
    void Possess(APawn* InPawn);
    void UnPossess();

    APawn* GetPawn() const { return Pawn; }
    template <class T> T* GetPawn() const { return Cast<T>(Pawn); }
    APawn* K2_GetPawn() const { return Pawn; }

    FRotator GetControlRotation() const { return ControlRotation; }
    void SetControlRotation(const FRotator& NewRotation) { ControlRotation = NewRotation; }

    // The pawn stops at once: its movement component loses its speed, and the movement input the pawn was
    // given for the movement's next tick is dropped.
    virtual void StopMovement();

    bool IsPlayerController() const { return bIsPlayerController; }
    // The game runs on one machine: every controller is local.
    bool IsLocalController() const { return true; }
    bool IsLocalPlayerController() const { return IsPlayerController() && IsLocalController(); }

    // View input from the pawn. A controller without a player's view ignores it.
    virtual void AddPitchInput(float /*Val*/) {}
    virtual void AddYawInput(float /*Val*/) {}
    virtual void AddRollInput(float /*Val*/) {}

    // The possessed pawn is being destroyed.
    virtual void PawnPendingDestroy(APawn* InPawn);

    void Destroyed() override;

protected:
    // The possession itself; subclasses that react to it run it first.
    virtual void OnPossess(APawn* InPawn);
    virtual void OnUnPossess();

    FRotator ControlRotation;
    bool bIsPlayerController = false;

private:
    APawn* Pawn = nullptr;
};
