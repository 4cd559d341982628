/*
 * Builds an actor around a single static mesh component, created in the constructor and used as
 * the root.
 */
#include "engine/world/StaticMeshActor.h"

#include "engine/object/Reflection.h"
#include "engine/world/StaticMeshComponent.h"

IMPLEMENT_CLASS(AStaticMeshActor, "/Script/Engine")

void AStaticMeshActor::RegisterReflection(TClassBuilder<AStaticMeshActor>& Builder)
{
    Builder.Property("StaticMeshComponent", &AStaticMeshActor::StaticMeshComponent,
                     UP::VisibleAnywhere | UP::BlueprintReadOnly);
}

AStaticMeshActor::AStaticMeshActor()
{
    StaticMeshComponent = CreateDefaultSubobject<UStaticMeshComponent>(FName("StaticMeshComponent0"));
    // Replaces the "BlockAllDynamic" profile, which the component's own constructor has already
    // set by this point.
    StaticMeshComponent->SetCollisionProfileName(FName("BlockAll"));
    StaticMeshComponent->Mobility = EComponentMobility::Static;
    RootComponent = StaticMeshComponent;
}
