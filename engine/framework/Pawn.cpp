/*
 * Links a pawn to the controller that drives it. Possession sets and clears Controller, through
 * which control rotation, view input and facing all go; movement input gathers in the pawn itself
 * until it is consumed. When a player controller takes the pawn, PawnClientRestart gives it an
 * input component, which UnPossessed takes down again. A pawn that AutoPossessAI admits gets its
 * own controller at initialization, by way of SpawnDefaultController.
 */
#include "engine/framework/Pawn.h"

#include "engine/framework/Controller.h"
#include "engine/framework/PawnMovementComponent.h"
#include "engine/framework/PlayerController.h"
#include "engine/input/InputComponent.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/Reflection.h"
#include "engine/world/World.h"

IMPLEMENT_ENUM(EAutoPossessAI, "/Script/Engine", UEnum::ECppForm::EnumClass,
               {{"Disabled", int64(EAutoPossessAI::Disabled)},
                {"PlacedInWorld", int64(EAutoPossessAI::PlacedInWorld)},
                {"Spawned", int64(EAutoPossessAI::Spawned)},
                {"PlacedInWorldOrSpawned", int64(EAutoPossessAI::PlacedInWorldOrSpawned)}})

IMPLEMENT_CLASS(APawn, "/Script/Engine")

void APawn::RegisterReflection(TClassBuilder<APawn>& Builder)
{
    Builder
        .Property("bUseControllerRotationPitch", &APawn::bUseControllerRotationPitch,
                  UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("bUseControllerRotationYaw", &APawn::bUseControllerRotationYaw,
                  UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("bUseControllerRotationRoll", &APawn::bUseControllerRotationRoll,
                  UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("BaseEyeHeight", &APawn::BaseEyeHeight, UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("AIControllerClass", &APawn::AIControllerClass, UP::EditAnywhere | UP::BlueprintReadOnly)
        .Property("AutoPossessAI", &APawn::AutoPossessAI, UP::EditAnywhere)
        .Property("Controller", &APawn::Controller, CPF_None)
        .Function("GetController", static_cast<AController* (APawn::*)() const>(&APawn::GetController), {},
                  UF::BlueprintPure)
        .Function("IsPlayerControlled", &APawn::IsPlayerControlled, {}, UF::BlueprintPure)
        .Function("GetControlRotation", &APawn::GetControlRotation, {}, UF::BlueprintPure)
        .Function("SpawnDefaultController", &APawn::SpawnDefaultController, {}, UF::BlueprintCallable)
        .Function("AddMovementInput", &APawn::AddMovementInput, {"WorldDirection", "ScaleValue", "bForce"},
                  UF::BlueprintCallable)
        .Function("GetPendingMovementInputVector", &APawn::GetPendingMovementInputVector, {},
                  UF::BlueprintPure)
        .Function("ConsumeMovementInputVector", &APawn::ConsumeMovementInputVector, {}, UF::BlueprintCallable)
        .Function("GetMovementComponent", &APawn::GetMovementComponent, {}, UF::BlueprintPure)
        .Function("AddControllerPitchInput", &APawn::AddControllerPitchInput, {"Val"}, UF::BlueprintCallable)
        .Function("AddControllerYawInput", &APawn::AddControllerYawInput, {"Val"}, UF::BlueprintCallable)
        .Function("AddControllerRollInput", &APawn::AddControllerRollInput, {"Val"}, UF::BlueprintCallable);
}

APawn::APawn()
{
    // Facing the control rotation happens in Tick, so a pawn that could not tick would not turn
    // with its player.
    PrimaryActorTick.bCanEverTick = true;
}

bool APawn::IsPlayerControlled() const
{
    return Controller && Controller->IsPlayerController();
}

FRotator APawn::GetControlRotation() const
{
    return Controller ? Controller->GetControlRotation() : FRotator::ZeroRotator;
}

FRotator APawn::GetViewRotation() const
{
    return Controller ? Controller->GetControlRotation() : GetActorRotation();
}

void APawn::GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
    // The offset runs along the world's Z axis, however the pawn is tilted: with BaseEyeHeight at
    // 64, an actor at height 100 has its eyes at 164.
    OutLocation = GetActorLocation() + FVector(0.0f, 0.0f, BaseEyeHeight);
    OutRotation = GetViewRotation();
}

void APawn::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    // Under any other controller the pawn's rotation is left alone here, even with the
    // bUseControllerRotation flags set.
    if (Controller && Controller->IsLocalPlayerController())
    {
        FaceRotation(GetControlRotation(), DeltaSeconds);
    }
}

void APawn::FaceRotation(FRotator NewControlRotation, float /*DeltaTime*/)
{
    // With no flag set the current rotation would only be written back, so the call to
    // SetActorRotation is spared.
    if (!bUseControllerRotationPitch && !bUseControllerRotationYaw && !bUseControllerRotationRoll)
    {
        return;
    }
    const FRotator Current = GetActorRotation();
    // With the default flags only yaw is taken over: a pawn at pitch 5, yaw 10 under a control
    // rotation of pitch -30, yaw 90 ends at pitch 5, yaw 90.
    SetActorRotation(FRotator(bUseControllerRotationPitch ? NewControlRotation.Pitch : Current.Pitch,
                              bUseControllerRotationYaw ? NewControlRotation.Yaw : Current.Yaw,
                              bUseControllerRotationRoll ? NewControlRotation.Roll : Current.Roll));
}

void APawn::PossessedBy(AController* NewController)
{
    Controller = NewController;
}

void APawn::UnPossessed()
{
    Controller = nullptr;
    // PawnClientRestart binds input only when there is no component, so this one has to go for the
    // next possession to make its own bindings.
    DestroyPlayerInputComponent();
}

void APawn::AddMovementInput(FVector WorldDirection, float ScaleValue, bool /*bForce*/)
{
    // Calls add up, with no normalizing or clamping here: (1, 0, 0) at scale 1 and (0, 1, 0) at
    // scale 0.5 leave (1, 0.5, 0).
    ControlInputVector += WorldDirection * ScaleValue;
}

FVector APawn::ConsumeMovementInputVector()
{
    // Copied before the reset; a second call with no input in between therefore returns zero, and
    // of two consumers in a frame only the first gets the input.
    const FVector Consumed = ControlInputVector;
    ControlInputVector = FVector::ZeroVector;
    return Consumed;
}

UPawnMovementComponent* APawn::GetMovementComponent() const
{
    return FindComponentByClass<UPawnMovementComponent>();
}

// Without a controller the value is dropped, not kept for a later one. The same holds for yaw and
// roll.
void APawn::AddControllerPitchInput(float Val)
{
    if (Controller)
    {
        Controller->AddPitchInput(Val);
    }
}

void APawn::AddControllerYawInput(float Val)
{
    if (Controller)
    {
        Controller->AddYawInput(Val);
    }
}

void APawn::AddControllerRollInput(float Val)
{
    if (Controller)
    {
        Controller->AddRollInput(Val);
    }
}

void APawn::SetupPlayerInputComponent(UInputComponent* /*PlayerInputComponent*/) {}

void APawn::PawnClientRestart()
{
    // A second restart during the same possession finds the component and leaves it, so that
    // SetupPlayerInputComponent does not bind everything twice.
    if (!InputComponent)
    {
        InputComponent = CreatePlayerInputComponent();
        SetupPlayerInputComponent(InputComponent);
    }
}

UInputComponent* APawn::CreatePlayerInputComponent()
{
    UInputComponent* PlayerInputComponent = NewObject<UInputComponent>(this);
    // Registered before it is returned, so SetupPlayerInputComponent receives a component that is
    // already registered.
    PlayerInputComponent->RegisterComponent();
    return PlayerInputComponent;
}

void APawn::DestroyPlayerInputComponent()
{
    if (InputComponent)
    {
        InputComponent->DestroyComponent();
        InputComponent = nullptr;
    }
}

void APawn::EnableInput(APlayerController* PlayerController)
{
    SwitchOwnInput(true, PlayerController, Controller);
}

void APawn::DisableInput(APlayerController* PlayerController)
{
    SwitchOwnInput(false, PlayerController, Controller);
}

void APawn::Destroyed()
{
    if (Controller)
    {
        // The controller hears of it before the base class does its part, while the pawn still
        // points to its controller.
        Controller->PawnPendingDestroy(this);
    }
    Super::Destroyed();
}

void APawn::PostInitializeComponents()
{
    Super::PostInitializeComponents();
    const UWorld* World = GetWorld();
    // A controller that the pawn already has is kept; auto possession does not replace it.
    if (!World || Controller)
    {
        return;
    }
    // A map's own pawns count as placed, also those of a level streamed in during play; so does what is made
    // before the world begins play. Whatever is spawned once play runs does not.
    const bool bPlacedInWorld = IsPlacedInLevel() || !World->HasBegunPlay();
    // For a pawn spawned once play runs, bPlacedInWorld is false: PlacedInWorld turns it down,
    // Spawned and PlacedInWorldOrSpawned admit it. Disabled matches none of the three cases.
    const bool bAdmitted = AutoPossessAI == EAutoPossessAI::PlacedInWorldOrSpawned ||
                           (AutoPossessAI == EAutoPossessAI::PlacedInWorld && bPlacedInWorld) ||
                           (AutoPossessAI == EAutoPossessAI::Spawned && !bPlacedInWorld);
    if (bAdmitted)
    {
        SpawnDefaultController();
    }
}

void APawn::SpawnDefaultController()
{
    UWorld* World = GetWorld();
    // Checked here as well as in PostInitializeComponents, because content can call this function
    // at another time.
    if (Controller || !AIControllerClass || !World)
    {
        return;
    }
    FActorSpawnParameters SpawnParameters;
    SpawnParameters.Instigator = this;
    // The controller appears at the pawn's own location, where a collision check could find the
    // pawn in the way and move or refuse the spawn.
    SpawnParameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
    if (AController* NewController = World->SpawnActor<AController>(AIControllerClass, GetActorLocation(),
                                                                    GetActorRotation(), SpawnParameters))
    {
        // Possession comes back to the pawn through PossessedBy, which sets Controller; a failed
        // spawn leaves the pawn without one.
        NewController->Possess(this);
    }
}
