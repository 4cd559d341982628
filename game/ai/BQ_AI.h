#pragma once

#include "engine/core/Color.h"
#include "engine/framework/Character.h"
#include "engine/framework/GenericTeamAgentInterface.h"
#include "engine/object/SubclassOf.h"
#include "engine/object/WeakObjectPtr.h"
#include "game/Damagable.h"
#include "game/ai/AIWayPoint.h"

#include <optional>

class AAIHelper;
class ABQ_00Projectile;
class ABQ_AIController;
class UAnimationAsset;
class UAnimMontage;
class UBlackboardComponent;
class UMaterialInstanceDynamic;
class USoundBase;
class USpotLightComponent;

// The robot's state, as content sets it; the class only picks the colour set from it.
enum class RobotAI_State : uint8
{
    Patrol_Default,
    Patrol_Suspicious,
    Idle_Default,
    Idle_LookAround,
    Idle_Suspicious,
    Attack,
};
DECLARE_ENUM_REFLECTION(RobotAI_State)

// The robot enemy. Content's behaviour tree and Blueprints decide what it does; the class supplies what the
// squad coordinator reads of it (its squad, its patrol zones, how it takes part in tracking and searching),
// the tuning values and first patrol point it publishes to its blackboard, firing, the state colours of its
// body and spot light, health with a timed electric death fade, and the eye point of its sight. It is on
// team 2, which security cameras treat as friendly.
class ABQ_AI : public ACharacter, public IDamagable, public IGenericTeamAgentInterface
{
    GENERATED_BODY(ABQ_AI, ACharacter)

public:
    ABQ_AI();

    // The names of the patrol zones (way-point areas) the robot patrols.
    TArray<FString> areas;
    FName squad;
    // Patrol the first area's way points in path order instead of at random.
    bool usePathOrder = false;
    // Step of the path point last chosen for the robot; advanced by the coordinator.
    int32 pathIndex = 0;
    // An alerted squad takes the robot's CHECK and SEEK orders away.
    bool activateSearchZone = true;
    // The robot gets TRACK orders when its squad is alerted.
    bool trackPlayer = true;

    TSubclassOf<ABQ_00Projectile> ProjectileClass;
    int32 HP = 100;
    // Published to the blackboard for the behaviour tree ("CoolDown", "DistanceToStop", "StopPurchase",
    // "WarnDelay"); the class itself keeps no cool-down.
    float FireCooldown = 1.0f;
    float DistanceToStop = 200.0f;
    float StopPurchase = 5.0f;
    float WarnDelay = 2.0f;
    USoundBase* FireSound = nullptr;
    UAnimMontage* FireAM = nullptr;
    RobotAI_State currentState = RobotAI_State::Patrol_Default;
    // Content's own flag and aim; the class reads neither.
    bool isSuspicious = false;
    UAnimationAsset* deathAnim = nullptr;
    // Seconds between death and the start of the fade.
    float deathSequenceTimer = 2.0f;
    float aimAngle = 0.0f;
    // Seconds the fade lasts.
    float deathSequenceFadeOut = 1.0f;
    // The state light, at the mesh's "PerceptionSocket"; none once the robot has died.
    USpotLightComponent* spotLightComponent = nullptr;
    // The three colour sets: the colour of the body's "EmissiveColor" and of the light, the body's
    // "EmissiveIntensity" and the light's intensity.
    FLinearColor colorStateDefault = FLinearColor(0.0f, 0.0f, 0.0f, 0.0f);
    float colorIntensityStateDefault = 0.0f;
    float colorLightIntensityStateDefault = 0.0f;
    FLinearColor colorStateSuspicious = FLinearColor(0.0f, 0.0f, 0.0f, 0.0f);
    float colorIntensityStateSuspicious = 0.0f;
    float colorLightIntensityStateSuspicious = 0.0f;
    FLinearColor colorStateAttack = FLinearColor(0.0f, 0.0f, 0.0f, 0.0f);
    float colorIntensityStateAttack = 0.0f;
    float colorLightIntensityStateAttack = 0.0f;

    // Spawns ProjectileClass at the mesh's "Weapon_Socket" even where it overlaps geometry, then plays
    // FireSound at the robot and FireAM on the mesh, whether or not a projectile was spawned.
    void Fire();
    // The coordinator's process-wide pointer; null when there is none.
    AAIHelper* GetHelper() const;
    // Records the state and shows its colour set on the body material and the light; a value past the
    // last state is recorded and shows nothing.
    void SwitchAIState(RobotAI_State newState);

    // The eye point for AI sight; content may override it. By default the actor's location and rotation.
    void GetPerceptionLockRot(FVector& OutLocation, FRotator& OutRotation) const;
    void GetPerceptionLockRot_Implementation(FVector& OutLocation, FRotator& OutRotation) const;
    void GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const override;

    // Health falls by the amount; when it runs out the death sequence starts, once: the death animation,
    // "FadeInElectric" at 1, the light destroyed and the controller stopped.
    void ReceiveDamage(int32 Damage) override;
    FGenericTeamId GetGenericTeamId() const override;

    // After death: waits deathSequenceTimer, then fades "FadeInElectric" from 1 to 0 over
    // deathSequenceFadeOut and switches the tick off.
    void Tick(float DeltaSeconds) override;

    bool HasDied() const { return hasDied; }
    const TArray<FAIWayPointData>& GetPathPoints() const { return pathPoints; }
    UMaterialInstanceDynamic* GetBodyMaterial() const;

protected:
    // Publishes the tuning values and the first path point to the controller's blackboard, enters
    // Idle_Default without showing its colours, and gives the body its dynamic material.
    void BeginPlay() override;

private:
    struct FColorSet
    {
        FLinearColor Color;
        float BodyIntensity;
        float LightIntensity;
    };

    // The tuning values, then the way points of the robot's areas, the first of them as "NextWayPoint".
    void PublishStartValues(UBlackboardComponent& Blackboard);
    // The state's colour set; none past the last state.
    std::optional<FColorSet> GetColorSet(RobotAI_State State) const;
    void StartDeathSequence();
    // One frame of the dead body's wait, then of its fade.
    void AdvanceDeathSequence(float DeltaSeconds);

    TWeakObjectPtr<ABQ_AIController> aiController;
    // The way points of all the robot's areas, taken at its start of play.
    TArray<FAIWayPointData> pathPoints;
    bool hasDied = false;
    bool fadeStarted = false;
    float deathTimer = 0.0f;
    float fadeTimer = 0.0f;
    TWeakObjectPtr<UMaterialInstanceDynamic> bodyMaterial;
};
