/*
 * Turns a player's input into control rotation and looks after the actors that go with the player,
 * the camera manager and the HUD. Keys and axes go to PlayerInput; TickPlayerInput gathers the
 * input components for the frame and has it process them. View input from the bindings adds up in
 * RotationInput, which UpdateRotation then spends in the same tick. Possessing a pawn also has
 * that pawn set up its own input.
 */
#include "engine/framework/PlayerController.h"

#include "engine/content/ContentRegistry.h"
#include "engine/framework/HUD.h"
#include "engine/framework/Pawn.h"
#include "engine/framework/PlayerCameraManager.h"
#include "engine/input/InputComponent.h"
#include "engine/input/PlayerInput.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/Reflection.h"
#include "engine/world/Engine.h"
#include "engine/world/World.h"

IMPLEMENT_CLASS(APlayerController, "/Script/Engine")

void APlayerController::RegisterReflection(TClassBuilder<APlayerController>& Builder)
{
    Builder.Flags(CLASS_NotPlaceable)
        .Property("InputYawScale", &APlayerController::InputYawScale, UP::EditAnywhere)
        .Property("InputPitchScale", &APlayerController::InputPitchScale, UP::EditAnywhere)
        .Property("InputRollScale", &APlayerController::InputRollScale, UP::EditAnywhere)
        .Property("RotationInput", &APlayerController::RotationInput, UP::Transient)
        .Property("PlayerInput", &APlayerController::PlayerInput, UP::Transient)
        .Property("PlayerCameraManager", &APlayerController::PlayerCameraManager, UP::BlueprintReadOnly)
        .Property("MyHUD", &APlayerController::MyHUD, UP::Transient)
        .Function("AddYawInput", &APlayerController::AddYawInput, {"Val"}, UF::BlueprintCallable)
        .Function("AddPitchInput", &APlayerController::AddPitchInput, {"Val"}, UF::BlueprintCallable)
        .Function("AddRollInput", &APlayerController::AddRollInput, {"Val"}, UF::BlueprintCallable)
        .Function("GetHUD", &APlayerController::GetHUD, {}, UF::BlueprintPure)
        .Function("ClientSetHUD", &APlayerController::ClientSetHUD, {"NewHUDClass"}, UF::BlueprintCallable);
}

APlayerController::APlayerController()
{
    bIsPlayerController = true;
}

void APlayerController::AddYawInput(float Val)
{
    // Calls add up until UpdateRotation spends the sum: with InputYawScale at 2.5, inputs of 1 and
    // 2 make 7.5. Pitch and roll work alike.
    RotationInput.Yaw += Val * InputYawScale;
}

void APlayerController::AddPitchInput(float Val)
{
    RotationInput.Pitch += Val * InputPitchScale;
}

void APlayerController::AddRollInput(float Val)
{
    RotationInput.Roll += Val * InputRollScale;
}

bool APlayerController::InputKey(FKey Key, EInputEvent EventType)
{
    return PlayerInput && PlayerInput->InputKey(Key, EventType);
}

bool APlayerController::InputAxis(FKey Key, float Value)
{
    return PlayerInput && PlayerInput->InputAxis(Key, Value);
}

void APlayerController::PushInputComponent(UInputComponent* Input)
{
    if (Input)
    {
        // Taken out first, so that pushing a component again moves it to the end instead of
        // listing it twice.
        PopInputComponent(Input);
        CurrentInputStack.Add(Input);
    }
}

bool APlayerController::PopInputComponent(UInputComponent* Input)
{
    return Input && CurrentInputStack.RemoveSingle(Input) > 0;
}

void APlayerController::EnableInput(APlayerController* PlayerController)
{
    SwitchOwnInput(true, PlayerController, this);
}

void APlayerController::DisableInput(APlayerController* PlayerController)
{
    SwitchOwnInput(false, PlayerController, this);
}

void APlayerController::BuildInputStack()
{
    // Rebuilt from nothing for each frame, so a change of pawn or of enabled input shows at the
    // next tick. The order is the pawn's component, the controller's, then the pushed ones, with
    // the latest push last.
    FrameInputStack.Reset();
    if (APawn* ControlledPawn = GetPawn(); ControlledPawn && ControlledPawn->InputEnabled())
    {
        FrameInputStack.Add(ControlledPawn->InputComponent);
    }
    if (InputEnabled())
    {
        FrameInputStack.Add(InputComponent);
    }
    for (const TWeakObjectPtr<UInputComponent>& Pushed : CurrentInputStack)
    {
        FrameInputStack.Add(Pushed.Get());
    }
}

void APlayerController::TickPlayerInput(float DeltaSeconds, bool bGamePaused)
{
    if (PlayerInput)
    {
        BuildInputStack();
        // Must come before UpdateRotation, so that view input from the bindings turns the view in
        // this tick and not the next. It runs during a pause too, with the pause passed on.
        PlayerInput->ProcessInputStack(FrameInputStack, bGamePaused);
    }
    if (bGamePaused)
    {
        // View input that arrives during a pause is thrown away; otherwise it would pile up and
        // swing the view round when play goes on.
        RotationInput = FRotator::ZeroRotator;
        return;
    }
    UpdateRotation(DeltaSeconds);
}

void APlayerController::UpdateRotation(float DeltaTime)
{
    FRotator ViewRotation = GetControlRotation();
    FRotator DeltaRotation = RotationInput;
    if (PlayerCameraManager)
    {
        PlayerCameraManager->ProcessViewRotation(DeltaTime, ViewRotation, DeltaRotation);
    }
    else
    {
        // Without a camera manager the delta is added as it is, with no pitch limit.
        ViewRotation += DeltaRotation;
    }
    // ProcessViewRotation zeroes only the local copy, so the member is reset here; otherwise the
    // same turn would be applied again at the next tick.
    RotationInput = FRotator::ZeroRotator;
    SetControlRotation(ViewRotation);
}

void APlayerController::ClientSetHUD(TSubclassOf<AHUD> NewHUDClass)
{
    // The old HUD goes before the new class is looked at, so an empty class serves to remove the
    // HUD.
    if (MyHUD)
    {
        MyHUD->Destroy();
        MyHUD = nullptr;
    }
    UWorld* World = GetWorld();
    if (!NewHUDClass || !World)
    {
        return;
    }
    FActorSpawnParameters Parameters;
    // AHUD reads its owner while it initializes, to fill PlayerOwner, so the owner has to go in
    // with the spawn parameters.
    Parameters.Owner = this;
    MyHUD = World->SpawnActor<AHUD>(NewHUDClass, FTransform::Identity, Parameters);
}

void APlayerController::PostInitializeComponents()
{
    Super::PostInitializeComponents();
    // SetupInputComponent runs inside this call, before the camera manager is spawned, so an
    // override cannot use PlayerCameraManager yet.
    InitInputSystem();
    SpawnPlayerCameraManager();
}

void APlayerController::InitInputSystem()
{
    PlayerInput = NewObject<UPlayerInput>(this);
    FString Error;
    FContentRegistry* Content = GEngine ? GEngine->GetContent() : nullptr;
    // With no engine, content or project config, the mappings stay as PlayerInput was created
    // with, and the set-up goes on.
    if (const FProjectConfig* Config = Content ? Content->GetProjectConfig(Error) : nullptr)
    {
        PlayerInput->ActionMappings = Config->Input.ActionMappings;
        PlayerInput->AxisMappings = Config->Input.AxisMappings;
    }
    InputComponent = NewObject<UInputComponent>(this);
    InputComponent->RegisterComponent();
    // Comes last, so that an override finds the mappings set and InputComponent registered.
    SetupInputComponent();
}

void APlayerController::SpawnPlayerCameraManager()
{
    UWorld* World = GetWorld();
    if (!World)
    {
        return;
    }
    FActorSpawnParameters Parameters;
    Parameters.Owner = this;
    PlayerCameraManager = World->SpawnActor<APlayerCameraManager>(APlayerCameraManager::StaticClass(),
                                                                  FTransform::Identity, Parameters);
    if (PlayerCameraManager)
    {
        // Set only after SpawnActor has returned, so the manager cannot rely on PCOwner during its
        // own initialization.
        PlayerCameraManager->PCOwner = this;
    }
}

void APlayerController::OnPossess(APawn* InPawn)
{
    Super::OnPossess(InPawn);
    // The base class takes the pawn first; if this controller does not hold it afterwards, the
    // pawn's input is not set up.
    if (InPawn && GetPawn() == InPawn)
    {
        InPawn->PawnClientRestart();
    }
}

void APlayerController::Destroyed()
{
    // The camera manager and the HUD are actors of their own that this controller spawned, so it
    // destroys them itself. The pointers are cleared before the base class does its part.
    if (PlayerCameraManager)
    {
        PlayerCameraManager->Destroy();
        PlayerCameraManager = nullptr;
    }
    if (MyHUD)
    {
        MyHUD->Destroy();
        MyHUD = nullptr;
    }
    Super::Destroyed();
}
