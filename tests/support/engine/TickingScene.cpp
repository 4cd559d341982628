/*
 * Fills new worlds with rows of actors that share one shape, a root with a child above it. The
 * ticking kind counts its ticks and carries a component that turns the root, so that a frame has
 * transforms to update; the placed kind turns on no tick. Both builders spawn first and begin play
 * last, then return the world, which nothing here destroys.
 */
#include "tests/support/engine/TickingScene.h"

#include "engine/framework/PlayerController.h"
#include "engine/object/Reflection.h"

namespace
{
// A body with a head above it.
void MakeBodyAndHead(AActor& Actor, USceneComponent*& Body, USceneComponent*& Head)
{
    Body = Actor.CreateDefaultSubobject<USceneComponent>(FName("Body"));
    Actor.SetRootComponent(Body);
    Head = Actor.CreateDefaultSubobject<USceneComponent>(FName("Head"));
    Head->SetupAttachment(Body);
    // Straight above the root, so a yaw of the root turns the head but leaves its location where
    // it was.
    Head->SetRelativeLocation(FVector(0.0f, 0.0f, 100.0f));
}

// Spawned before play begins, so that the world starts them all at once.
template <class T> void SpawnInARow(UWorld& World, int32 ActorCount)
{
    for (int32 Index = 0; Index < ActorCount; ++Index)
    {
        // 100 units apart from the origin on: index 3 stands at X = 300.
        const FTransform Place(FVector(float(Index) * 100.0f, 0.0f, 0.0f));
        World.SpawnActor<T>(T::StaticClass(), Place);
    }
}
} // namespace

IMPLEMENT_CLASS(UTickingSceneComponent, "/Script/TestSupport")
void UTickingSceneComponent::RegisterReflection(TClassBuilder<UTickingSceneComponent>& /*Builder*/) {}

UTickingSceneComponent::UTickingSceneComponent()
{
    // Without this flag the engine would not call TickComponent, and the root would stay still.
    PrimaryComponentTick.bCanEverTick = true;
}

void UTickingSceneComponent::TickComponent(float DeltaTime, ELevelTick /*TickType*/,
                                           FActorComponentTickFunction* /*ThisTickFunction*/)
{
    ++TickCount;
    // 90 degrees a second whatever the frame rate: a DeltaTime of 0.1 turns the root by 9 degrees.
    GetOwner()->GetRootComponent()->AddLocalRotation(FRotator(0.0f, 90.0f * DeltaTime, 0.0f));
}

IMPLEMENT_CLASS(ATickingSceneActor, "/Script/TestSupport")
void ATickingSceneActor::RegisterReflection(TClassBuilder<ATickingSceneActor>& /*Builder*/) {}

ATickingSceneActor::ATickingSceneActor()
{
    PrimaryActorTick.bCanEverTick = true;
    MakeBodyAndHead(*this, Body, Head);
    Spinner = CreateDefaultSubobject<UTickingSceneComponent>(FName("Spinner"));
}

void ATickingSceneActor::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    ++TickCount;
}

IMPLEMENT_CLASS(APlacedSceneActor, "/Script/TestSupport")
void APlacedSceneActor::RegisterReflection(TClassBuilder<APlacedSceneActor>& /*Builder*/) {}

APlacedSceneActor::APlacedSceneActor()
{
    MakeBodyAndHead(*this, Body, Head);
}

UWorld* CreateWorldWithTickingActors(FName WorldName, int32 ActorCount)
{
    UWorld* World = UWorld::CreateWorld(WorldName);
    SpawnInARow<ATickingSceneActor>(*World, ActorCount);
    World->BeginPlay();
    return World;
}

UWorld* CreateWorldWithPlacedActors(FName WorldName, int32 ActorCount)
{
    UWorld* World = UWorld::CreateWorld(WorldName);
    SpawnInARow<APlacedSceneActor>(*World, ActorCount);
    // Spawned before play begins too, so the controller starts together with the actors.
    World->SpawnActor<APlayerController>(APlayerController::StaticClass(), FTransform::Identity);
    World->BeginPlay();
    return World;
}
