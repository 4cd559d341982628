#pragma once

#include "engine/ai/AIStimulus.h"
#include "engine/framework/GenericTeamAgentInterface.h"
#include "engine/framework/Pawn.h"

class UAIPerceptionComponent;
class UStaticMeshComponent;

// A security camera: a fixed base carrying a head that sweeps to each side of its placed yaw. Once the actor
// it last sensed has been in sight for detectionDelay, it counts as detected and the head turns towards the
// side of the base that actor stands on; a lost report about any actor ends the detection. Robots (team 2)
// are friends: the camera perceives every other actor, and no team at all counts as hostile.
class ACameraDetection : public APawn, public IGenericTeamAgentInterface
{
    GENERATED_BODY(ACameraDetection, APawn)

public:
    ACameraDetection();

    // target has been sensed for detectionDelay: the head tracks it.
    bool detected = false;
    // The head, which turns.
    UStaticMeshComponent* mesh = nullptr;
    // The base: the root.
    UStaticMeshComponent* fixation = nullptr;
    // The sight's half-angle, given to the sight configuration at construction only.
    float peripheralVisionAngle = 30.0f;
    // How far the head turns to each side of its placed yaw.
    float scaningAngle = 45.0f;
    // Degrees per second, sweeping and tracking.
    float speedRotation = 10.0f;
    UAIPerceptionComponent* aiPerception = nullptr;
    // The squad that the coordinator alerts through this camera; the camera itself never reads it.
    FName Squad;

    // Switches the camera off for good: the head stops where it is and no perception report arrives (the
    // perception's bindings are all removed, content's too).
    void DeactivateCamera();

    // The eye point for the camera's sight; content may override it. By default the actor's location and
    // rotation, so the sight looks along the base, not the head.
    void GetPerceptionLockRot(FVector& OutLocation, FRotator& OutRotation) const;
    void GetPerceptionLockRot_Implementation(FVector& OutLocation, FRotator& OutRotation) const;
    void GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const override;

    ETeamAttitude::Type GetTeamAttitudeTowards(const AActor& Other) const override;

    void Tick(float DeltaSeconds) override;

protected:
    void BeginPlay() override;
    // A sensed report makes its actor the target; a lost report, about any actor, ends the detection.
    void HandleAIPerceptionUpdate(AActor* Actor, FAIStimulus Stimuluss);

private:
    // Turns the offset by the frame's step, reversing at each limit.
    void Sweep(float DeltaSeconds);
    // Turns the offset towards the side of the base where the target stands, outside a 2-unit dead zone.
    void Track(float DeltaSeconds);

    float basePitch = 0.0f;
    float baseYaw = 0.0f;
    float yawOffset = 0.0f;
    float baseRoll = 0.0f;
    float scanDirection = 1.0f;
    TWeakObjectPtr<AActor> target;
    float detectionDelay = 0.5f;
    float seenTimer = 0.0f;
    bool targetSeen = false;
    bool deactivated = false;
};
