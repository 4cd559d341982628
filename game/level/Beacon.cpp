/*
 * Builds a mesh with a spot light attached and turns the mesh on each tick, which sweeps the light
 * around with it. BeginPlay may remove the light, and the null pointer it leaves is what
 * SetBeaconActive tests, so lightOffAtStart also decides whether the beacon can be switched later.
 */
#include "game/level/Beacon.h"

#include "engine/object/Reflection.h"
#include "engine/world/LightComponents.h"
#include "engine/world/StaticMeshComponent.h"
#include "game/BQ_00.h"

IMPLEMENT_CLASS(ABeacon, BQ_00_PACKAGE)

void ABeacon::RegisterReflection(TClassBuilder<ABeacon>& Builder)
{
    Builder.Property("spotLightComponent", &ABeacon::spotLightComponent, UP::EditAnywhere)
        .Property("Rotation", &ABeacon::Rotation, UP::EditAnywhere)
        .Property("lightOffAtStart", &ABeacon::lightOffAtStart, UP::EditInstanceOnly)
        .Property("BeaconMesh", &ABeacon::BeaconMesh, UP::EditAnywhere);
}

ABeacon::ABeacon()
{
    PrimaryActorTick.bCanEverTick = true;
    // No root is designated here: the engine makes the first scene component attached to nothing, the
    // mesh, the root.
    BeaconMesh = CreateDefaultSubobject<UStaticMeshComponent>(FName("BeaconMesh"));
    BeaconMesh->SetupAttachment(RootComponent);
    spotLightComponent = CreateDefaultSubobject<USpotLightComponent>(FName("BeaconSpotLight"));
    spotLightComponent->SetupAttachment(BeaconMesh);
}

void ABeacon::BeginPlay()
{
    Super::BeginPlay();
    if (lightOffAtStart && spotLightComponent)
    {
        spotLightComponent->DestroyComponent();
        spotLightComponent = nullptr;
    }
}

void ABeacon::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    if (BeaconMesh)
    {
        FHitResult Hit;
        // Scaling by the frame time keeps the speed independent of the frame rate: a Yaw of 90
        // over 0.02 seconds turns the mesh by 1.8 degrees. Hit only fills the parameter, as no
        // sweep is asked for.
        BeaconMesh->K2_AddLocalRotation(FRotator(Rotation.Pitch * DeltaSeconds, Rotation.Yaw * DeltaSeconds,
                                                 Rotation.Roll * DeltaSeconds),
                                        false, Hit, false);
    }
}

void ABeacon::SetBeaconActive(bool bActive)
{
    if (!spotLightComponent)
    {
        return;
    }
    // Tick is where the spin happens, so disabling it freezes the mesh at its current angle.
    SetActorTickEnabled(bActive);
    spotLightComponent->SetVisibility(bActive, true);
}
