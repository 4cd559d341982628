/*
 * Sends the test input to a UInputTestRecorder, whose lists the tests can then read. The pawn gets
 * there through its SetupPlayerInputComponent hook and the listener through EnableInput, and both
 * end in UInputTestRecorder::Bind, so the two record the same bindings. FInputTest::SetUp gives
 * the player its key mappings first and possesses the pawn last.
 */
#include "tests/engine/input/InputTestActors.h"

#include "engine/input/PlayerInput.h"
#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(UInputTestRecorder, "/Script/EngineTests")
void UInputTestRecorder::RegisterReflection(TClassBuilder<UInputTestRecorder>& /*Builder*/) {}

void UInputTestRecorder::Bind(UInputComponent* InputComponent)
{
    InputComponent->BindAction("Fire", IE_Pressed, this, &UInputTestRecorder::FirePressed);
    InputComponent->BindAction("Fire", IE_Released, this, &UInputTestRecorder::FireReleased);
    // This handler takes the key, unlike the two for "Fire", so the record can tell which of the
    // keys mapped to "Use" was pressed.
    InputComponent->BindAction("Use", IE_Pressed, this, &UInputTestRecorder::UseWithKey);
    InputComponent->BindAxis("MoveForward", this, &UInputTestRecorder::MoveForward);
}

IMPLEMENT_CLASS(AInputTestPawn, "/Script/EngineTests")
void AInputTestPawn::RegisterReflection(TClassBuilder<AInputTestPawn>& /*Builder*/) {}

AInputTestPawn::AInputTestPawn()
{
    RootComponent = CreateDefaultSubobject<USceneComponent>(FName("Root"));
    Recorder = CreateDefaultSubobject<UInputTestRecorder>(FName("Recorder"));
}

void AInputTestPawn::SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
{
    SetupComponents.Add(PlayerInputComponent);
    Recorder->Bind(PlayerInputComponent);
}

IMPLEMENT_CLASS(AInputTestListener, "/Script/EngineTests")
void AInputTestListener::RegisterReflection(TClassBuilder<AInputTestListener>& /*Builder*/) {}

AInputTestListener::AInputTestListener()
{
    Recorder = CreateDefaultSubobject<UInputTestRecorder>(FName("Recorder"));
}

void AInputTestListener::EnableInput(APlayerController* PlayerController)
{
    // Has to be read before the base call, which may set InputComponent. Without the check,
    // enabling input again would bind the handlers a second time and each event would be recorded
    // twice.
    const bool bFirstTime = InputComponent == nullptr;
    Super::EnableInput(PlayerController);
    if (bFirstTime && InputComponent)
    {
        Recorder->Bind(InputComponent);
    }
}

void FInputTest::SetUp()
{
    FPlayingWorldTest::SetUp();
    Player = Spawn<APlayerController>();
    Player->PlayerInput->ActionMappings = {{"Fire", EKeys::LeftMouseButton},
                                           {"Fire", EKeys::Gamepad_RightTrigger},
                                           {"Use", EKeys::E},
                                           {"Use", EKeys::Gamepad_FaceButton_Left}};
    // Three keys feed one axis with different scales, so a recorded value shows which of them was
    // used.
    Player->PlayerInput->AxisMappings = {{"MoveForward", 1.0f, EKeys::W},
                                         {"MoveForward", -1.0f, EKeys::S},
                                         {"MoveForward", 0.5f, EKeys::Gamepad_LeftY}};
    Pawn = Spawn<AInputTestPawn>();
    Player->Possess(Pawn);
}
