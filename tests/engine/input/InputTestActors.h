#pragma once

// Actors that bind the test actions and axes and record what their handlers get, and a fixture with a
// playing world, a player controller with the test mappings and a possessed test pawn.

#include "engine/framework/Pawn.h"
#include "engine/framework/PlayerController.h"
#include "engine/input/InputComponent.h"
#include "tests/support/engine/PlayingWorldTest.h"

// The handlers of the test bindings: "Fire" pressed and released, "Use" with its key, the axis
// "MoveForward".
class UInputTestRecorder : public UObject
{
    GENERATED_BODY(UInputTestRecorder, UObject)

public:
    // "Fire pressed", "Fire released", "Use E", in the order the handlers ran.
    TArray<FString> Actions;
    // One value a frame.
    TArray<float> ForwardValues;

    void Bind(UInputComponent* InputComponent);

    void FirePressed() { Actions.Add("Fire pressed"); }
    void FireReleased() { Actions.Add("Fire released"); }
    void UseWithKey(FKey Key) { Actions.Add("Use " + Key.ToString()); }
    void MoveForward(float Value) { ForwardValues.Add(Value); }
};

// Binds the test input whenever a player's controller possesses it.
class AInputTestPawn : public APawn
{
    GENERATED_BODY(AInputTestPawn, APawn)

public:
    AInputTestPawn();

    UInputTestRecorder* Recorder = nullptr;
    // The components the binding hook was given, one per run.
    TArray<UInputComponent*> SetupComponents;

    void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override;
};

// Binds the test input on the component that EnableInput gives it.
class AInputTestListener : public AActor
{
    GENERATED_BODY(AInputTestListener, AActor)

public:
    AInputTestListener();

    UInputTestRecorder* Recorder = nullptr;

    void EnableInput(APlayerController* PlayerController) override;
};

class FInputTest : public FPlayingWorldTest
{
protected:
    void SetUp() override;

    APlayerController* Player = nullptr;
    AInputTestPawn* Pawn = nullptr;
};
