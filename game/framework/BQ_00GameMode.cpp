/*
 * Chooses the pawn, controller and HUD classes and hands the player over to a character placed in
 * the map. PreInitializeComponents remembers that character before the default pawn is spawned;
 * BeginPlay moves it to where the spawned pawn stands, has the player possess it and destroys the
 * spawned one. Without both actors the takeover is skipped.
 */
#include "game/framework/BQ_00GameMode.h"

#include "engine/framework/Pawn.h"
#include "engine/framework/PlayerController.h"
#include "engine/object/Reflection.h"
#include "engine/world/ConstructorHelpers.h"
#include "engine/world/GameplayStatics.h"
#include "engine/world/World.h"
#include "game/BQ_00.h"
#include "game/framework/BQ_00Character.h"
#include "game/framework/BQ_00HUD.h"

IMPLEMENT_CLASS(ABQ_00GameMode, BQ_00_PACKAGE)

void ABQ_00GameMode::RegisterReflection(TClassBuilder<ABQ_00GameMode>& Builder)
{
    Builder.Flags(CLASS_Transient | CLASS_NotPlaceable)
        .Property("isSubLevelGameMode", &ABQ_00GameMode::isSubLevelGameMode, UP::EditAnywhere)
        .Function("ChangePlayerPossessTarget", &ABQ_00GameMode::ChangePlayerPossessTarget, {"ref"},
                  UF::BlueprintCallable);
}

ABQ_00GameMode::ABQ_00GameMode()
{
    // Looked up once per engine start, by the class-default object; later game modes reuse the results.
    static const ConstructorHelpers::FClassFinder<APawn> PlayerPawnBPClass(
        "/Game/BrindleQuarry/Player/Blueprints/PlayerCharacterBlueprint");
    DefaultPawnClass = PlayerPawnBPClass.Class;
    HUDClass = ABQ_00HUD::StaticClass();
    static const ConstructorHelpers::FClassFinder<APlayerController> PlayerControllerBPClass(
        "/Game/BrindleQuarry/Player/Controller/BQ_00Controller_BP");
    PlayerControllerClass = PlayerControllerBPClass.Class;
}

void ABQ_00GameMode::PreInitializeComponents()
{
    // Searched this early so that the list cannot contain the default pawn, which is spawned later
    // and may be of the same class.
    TArray<AActor*> Characters;
    UGameplayStatics::GetAllActorsOfClass(this, ABQ_00Character::StaticClass(), Characters);
    Super::PreInitializeComponents();
    placedCharacter = Characters.IsEmpty() ? nullptr : Characters[0];
}

void ABQ_00GameMode::BeginPlay()
{
    Super::BeginPlay();
    APlayerController* Player = GetWorld() ? GetWorld()->GetFirstPlayerController() : nullptr;
    APawn* SpawnedPawn = Player ? Player->GetPawn() : nullptr;
    AActor* Placed = placedCharacter.Get();
    // The takeover moves the placed character onto the spawned pawn and replaces it, so it needs both.
    if (!Placed || !SpawnedPawn || Placed == SpawnedPawn)
    {
        return;
    }
    Placed->SetActorTransform(SpawnedPawn->GetActorTransform());
    if (APawn* PlacedPawn = Cast<APawn>(Placed))
    {
        // Possess comes before the Destroy below, so the controller has already left the spawned
        // pawn when that one goes.
        Player->Possess(PlacedPawn);
    }
    SpawnedPawn->Destroy();
}

void ABQ_00GameMode::ChangePlayerPossessTarget(AActor* ref)
{
    const APlayerController* Player = GetWorld() ? GetWorld()->GetFirstPlayerController() : nullptr;
    // With no player controller the pawn test drops out, and whatever actor is given is destroyed.
    if (!ref || (Player && ref == Player->GetPawn()))
    {
        return;
    }
    ref->Destroy();
}
