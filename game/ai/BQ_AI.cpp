/*
 * Runs the robot's body: it hands its tuning values and first patrol point to the blackboard at
 * the start of play, fires, shows the colours of its state and plays out its death. BeginPlay
 * caches the controller and the body material that the later methods use, and these tolerate
 * either being absent. Damage leads to the death sequence once, and from then on Tick advances the
 * wait and the fade until it switches itself off. Sight queries go through an event that content
 * can override.
 */
#include "game/ai/BQ_AI.h"

#include "engine/ai/BlackboardComponent.h"
#include "engine/animation/AnimInstance.h"
#include "engine/animation/AnimMontage.h"
#include "engine/animation/AnimationAsset.h"
#include "engine/assets/MaterialInstanceDynamic.h"
#include "engine/assets/SoundBase.h"
#include "engine/object/Reflection.h"
#include "engine/world/GameplayStatics.h"
#include "engine/world/LightComponents.h"
#include "engine/world/SkeletalMeshComponent.h"
#include "engine/world/World.h"
#include "game/BQ_00.h"
#include "game/ai/AIHelper.h"
#include "game/ai/BQ_AIController.h"
#include "game/ai/DebugMessage.h"
#include "game/ai/PerceptionEyePoint.h"
#include "game/framework/BQ_00Projectile.h"

// The enum is scoped, so its values need the casts to int64.
IMPLEMENT_ENUM(RobotAI_State, BQ_00_PACKAGE, UEnum::ECppForm::EnumClass,
               {{"Patrol_Default", int64(RobotAI_State::Patrol_Default)},
                {"Patrol_Suspicious", int64(RobotAI_State::Patrol_Suspicious)},
                {"Idle_Default", int64(RobotAI_State::Idle_Default)},
                {"Idle_LookAround", int64(RobotAI_State::Idle_LookAround)},
                {"Idle_Suspicious", int64(RobotAI_State::Idle_Suspicious)},
                {"Attack", int64(RobotAI_State::Attack)}})

IMPLEMENT_CLASS(ABQ_AI, BQ_00_PACKAGE)

void ABQ_AI::RegisterReflection(TClassBuilder<ABQ_AI>& Builder)
{
    using C = ABQ_AI;
    // These values can be set on each placed robot; the projectile class and the death animation
    // are editable only in the class defaults.
    constexpr EPropertyFlags Edit = UP::EditAnywhere;
    Builder.Implements<IDamagable>()
        .Implements<IGenericTeamAgentInterface>()
        .Property("areas", &C::areas, Edit | UP::BlueprintReadWrite)
        .Property("squad", &C::squad, Edit | UP::BlueprintReadWrite)
        .Property("usePathOrder", &C::usePathOrder, Edit)
        .Property("activateSearchZone", &C::activateSearchZone, Edit)
        .Property("trackPlayer", &C::trackPlayer, Edit | UP::BlueprintReadOnly)
        .Property("ProjectileClass", &C::ProjectileClass, UP::EditDefaultsOnly)
        .Property("HP", &C::HP, Edit)
        .Property("FireCooldown", &C::FireCooldown, Edit)
        .Property("DistanceToStop", &C::DistanceToStop, Edit)
        .Property("StopPurchase", &C::StopPurchase, Edit)
        .Property("WarnDelay", &C::WarnDelay, Edit)
        .Property("FireSound", &C::FireSound, Edit | UP::BlueprintReadWrite)
        .Property("FireAM", &C::FireAM, Edit | UP::BlueprintReadWrite)
        .Property("currentState", &C::currentState, UP::BlueprintReadWrite)
        .Property("isSuspicious", &C::isSuspicious, UP::BlueprintReadWrite)
        .Property("deathAnim", &C::deathAnim, UP::EditDefaultsOnly)
        .Property("deathSequenceTimer", &C::deathSequenceTimer, Edit)
        .Property("aimAngle", &C::aimAngle, UP::BlueprintReadWrite)
        .Property("deathSequenceFadeOut", &C::deathSequenceFadeOut, Edit)
        .Property("spotLightComponent", &C::spotLightComponent, Edit)
        .Property("colorStateDefault", &C::colorStateDefault, Edit)
        .Property("colorIntensityStateDefault", &C::colorIntensityStateDefault, Edit)
        .Property("colorLightIntensityStateDefault", &C::colorLightIntensityStateDefault, Edit)
        .Property("colorStateSuspicious", &C::colorStateSuspicious, Edit)
        .Property("colorIntensityStateSuspicious", &C::colorIntensityStateSuspicious, Edit)
        .Property("colorLightIntensityStateSuspicious", &C::colorLightIntensityStateSuspicious, Edit)
        .Property("colorStateAttack", &C::colorStateAttack, Edit)
        .Property("colorIntensityStateAttack", &C::colorIntensityStateAttack, Edit)
        .Property("colorLightIntensityStateAttack", &C::colorLightIntensityStateAttack, Edit)
        .Function("Fire", &C::Fire, {}, UF::BlueprintCallable)
        .Function("GetHelper", &C::GetHelper, {}, UF::BlueprintCallable)
        .NativeEvent("GetPerceptionLockRot", &C::GetPerceptionLockRot_Implementation,
                     {"OutLocation", "OutRotation"})
        .Function("SwitchAIState", &C::SwitchAIState, {"newState"}, UF::BlueprintCallable);
}

ABQ_AI::ABQ_AI()
{
    // The class itself needs the tick only for the wait and fade after death.
    PrimaryActorTick.bCanEverTick = true;
    spotLightComponent = CreateDefaultSubobject<USpotLightComponent>(FName("BeaconSpotLight"));
    // Attached to the socket, the light follows the animated mesh rather than the actor's root.
    spotLightComponent->SetupAttachment(GetMesh(), FName("PerceptionSocket"));
}

void ABQ_AI::BeginPlay()
{
    Super::BeginPlay();
    // The robot must already be possessed here. A controller that arrives later is not picked up:
    // it gets no start values and is not told of the death.
    aiController = GetController<ABQ_AIController>();
    if (ABQ_AIController* AIController = aiController.Get();
        AIController && IsValid(AIController->Blackboard))
    {
        PublishStartValues(*AIController->Blackboard);
    }
    currentState = RobotAI_State::Idle_Default;
    hasDied = false;
    fadeStarted = false;
    deathTimer = 0.0f;
    fadeTimer = 0.0f;
    USkeletalMeshComponent* Body = GetMesh();
    // An instance of the robot's own, because the parameters set on it for state and death would
    // otherwise show on everything that shares the material.
    bodyMaterial = UMaterialInstanceDynamic::Create(Body->GetMaterial(0), this);
    if (bodyMaterial.IsValid())
    {
        Body->SetMaterial(0, bodyMaterial.Get());
    }
}

void ABQ_AI::PublishStartValues(UBlackboardComponent& Blackboard)
{
    // The blackboard finds its values by these names, which must match the keys in the asset; this
    // one differs from the name of the field.
    Blackboard.SetValueAsFloat(FName("CoolDown"), FireCooldown);
    Blackboard.SetValueAsFloat(FName("DistanceToStop"), DistanceToStop);
    Blackboard.SetValueAsFloat(FName("StopPurchase"), StopPurchase);
    Blackboard.SetValueAsFloat(FName("WarnDelay"), WarnDelay);
    // The coordinator must exist and have scanned the way points by now, since the points are read
    // only this once.
    if (const AAIHelper* Helper = AAIHelper::Singleton)
    {
        for (const FString& Area : areas)
        {
            // Zones are joined in the order of the areas: with 3 points in the first and 2 in the
            // second, pathPoints holds 5. An area without points adds nothing, so the start point
            // then comes from the next one.
            pathPoints.Append(Helper->GetPatrolZonePoints(Area));
        }
    }
    // Without any point the key is left unwritten.
    if (!pathPoints.IsEmpty())
    {
        Blackboard.SetValueAsVector(FName("NextWayPoint"), pathPoints[0].pos);
    }
}

void ABQ_AI::Fire()
{
    // The calls are not paced here: each one fires, so the caller has to keep the cool-down.
    ShowAIDebugMessage("try", FColor::Green);
    if (ProjectileClass)
    {
        ShowAIDebugMessage("feu", FColor::Green);
        if (UWorld* World = GetWorld())
        {
            FActorSpawnParameters SpawnParameters;
            SpawnParameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
            // The socket's world transform gives both the start and the direction, so the pose of
            // the mesh aims the shot.
            World->SpawnActor<ABQ_00Projectile>(
                ProjectileClass, GetMesh()->GetSocketTransform(FName("Weapon_Socket"), RTS_World),
                SpawnParameters);
        }
    }
    if (FireSound)
    {
        UGameplayStatics::PlaySoundAtLocation(this, FireSound, GetActorLocation(), FRotator::ZeroRotator,
                                              1.0f, 1.0f, 0.0f, nullptr, nullptr, nullptr);
    }
    if (UAnimInstance* AnimInstance = GetMesh()->GetAnimInstance(); FireAM && AnimInstance)
    {
        AnimInstance->Montage_Play(FireAM, 1.0f);
    }
}

AAIHelper* ABQ_AI::GetHelper() const
{
    return AAIHelper::Singleton;
}

std::optional<ABQ_AI::FColorSet> ABQ_AI::GetColorSet(RobotAI_State State) const
{
    // There is no default label, so a compiler can warn about a new state without colours. The
    // nullopt at the end serves values outside the enum, such as 6 cast to it.
    switch (State)
    {
    case RobotAI_State::Patrol_Default:
    case RobotAI_State::Idle_Default:
    case RobotAI_State::Idle_LookAround:
        return FColorSet{colorStateDefault, colorIntensityStateDefault, colorLightIntensityStateDefault};
    case RobotAI_State::Patrol_Suspicious:
    case RobotAI_State::Idle_Suspicious:
        return FColorSet{colorStateSuspicious, colorIntensityStateSuspicious,
                         colorLightIntensityStateSuspicious};
    case RobotAI_State::Attack:
        return FColorSet{colorStateAttack, colorIntensityStateAttack, colorLightIntensityStateAttack};
    }
    return std::nullopt;
}

void ABQ_AI::SwitchAIState(RobotAI_State newState)
{
    // Recorded before the colours are looked up, so that a state without a colour set still takes
    // effect.
    currentState = newState;
    const std::optional<FColorSet> Colors = GetColorSet(newState);
    if (!Colors)
    {
        return;
    }
    // Body material and light can be missing independently: the material before BeginPlay has made
    // it, the light after death. Each is therefore tested on its own, and a dead robot's body
    // still takes new colours.
    UMaterialInstanceDynamic* Body = bodyMaterial.Get();
    USpotLightComponent* Light = IsValid(spotLightComponent) ? spotLightComponent : nullptr;
    if (Body)
    {
        Body->SetVectorParameterValue(FName("EmissiveColor"), Colors->Color);
    }
    if (Light)
    {
        Light->SetLightColor(Colors->Color, true);
    }
    if (Body)
    {
        Body->SetScalarParameterValue(FName("EmissiveIntensity"), Colors->BodyIntensity);
    }
    if (Light)
    {
        Light->SetIntensity(Colors->LightIntensity);
    }
}

void ABQ_AI::ReceiveDamage(int32 Damage)
{
    // A negative amount heals, without bound.
    HP = SubtractDamage(HP, Damage);
    if (HP > 0)
    {
        return;
    }
    // Health does not stay below zero: 50 damage at 30 HP leaves 0. Further hits on the dead body
    // come through here too, and hasDied keeps them from restarting the sequence.
    HP = 0;
    if (!hasDied)
    {
        StartDeathSequence();
    }
}

void ABQ_AI::StartDeathSequence()
{
    ShowAIDebugMessage("AI Agent has died", FColor::Green);
    // Set before the calls below, so that damage dealt from within one of them cannot start a
    // second sequence.
    hasDied = true;
    USkeletalMeshComponent* Body = GetMesh();
    // Takes the mesh away from its animation graph, which would otherwise keep driving the pose.
    // The clip then plays once, without looping.
    Body->SetAnimationMode(EAnimationMode::AnimationSingleNode);
    Body->PlayAnimation(deathAnim, false);
    if (UMaterialInstanceDynamic* Material = bodyMaterial.Get())
    {
        // Stays at full strength during the wait; AdvanceDeathSequence lowers it afterwards.
        Material->SetScalarParameterValue(FName("FadeInElectric"), 1.0f);
    }
    if (IsValid(spotLightComponent))
    {
        spotLightComponent->DestroyComponent();
    }
    // Cleared so that a later SwitchAIState skips the light instead of reaching for a destroyed
    // component.
    spotLightComponent = nullptr;
    if (ABQ_AIController* AIController = aiController.Get())
    {
        AIController->OnPawnDeath();
    }
}

void ABQ_AI::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    if (hasDied)
    {
        AdvanceDeathSequence(DeltaSeconds);
    }
}

void ABQ_AI::AdvanceDeathSequence(float DeltaSeconds)
{
    // With the default 2 s wait and 1 s fade, and frames of 0.5 s, the fourth frame ends the wait,
    // the fifth shows 0.5, and the sixth shows 0 and ends the tick.
    if (!fadeStarted)
    {
        // The frame that ends the wait does not fade: what is left of its delta is dropped.
        deathTimer += DeltaSeconds;
        if (deathTimer >= deathSequenceTimer)
        {
            deathTimer = deathSequenceTimer;
            fadeStarted = true;
        }
        return;
    }
    fadeTimer += DeltaSeconds;
    if (fadeTimer >= deathSequenceFadeOut)
    {
        // Clamped so that the last value is exactly 0: at 1.2 s of a 1 s fade it would be -0.2.
        // Switching the tick off does not cut this call short, so that 0 is still written below.
        fadeTimer = deathSequenceFadeOut;
        SetActorTickEnabled(false);
    }
    // A fade without duration is over at once.
    const float Remaining = deathSequenceFadeOut > 0.0f ? 1.0f - fadeTimer / deathSequenceFadeOut : 0.0f;
    if (UMaterialInstanceDynamic* Material = bodyMaterial.Get())
    {
        Material->SetScalarParameterValue(FName("FadeInElectric"), Remaining);
    }
}

void ABQ_AI::GetPerceptionLockRot(FVector& OutLocation, FRotator& OutRotation) const
{
    // Goes through the event, so an override in content wins. Calling the _Implementation directly
    // would bypass it.
    RaisePerceptionLockRot(*this, OutLocation, OutRotation);
}

void ABQ_AI::GetPerceptionLockRot_Implementation(FVector& OutLocation, FRotator& OutRotation) const
{
    DefaultPerceptionLockRot(*this, OutLocation, OutRotation);
}

void ABQ_AI::GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
    // Code that asks the actor for its eyes thus gets the same point as content that calls the
    // event.
    GetPerceptionLockRot(OutLocation, OutRotation);
}

UMaterialInstanceDynamic* ABQ_AI::GetBodyMaterial() const
{
    // Null until BeginPlay has created the material, and afterwards if that failed.
    return bodyMaterial.Get();
}

FGenericTeamId ABQ_AI::GetGenericTeamId() const
{
    // The same for each robot, whatever its squad: squads divide the coordination, not the
    // allegiance.
    return FGenericTeamId(2);
}
