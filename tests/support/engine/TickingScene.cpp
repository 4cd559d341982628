#include "tests/support/engine/TickingScene.h"

#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(UTickingSceneComponent, "/Script/TestSupport")
void UTickingSceneComponent::RegisterReflection(TClassBuilder<UTickingSceneComponent>& /*Builder*/) {}

UTickingSceneComponent::UTickingSceneComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
}

void UTickingSceneComponent::TickComponent(float DeltaTime, ELevelTick /*TickType*/,
                                           FActorComponentTickFunction* /*ThisTickFunction*/)
{
    ++TickCount;
    GetOwner()->GetRootComponent()->AddLocalRotation(FRotator(0.0f, 90.0f * DeltaTime, 0.0f));
}

IMPLEMENT_CLASS(ATickingSceneActor, "/Script/TestSupport")
void ATickingSceneActor::RegisterReflection(TClassBuilder<ATickingSceneActor>& /*Builder*/) {}

ATickingSceneActor::ATickingSceneActor()
{
    PrimaryActorTick.bCanEverTick = true;
    Body = CreateDefaultSubobject<USceneComponent>(FName("Body"));
    RootComponent = Body;
    Head = CreateDefaultSubobject<USceneComponent>(FName("Head"));
    Head->SetupAttachment(Body);
    Head->SetRelativeLocation(FVector(0.0f, 0.0f, 100.0f));
    Spinner = CreateDefaultSubobject<UTickingSceneComponent>(FName("Spinner"));
}

void ATickingSceneActor::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    ++TickCount;
}

UWorld* CreateWorldWithTickingActors(FName WorldName, int32 ActorCount)
{
    UWorld* World = UWorld::CreateWorld(WorldName);
    for (int32 Index = 0; Index < ActorCount; ++Index)
    {
        const FTransform Place(FVector(float(Index) * 100.0f, 0.0f, 0.0f));
        World->SpawnActor<ATickingSceneActor>(ATickingSceneActor::StaticClass(), Place);
    }
    World->BeginPlay();
    return World;
}
