#pragma once

#include "engine/world/Actor.h"

class USpotLightComponent;
class UStaticMeshComponent;

// A warning beacon: a mesh that spins at a constant angular speed with a spot light mounted on it. Switching
// it on or off shows or hides the light and starts or stops the spin together; a beacon that lost its light
// at its start of play cannot be switched and spins for as long as it exists.
class ABeacon : public AActor
{
    GENERATED_BODY(ABeacon, AActor)

public:
    ABeacon();

    // None after a start of play with lightOffAtStart.
    USpotLightComponent* spotLightComponent = nullptr;
    // Degrees per second about each axis.
    FRotator Rotation = FRotator::ZeroRotator;
    bool lightOffAtStart = false;
    UStaticMeshComponent* BeaconMesh = nullptr;

    // Ignored entirely by a beacon without its light.
    void SetBeaconActive(bool bActive);

    void Tick(float DeltaSeconds) override;

protected:
    void BeginPlay() override;
};
