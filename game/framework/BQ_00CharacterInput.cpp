/*
 * Turns the player's input into movement, looking, aiming, use actions and a timed crouch. Crouch
 * press and release set just flags and a direction; Tick moves crouchAlpha accordingly, resizes
 * the capsule and sets isCrouched, without which TryStandUp does nothing. BeginPlay must have set
 * the standing and crouched heights before Tick resizes. Tick also drives the manual steps that
 * SetManualStep configures.
 */
#include "game/framework/BQ_00Character.h"

#include "engine/animation/AnimInstance.h"
#include "engine/framework/CharacterMovementComponent.h"
#include "engine/input/InputComponent.h"
#include "engine/world/CapsuleComponent.h"
#include "engine/world/Engine.h"
#include "engine/world/GameplayStatics.h"
#include "engine/world/KismetSystemLibrary.h"
#include "engine/world/SkeletalMeshComponent.h"
#include "engine/world/World.h"
#include "game/framework/Weapon.h"

namespace
{
// The head's clearance that standing up needs, above the actor's location.
const FVector StandUpProbeOffset(0.0f, 0.0f, 90.0f);
// Together with the offset of 90, the sphere covers 60 to 120 units above the actor's location.
constexpr float StandUpProbeRadius = 30.0f;
constexpr float StandUpRetryDelay = 0.4f;

void ShowCrouchDebugMessage(const FString& Message)
{
    if (GEngine)
    {
        GEngine->AddOnScreenDebugMessage(-1, 5.0f, FColor::Red, Message);
    }
}
} // namespace

void ABQ_00Character::SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
{
    PlayerInputComponent->BindAction(FName("Crouch"), IE_Pressed, this, &ABQ_00Character::CrouchPressed);
    PlayerInputComponent->BindAction(FName("Crouch"), IE_Released, this, &ABQ_00Character::TryStandUp);
    PlayerInputComponent->BindAction(FName("Sprint"), IE_Pressed, this, &ABQ_00Character::SprintPressed);
    PlayerInputComponent->BindAction(FName("Sprint"), IE_Released, this, &ABQ_00Character::SprintReleased);
    // Bound straight to the weapon, so weaponPlayer must exist by the time input is set up.
    PlayerInputComponent->BindAction(FName("Fire"), IE_Pressed, weaponPlayer, &UWeapon::Fire);
    PlayerInputComponent->BindAction(FName("Use"), IE_Pressed, this, &ABQ_00Character::UseAction);
    PlayerInputComponent->BindAction(FName("Aim"), IE_Pressed, this, &ABQ_00Character::ToggleAim);
    PlayerInputComponent->BindAction(FName("Aim"), IE_Released, this, &ABQ_00Character::ToggleAim);
    PlayerInputComponent->BindAction(FName("ChangeVisionMode"), IE_Pressed, this,
                                     &ABQ_00Character::ChangeVisionModeByKey);

    PlayerInputComponent->BindAxis(FName("MoveForward"), this, &ABQ_00Character::MoveForward);
    PlayerInputComponent->BindAxis(FName("MoveRight"), this, &ABQ_00Character::MoveRight);
    PlayerInputComponent->BindAxis(FName("Turn"), static_cast<APawn*>(this), &APawn::AddControllerYawInput);
    PlayerInputComponent->BindAxis(FName("TurnRate"), this, &ABQ_00Character::TurnRateInput);
    PlayerInputComponent->BindAxis(FName("LookUp"), static_cast<APawn*>(this),
                                   &APawn::AddControllerPitchInput);
    PlayerInputComponent->BindAxis(FName("LookUpRate"), this, &ABQ_00Character::LookUpRateInput);
}

void ABQ_00Character::MoveForward(float Value)
{
    if (Value != 0.0f)
    {
        AddMovementInput(GetActorForwardVector(), Value);
    }
}

void ABQ_00Character::MoveRight(float Value)
{
    if (Value != 0.0f)
    {
        AddMovementInput(GetActorRightVector(), Value);
    }
}

void ABQ_00Character::TurnRateInput(float Rate)
{
    // Frame time makes the turn independent of the frame rate: full rate at 45 over a 0.02 s frame
    // adds 0.9.
    AddControllerYawInput(Rate * BaseTurnRate * UGameplayStatics::GetWorldDeltaSeconds(this));
}

void ABQ_00Character::LookUpRateInput(float Rate)
{
    AddControllerPitchInput(Rate * BaseLookUpRate * UGameplayStatics::GetWorldDeltaSeconds(this));
}

void ABQ_00Character::SprintPressed()
{
    if (movement.IsValid())
    {
        // Added rather than set, so the release must take off the same amount: with 300, a walk
        // speed of 600 goes to 900 and back. Changing SpeedRunVelocity in between would leave a
        // difference.
        movement->MaxWalkSpeed += SpeedRunVelocity;
    }
}

void ABQ_00Character::SprintReleased()
{
    if (movement.IsValid())
    {
        movement->MaxWalkSpeed -= SpeedRunVelocity;
    }
}

void ABQ_00Character::ToggleAim()
{
    playerIsAiming = !playerIsAiming;
}

void ABQ_00Character::UseAction()
{
    // Broadcast before the sound is chosen, so a listener that binds or unbinds during the call
    // affects the choice.
    OnUseDelegate.Broadcast();
    UAnimInstance* AnimInstance = IsValid(GetMesh()) ? GetMesh()->GetAnimInstance() : nullptr;
    if (AnimInstance && UseWithWeapon)
    {
        AnimInstance->Montage_Play(UseWithWeapon, 1.0f, EMontagePlayReturnType::MontageLength, 0.0f, true);
    }
    // A listener in range (a camera switch) means the punch hit something.
    if (USoundBase* Sound = OnUseDelegate.IsBound() ? HitPunchSound : AirPunchSound)
    {
        UGameplayStatics::PlaySoundAtLocation(this, Sound, GetActorLocation(), FRotator::ZeroRotator, 1.0f,
                                              1.0f, 0.0f, nullptr, nullptr, nullptr);
    }
}

void ABQ_00Character::CrouchPressed()
{
    if (!Controller)
    {
        return;
    }
    isCrouching = true;
    crouchDirection = 1;
    // A retry timer is set in the fully crouched state alone, so it needs clearing just here.
    // crouchAlpha is kept, and the next Tick finds the player fully crouched again.
    if (isCrouched)
    {
        isCrouched = false;
        if (UWorld* World = GetWorld())
        {
            World->GetTimerManager().ClearTimer(standUpRetryTimer);
        }
    }
}

void ABQ_00Character::TryStandUp()
{
    if (!isCrouched || !Controller)
    {
        return;
    }
    TArray<AActor*> Overlapping;
    if (UKismetSystemLibrary::SphereOverlapActors(this, GetActorLocation() + StandUpProbeOffset,
                                                  StandUpProbeRadius, overlapObjectTypes, nullptr, {},
                                                  Overlapping))
    {
        ShowCrouchDebugMessage("touche");
        if (UWorld* World = GetWorld())
        {
            // Fires once; the attempt it makes sets it again if the head is still blocked.
            World->GetTimerManager().SetTimer(standUpRetryTimer, this, &ABQ_00Character::TryStandUp,
                                              StandUpRetryDelay, false);
        }
        return;
    }
    ShowCrouchDebugMessage("touche rien");
    // Twice the speed of going down: with a crouchTime of 0.4, about 0.4 s down and 0.2 s up.
    crouchDirection = -2;
    isCrouching = true;
    isCrouched = false;
}

void ABQ_00Character::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    if (isCrouching)
    {
        crouchAlpha += static_cast<float>(crouchDirection) * DeltaSeconds;
        if (crouchAlpha > crouchTime)
        {
            crouchAlpha = crouchTime;
            isCrouched = true;
            isCrouching = false;
        }
        else if (crouchAlpha < 0.0f)
        {
            crouchAlpha = 0.0f;
            isCrouching = false;
        }
        UCapsuleComponent* Capsule = GetCapsuleComponent();
        // Runs after the clamp, in the frame that ends the transition too, so the ratio finishes
        // at exactly 0 or 1. With heights of 90 and 9 and a crouchTime of 0.4, an alpha of 0.2
        // gives 49.5. crouchTime must be above 0, as it is the divisor.
        Capsule->SetCapsuleSize(Capsule->CapsuleRadius,
                                standingHalfHeight +
                                    (CapsuleHeightCrouched - standingHalfHeight) * (crouchAlpha / crouchTime),
                                true);
    }
    if (isManuallyMoving && stepIsManual)
    {
        stepTimer += DeltaSeconds;
        if (stepTimer >= stepsDelay)
        {
            // Keeps the overshoot: with a delay of 0.5, a timer at 0.52 goes on from 0.02. One
            // frame broadcasts one step at most, however long it was.
            stepTimer -= stepsDelay;
            OnNewStep.Broadcast();
        }
    }
}
