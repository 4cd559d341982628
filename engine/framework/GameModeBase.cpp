/*
 * Brings a player into the world and then starts play there. StartPlay first runs LoginPlayers,
 * which spawns the controller, sets its HUD and hands it to RestartPlayer; that asks
 * ChoosePlayerStart for a spot, spawns the pawn there and has the controller possess it. The world
 * is told to begin play last, so it also reaches the actors made at login.
 */
#include "engine/framework/GameModeBase.h"

#include "engine/framework/HUD.h"
#include "engine/framework/Pawn.h"
#include "engine/framework/PlayerController.h"
#include "engine/framework/PlayerStart.h"
#include "engine/object/Reflection.h"
#include "engine/world/World.h"

IMPLEMENT_CLASS(AGameModeBase, "/Script/Engine")

void AGameModeBase::RegisterReflection(TClassBuilder<AGameModeBase>& Builder)
{
    Builder.Flags(CLASS_Transient | CLASS_NotPlaceable)
        .Property("DefaultPawnClass", &AGameModeBase::DefaultPawnClass, UP::EditAnywhere)
        .Property("HUDClass", &AGameModeBase::HUDClass, UP::EditAnywhere)
        .Property("PlayerControllerClass", &AGameModeBase::PlayerControllerClass, UP::EditAnywhere);
}

AGameModeBase::AGameModeBase()
    : DefaultPawnClass(APawn::StaticClass()), HUDClass(AHUD::StaticClass()),
      PlayerControllerClass(APlayerController::StaticClass())
{
}

void AGameModeBase::StartPlay()
{
    LoginPlayers();
    // Play begins even when the login stopped early, since LoginPlayers reports nothing back.
    if (UWorld* World = GetWorld())
    {
        World->NotifyBeginPlay();
    }
}

void AGameModeBase::LoginPlayers()
{
    UWorld* World = GetWorld();
    if (!World || !PlayerControllerClass)
    {
        return;
    }
    APlayerController* NewPlayer =
        World->SpawnActor<APlayerController>(PlayerControllerClass, FTransform::Identity);
    if (!NewPlayer)
    {
        return;
    }
    NewPlayer->ClientSetHUD(HUDClass);
    RestartPlayer(NewPlayer);
}

AActor* AGameModeBase::ChoosePlayerStart(AController* /*Player*/)
{
    UWorld* World = GetWorld();
    // FindByPredicate answers with a pointer to the array's element, or null, hence the double
    // pointer and the dereference below. A start that is about to be destroyed is passed over.
    AActor* const* Start = World
                               ? World->GetActors().FindByPredicate(
                                     [](const AActor* Actor)
                                     { return Actor->IsA<APlayerStart>() && !Actor->IsPendingKillPending(); })
                               : nullptr;
    return Start ? *Start : nullptr;
}

void AGameModeBase::RestartPlayer(AController* NewPlayer)
{
    UWorld* World = GetWorld();
    if (!World || !NewPlayer || !DefaultPawnClass)
    {
        return;
    }
    const AActor* StartSpot = ChoosePlayerStart(NewPlayer);
    // Only the yaw is kept, so that a tilted start does not tilt the pawn: pitch 10, yaw 90, roll
    // 5 becomes pitch 0, yaw 90, roll 0.
    const FRotator StartRotation(0.0f, StartSpot ? StartSpot->GetActorRotation().Yaw : 0.0f, 0.0f);
    const FVector StartLocation = StartSpot ? StartSpot->GetActorLocation() : FVector::ZeroVector;
    if (APawn* NewPawn = World->SpawnActor<APawn>(DefaultPawnClass, StartLocation, StartRotation))
    {
        NewPlayer->Possess(NewPawn);
    }
}
