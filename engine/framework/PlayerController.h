#pragma once

#include "engine/framework/Controller.h"
#include "engine/input/InputCoreTypes.h"
#include "engine/object/SubclassOf.h"
#include "engine/object/WeakObjectPtr.h"

class AHUD;
class APlayerCameraManager;
class UInputComponent;
class UPlayerInput;

// The controller of the player: the player's input, view rotation, camera and HUD.
//
// Each frame, before anything ticks, the world has it run its input stack through the project's mappings
// (TickPlayerInput): the components that actors pushed with EnableInput, the last pushed first, then its
// own, then its pawn's. The view input gathered on the way (AddYawInput, AddPitchInput, times the input
// scales) then turns the control rotation, through the camera manager's pitch limits. Possessing a pawn
// gives the pawn a new input component, which the pawn's SetupPlayerInputComponent binds.
class APlayerController : public AController
{
    GENERATED_BODY(APlayerController, AController)

public:
    APlayerController();

    // Degrees of view rotation per unit of input.
    float InputYawScale = 2.5f;
    float InputPitchScale = -2.5f;
    float InputRollScale = 1.0f;
    // View input gathered since the last rotation update.
    FRotator RotationInput;

    UPlayerInput* PlayerInput = nullptr;
    // Spawned with the controller.
    APlayerCameraManager* PlayerCameraManager = nullptr;
    // Spawned by ClientSetHUD.
    AHUD* MyHUD = nullptr;
    AHUD* GetHUD() const { return MyHUD; }

    void AddYawInput(float Val) override;
    void AddPitchInput(float Val) override;
    void AddRollInput(float Val) override;

    // A key or button of the player goes down or up (IE_Pressed, IE_Released); see UPlayerInput.
    bool InputKey(FKey Key, EInputEvent EventType);
    // An axis of the player takes a value and keeps it; see UPlayerInput.
    bool InputAxis(FKey Key, float Value);

    // On top of the stack (taken from where it was before).
    void PushInputComponent(UInputComponent* Input);
    // False when the stack does not hold it.
    bool PopInputComponent(UInputComponent* Input);
    // The controller's own input reaches its bindings while enabled (by itself, or with none).
    void EnableInput(APlayerController* PlayerController) override;
    void DisableInput(APlayerController* PlayerController) override;

    // The frame's input: the stack's bindings run (only those that execute when paused, while paused), then
    // the control rotation turns (not while paused).
    void TickPlayerInput(float DeltaSeconds, bool bGamePaused);
    // The gathered view input turns the control rotation and is used up.
    virtual void UpdateRotation(float DeltaTime);

    // Destroys the HUD it had and spawns one of that class (none: no HUD), owned by this controller.
    void ClientSetHUD(TSubclassOf<AHUD> NewHUDClass);

    // The player's input system (with the project's mappings, when the engine has content), its own
    // input component and its camera manager.
    void PostInitializeComponents() override;
    // The camera manager and the HUD go with it.
    void Destroyed() override;

protected:
    // Where subclasses bind their own input component (InputComponent).
    virtual void SetupInputComponent() {}
    void OnPossess(APawn* InPawn) override;

private:
    void InitInputSystem();
    void SpawnPlayerCameraManager();
    // From the bottom: the pawn's component, the controller's own, the pushed ones; into FrameInputStack.
    void BuildInputStack();

    TArray<TWeakObjectPtr<UInputComponent>> CurrentInputStack;
    // The stack that the frame's input runs through, keeping its memory between frames.
    TArray<UInputComponent*> FrameInputStack;
};
