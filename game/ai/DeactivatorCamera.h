#pragma once

#include "engine/world/Actor.h"

class ACameraDetection;
class UPrimitiveComponent;
class USphereComponent;
class UStaticMeshComponent;
struct FHitResult;

// A switch next to security cameras: while the player character stands within its sphere, the player's Use
// action deactivates every camera of its list. It binds itself to the character's use delegate as the
// character enters and empties that delegate, every binding of it, as the character leaves.
class ADeactivatorCamera : public AActor
{
    GENERATED_BODY(ADeactivatorCamera, AActor)

public:
    ADeactivatorCamera();

    // The body: the root.
    UStaticMeshComponent* mesh = nullptr;
    // Where the player can use the switch: a sphere of radius 50.
    USphereComponent* collider = nullptr;
    // The cameras it deactivates, in the order of use.
    TArray<ACameraDetection*> cams;

protected:
    // Binds the overlap handlers to the sphere.
    void BeginPlay() override;

    // Each begin overlap of the player character adds one binding of Deactive to its use delegate.
    void OnOverlapBegin(UPrimitiveComponent* OverlappedComp, AActor* OtherActor,
                        UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
                        const FHitResult& SweepResult);
    // An end overlap of the player character removes every binding of its use delegate, others' too.
    void OnOverlapEnd(UPrimitiveComponent* OverlappedComp, AActor* OtherActor, UPrimitiveComponent* OtherComp,
                      int32 OtherBodyIndex);

private:
    // Deactivates the cameras of the list, in order; an empty entry is skipped.
    void Deactive();
};
