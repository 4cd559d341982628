/*
 * Drives a camera head from two inputs: perception reports, which start or end a sighting, and the
 * frame tick, which turns time in sight into a detection and moves the head. Sweep and Track both
 * steer by changing the shared yawOffset, and Tick then applies it to the mesh on top of the rest
 * pose that BeginPlay stored. Deactivation cuts both inputs, since Tick returns early on its flag
 * and the perception delegate is emptied.
 */
#include "game/ai/CameraDetection.h"

#include "engine/ai/AIPerceptionComponent.h"
#include "engine/ai/AISenseConfig_Sight.h"
#include "engine/object/Reflection.h"
#include "engine/world/StaticMeshComponent.h"
#include "game/BQ_00.h"
#include "game/ai/DebugMessage.h"
#include "game/ai/PerceptionEyePoint.h"

IMPLEMENT_CLASS(ACameraDetection, BQ_00_PACKAGE)

void ACameraDetection::RegisterReflection(TClassBuilder<ACameraDetection>& Builder)
{
    Builder.Implements<IGenericTeamAgentInterface>()
        .Property("detected", &ACameraDetection::detected, UP::VisibleAnywhere | UP::BlueprintReadOnly)
        .Property("mesh", &ACameraDetection::mesh, UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("fixation", &ACameraDetection::fixation, UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("peripheralVisionAngle", &ACameraDetection::peripheralVisionAngle, UP::EditAnywhere)
        .Property("scaningAngle", &ACameraDetection::scaningAngle, UP::EditAnywhere)
        .Property("speedRotation", &ACameraDetection::speedRotation, UP::EditAnywhere)
        .Property("aiPerception", &ACameraDetection::aiPerception, UP::EditAnywhere)
        .Property("Squad", &ACameraDetection::Squad, UP::EditInstanceOnly)
        .NativeEvent("GetPerceptionLockRot", &ACameraDetection::GetPerceptionLockRot_Implementation,
                     {"OutLocation", "OutRotation"})
        .Function("HandleAIPerceptionUpdate", &ACameraDetection::HandleAIPerceptionUpdate,
                  {"Actor", "Stimuluss"}, UF::Protected);
}

ACameraDetection::ACameraDetection()
{
    PrimaryActorTick.bCanEverTick = true;
    fixation = CreateDefaultSubobject<UStaticMeshComponent>(FName("Fixation"));
    RootComponent = fixation;
    mesh = CreateDefaultSubobject<UStaticMeshComponent>(FName("mesh"));
    // The head hangs from the base, so it can turn while the actor's own rotation, which the
    // default eye point uses, stays put.
    mesh->SetupAttachment(fixation);
    aiPerception = CreateDefaultSubobject<UAIPerceptionComponent>(FName("AIPerception"));

    UAISenseConfig_Sight* Sight = CreateDefaultSubobject<UAISenseConfig_Sight>(FName("Sight"));
    Sight->SightRadius = 1000.0f;
    // Equal to SightRadius, so a target already seen gets no extra distance before it is lost.
    Sight->LoseSightRadius = 1000.0f;
    Sight->PeripheralVisionAngleDegrees = peripheralVisionAngle;
    Sight->DetectionByAffiliation.bDetectEnemies = true;
    Sight->DetectionByAffiliation.bDetectNeutrals = true;
    Sight->DetectionByAffiliation.bDetectFriendlies = false;
    aiPerception->ConfigureSense(*Sight);
    if (const TSubclassOf<UAISense> Sense = Sight->GetSenseImplementation())
    {
        aiPerception->SetDominantSense(Sense);
    }
}

void ACameraDetection::BeginPlay()
{
    Super::BeginPlay();
    if (aiPerception)
    {
        aiPerception->OnTargetPerceptionUpdated.AddDynamic(this, &ACameraDetection::HandleAIPerceptionUpdate);
    }
    // The placed pose is the centre of the sweep. Tick rebuilds the rotation from these three
    // values, so the head keeps its placed pitch and roll.
    const FRotator HeadRotation = mesh ? mesh->GetRelativeTransform().Rotator() : FRotator::ZeroRotator;
    basePitch = HeadRotation.Pitch;
    baseYaw = HeadRotation.Yaw;
    baseRoll = HeadRotation.Roll;
}

void ACameraDetection::HandleAIPerceptionUpdate(AActor* Actor, FAIStimulus Stimuluss)
{
    if (Stimuluss.bSuccessfullySensed)
    {
        // A sensed report about another actor replaces the target but leaves seenTimer running, so
        // the time gathered so far still counts.
        target = Actor;
        targetSeen = true;
        ShowAIDebugMessage("coucou", FColor::Red);
        return;
    }
    targetSeen = false;
    // The count starts again from zero: a target seen for 0.3 seconds, lost and sensed again needs
    // the full detectionDelay of 0.5 seconds.
    seenTimer = 0.0f;
    detected = false;
    ShowAIDebugMessage("salut", FColor::Red);
}

void ACameraDetection::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    if (deactivated)
    {
        return;
    }
    if (targetSeen)
    {
        // With frames of 0.25 seconds the delay of 0.5 is reached on the second frame. The flag is
        // set before the choice below, so tracking begins in that same frame.
        seenTimer += DeltaSeconds;
        if (seenTimer >= detectionDelay)
        {
            detected = true;
        }
    }
    if (detected)
    {
        Track(DeltaSeconds);
    }
    else
    {
        Sweep(DeltaSeconds);
    }
    if (mesh)
    {
        mesh->SetRelativeLocationAndRotation(mesh->RelativeLocation,
                                             FRotator(basePitch, baseYaw + yawOffset, baseRoll));
    }
}

void ACameraDetection::Sweep(float DeltaSeconds)
{
    // At the default speed of 10, a frame of 0.1 seconds turns the head by 1 degree. From 44.5
    // that gives 45.5, which is cut back to 45 and reverses the direction.
    yawOffset += DeltaSeconds * speedRotation * scanDirection;
    if (yawOffset > scaningAngle)
    {
        yawOffset = scaningAngle;
        scanDirection = -1.0f;
    }
    if (yawOffset < -scaningAngle)
    {
        yawOffset = -scaningAngle;
        scanDirection = 1.0f;
    }
}

void ACameraDetection::Track(float DeltaSeconds)
{
    // The weak pointer gives null once the actor is destroyed; the head then holds its yaw while
    // detected stays set.
    const AActor* Target = target.Get();
    if (!Target)
    {
        return;
    }
    // The signed sideways distance from the base: a target 300 units ahead and 40 to the right
    // gives 40. The head's yaw plays no part in it.
    const float Side =
        FVector::DotProduct(Target->GetActorLocation() - GetActorLocation(), GetActorRightVector());
    // Without this band, a target almost straight ahead could make the head switch direction from
    // frame to frame.
    if (Side >= -2.0f && Side <= 2.0f)
    {
        return;
    }
    const float Step = DeltaSeconds * speedRotation;
    yawOffset = Side > 0.0f ? FMath::Min(yawOffset + Step, scaningAngle)
                            : FMath::Max(yawOffset - Step, -scaningAngle);
}

void ACameraDetection::DeactivateCamera()
{
    ShowAIDebugMessage("deactive", FColor::Red);
    deactivated = true;
    // targetSeen may stay set, but Tick returns before reading it.
    detected = false;
    if (aiPerception)
    {
        aiPerception->SetComponentTickEnabled(false);
        aiPerception->OnTargetPerceptionUpdated.Clear();
    }
}

void ACameraDetection::GetPerceptionLockRot(FVector& OutLocation, FRotator& OutRotation) const
{
    RaisePerceptionLockRot(*this, OutLocation, OutRotation);
}

void ACameraDetection::GetPerceptionLockRot_Implementation(FVector& OutLocation, FRotator& OutRotation) const
{
    DefaultPerceptionLockRot(*this, OutLocation, OutRotation);
}

void ACameraDetection::GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
    GetPerceptionLockRot(OutLocation, OutRotation);
}

ETeamAttitude::Type ACameraDetection::GetTeamAttitudeTowards(const AActor& Other) const
{
    const IGenericTeamAgentInterface* OtherTeamAgent = Cast<IGenericTeamAgentInterface>(&Other);
    if (!OtherTeamAgent)
    {
        // Neutral actors are still sensed, because the constructor turns on detection of neutrals.
        return ETeamAttitude::Neutral;
    }
    return OtherTeamAgent->GetGenericTeamId() == FGenericTeamId(2) ? ETeamAttitude::Friendly
                                                                   : ETeamAttitude::Hostile;
}
