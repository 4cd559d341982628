#pragma once

#include "engine/core/Color.h"
#include "engine/object/WeakObjectPtr.h"
#include "engine/physics/CollisionTypes.h"
#include "engine/world/Actor.h"

class UAudioComponent;
class UBoxComponent;
class UMaterialInstanceDynamic;
class UMeshComponent;
class UPrimitiveComponent;
class USoundBase;
class UStaticMeshComponent;
struct FHitResult;

// The corridor door: a wall with two leaves that slide open while characters (players and robots alike)
// stand in its box and slide shut when the last has left, with a sound for each and the wall's colours
// changed while open. Content locks and unlocks it: locking turns the box off and animates the leaves'
// glass, unlocking animates it back and turns the box on again. doorLocked keeps a placed door shut for good.
//
// The event log shows each state the door enters ("DoorState") and the colours it gives the wall
// ("DoorColors"). It ticks only while a transition runs. openingSpeed and the two lock durations of 0 or less
// make their transition complete on its next tick, as if its whole duration had passed.
class ADoorBehavior : public AActor
{
    GENERATED_BODY(ADoorBehavior, AActor)

public:
    // doorState's values.
    static constexpr int32 Idle = 0;
    static constexpr int32 Opening = 1;
    static constexpr int32 Closing = 2;
    static constexpr int32 Locking = 3;
    static constexpr int32 Unlocking = 4;

    ADoorBehavior();

    int32 doorState = Idle;
    // Begin-overlap events of characters minus their end-overlap events since the start of play: each
    // overlapping component of a character counts, and nothing keeps it from going below 0.
    int32 charactersInside = 0;
    // Seconds, 0 (shut) to openingSpeed (fully open).
    float openTime = 0.0f;
    bool currentlyLocked = false;

    UStaticMeshComponent* DoorWall = nullptr;
    UStaticMeshComponent* Door_0 = nullptr;
    UStaticMeshComponent* Door_1 = nullptr;
    bool doorLocked = false;
    UBoxComponent* DoorBoxCollider = nullptr;
    // Where the leaves stand, relative to the wall, when fully open; shut they stand at the wall's origin.
    USceneComponent* Door_0_MaxPoint = nullptr;
    USceneComponent* Door_1_MaxPoint = nullptr;
    // Despite its name, the seconds a full opening or closing takes.
    float openingSpeed = 0.0f;
    USoundBase* DoorOpeningSound = nullptr;
    USoundBase* DoorClosingSound = nullptr;
    FName materialNameLight = FName("MAT_Emissive_Corridor_Meshs_Inst");
    FName materialNameAlpha = FName("MAT_Alpha_Corridor_Inst");
    FName materialNameDoorGlass = FName("Shield_Mat_ThatSolidify_Inst");
    FLinearColor colorLightOpen;
    FLinearColor colorScreenOpen;
    // Seconds.
    float timeLockingTransition = 4.0f;
    float timeUnLockingTransition = 2.0f;

    TWeakObjectPtr<UAudioComponent> openingSoundComp;
    TWeakObjectPtr<UAudioComponent> closingSoundComp;
    // The wall's colours as they were at the start of play.
    FLinearColor initialLightColor;
    FLinearColor initialAlphaColor;
    FLinearColor initialScreenColor;
    TWeakObjectPtr<UMaterialInstanceDynamic> lightMaterial;
    TWeakObjectPtr<UMaterialInstanceDynamic> alphaMaterial;
    // One instance shared by both leaves.
    TWeakObjectPtr<UMaterialInstanceDynamic> glassMaterial;
    // Seconds into the locking, or left of the unlocking.
    float lockTimer = 0.0f;
    // For a door whose opening takes no time: whether its last completed move opened it.
    bool openedWithoutDuration = false;

    // Starts the locking (true) or the unlocking (false).
    void LockDoor(bool isDoorlocked);

    void Tick(float DeltaSeconds) override;

protected:
    void BeginPlay() override;

    // Bound to the box's overlap events.
    void OnOverlapBegin(UPrimitiveComponent* OverlappedComp, AActor* OtherActor,
                        UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
                        const FHitResult& SweepResult);
    void OnOverlapEnd(UPrimitiveComponent* OverlappedComp, AActor* OtherActor, UPrimitiveComponent* OtherComp,
                      int32 OtherBodyIndex);

private:
    // Enters the state; the log records each change.
    void SetDoorState(int32 NewState);
    // The wall's light and alpha instances and the leaves' glass instance, with the wall's start colours.
    void SetUpMaterials();
    // On the light and alpha instances, when there is a light instance.
    void SetWallColors(const FLinearColor& Light, const FLinearColor& Alpha, const FLinearColor& Screen);
    void SetBoxCollision(ECollisionEnabled::Type Collision);
    UAudioComponent* SpawnDoorSound(USoundBase* Sound);

    void StepOpening(float DeltaSeconds);
    void StepClosing(float DeltaSeconds);
    void StepLocking(float DeltaSeconds);
    void StepUnlocking(float DeltaSeconds);
    // The glass at that fraction of the locking: "IsLocked" rises over its first half, "LerpValue_S" over
    // the second; the parameter of the other half keeps its value.
    void WriteGlassCurve(float LockedFraction);
    void MoveLeaves();

    bool HasOpeningDuration() const { return openingSpeed > 0.0f; }
    bool IsFullyOpen() const;
    // 0 shut, 1 fully open.
    float GetOpenFraction() const;
};
