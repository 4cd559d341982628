#pragma once

#include "engine/object/Casts.h"
#include "engine/object/SubclassOf.h"
#include "engine/world/Actor.h"

class AController;
class UInputComponent;
class UPawnMovementComponent;

// Which pawns take a controller of their AIControllerClass as they start: none, those of the map (placed in
// the persistent level or in a streamed one, or made before the world begins play), those spawned during
// play, or both.
enum class EAutoPossessAI : uint8
{
    Disabled,
    PlacedInWorld,
    Spawned,
    PlacedInWorldOrSpawned,
};
DECLARE_ENUM_REFLECTION(EAutoPossessAI)

// An actor that a controller can possess: a player or an AI drives it through movement input and the
// controller's control rotation.
//
// A pawn that a player controls takes the control rotation at its tick on each axis whose
// bUseControllerRotation flag is set (FaceRotation). It does so itself, before its components tick, so
// that they (a camera that follows the control rotation) find it turned already, whatever the order in
// which the pawn and its controller tick.
class APawn : public AActor
{
    GENERATED_BODY(APawn, AActor)

public:
    APawn();

    bool bUseControllerRotationPitch = false;
    bool bUseControllerRotationYaw = true;
    bool bUseControllerRotationRoll = false;
    // Height of the eyes above the actor's location.
    float BaseEyeHeight = 64.0f;
    // The controller that an AI takes this pawn with.
    TSubclassOf<AController> AIControllerClass;
    EAutoPossessAI AutoPossessAI = EAutoPossessAI::PlacedInWorld;
    // Set by possession (PossessedBy, UnPossessed).
    AController* Controller = nullptr;

    AController* GetController() const { return Controller; }
    template <class T> T* GetController() const { return Cast<T>(Controller); }
    bool IsPlayerControlled() const;

    // The controller's control rotation; none without a controller.
    FRotator GetControlRotation() const;
    // Where the pawn looks: the control rotation, or the actor's own without a controller.
    FRotator GetViewRotation() const;
    // The location BaseEyeHeight above the actor's, and the view rotation.
    void GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const override;

    // Takes the control rotation on the axes whose bUseControllerRotation flag is set.
    virtual void FaceRotation(FRotator NewControlRotation, float DeltaTime = 0.0f);

    // Spawns a controller of AIControllerClass at the pawn, which possesses it; nothing without a class, when
    // the pawn has a controller already, or outside a world.
    virtual void SpawnDefaultController();

    // Called by the controller that takes or gives up this pawn.
    virtual void PossessedBy(AController* NewController);
    virtual void UnPossessed();

    // Movement input accumulates until the movement component consumes it. Nothing ignores movement input,
    // so bForce changes nothing.
    void AddMovementInput(FVector WorldDirection, float ScaleValue = 1.0f, bool bForce = false);
    FVector GetPendingMovementInputVector() const { return ControlInputVector; }
    // The input accumulated so far, which starts again from zero.
    FVector ConsumeMovementInputVector();
    virtual UPawnMovementComponent* GetMovementComponent() const;

    // View input goes to the controller, which turns its control rotation with it.
    void AddControllerPitchInput(float Val);
    void AddControllerYawInput(float Val);
    void AddControllerRollInput(float Val);

    void Tick(float DeltaSeconds) override;

    // Where a player's controller binds its input to this pawn.
    virtual void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent);
    // A local player's controller has taken the pawn: without an input component, it makes one and runs
    // SetupPlayerInputComponent on it.
    virtual void PawnClientRestart();
    // Input for this pawn from its own controller only (or with none) is switched on or off.
    void EnableInput(APlayerController* PlayerController) override;
    void DisableInput(APlayerController* PlayerController) override;

    // The pawn leaves its controller before it goes.
    void Destroyed() override;
    // A pawn that AutoPossessAI admits takes its default controller, before it begins play.
    void PostInitializeComponents() override;

protected:
    virtual UInputComponent* CreatePlayerInputComponent();
    // The bindings end with the possession that made them.
    virtual void DestroyPlayerInputComponent();

private:
    FVector ControlInputVector;
};
