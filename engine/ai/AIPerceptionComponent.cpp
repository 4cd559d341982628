/*
 * Gives its owner sight: each tick it tests the world's pawns and stimuli sources against the
 * sight config, keeps a record per source that came within range and angle, and broadcasts sight
 * gained and lost. The order within a tick matters. Sensing stamps records with TickCount, the
 * next pass takes a sensed record without that stamp as lost, and reports go out last, when
 * Sources is no longer being walked. The queries read the same records between ticks.
 */
#include "engine/ai/AIPerceptionComponent.h"

#include "engine/ai/AISense.h"
#include "engine/ai/AISenseConfig_Sight.h"
#include "engine/framework/AIController.h"
#include "engine/framework/AIPerceptionStimuliSourceComponent.h"
#include "engine/framework/Pawn.h"
#include "engine/object/Reflection.h"
#include "engine/world/ActorRange.h"
#include "engine/world/World.h"

IMPLEMENT_DELEGATE_SIGNATURE(FActorPerceptionUpdatedDelegate, "/Script/AIModule")

IMPLEMENT_CLASS(UAIPerceptionComponent, "/Script/AIModule")

void UAIPerceptionComponent::RegisterReflection(TClassBuilder<UAIPerceptionComponent>& Builder)
{
    Builder.Property("SensesConfig", &UAIPerceptionComponent::SensesConfig, UP::VisibleDefaultsOnly)
        .Property("DominantSense", &UAIPerceptionComponent::DominantSense, UP::EditDefaultsOnly)
        .Property("OnTargetPerceptionUpdated", &UAIPerceptionComponent::OnTargetPerceptionUpdated,
                  UP::BlueprintAssignable)
        .Function("GetCurrentlyPerceivedActors", &UAIPerceptionComponent::GetCurrentlyPerceivedActors,
                  {"SenseToUse", "OutActors"}, UF::BlueprintCallable)
        .Function("GetKnownPerceivedActors", &UAIPerceptionComponent::GetKnownPerceivedActors,
                  {"SenseToUse", "OutActors"}, UF::BlueprintCallable);
}

namespace
{
// Pawns count as they are; another actor needs the stimuli source component to be noticed.
bool IsStimuliSource(const AActor& Actor)
{
    return Actor.IsA<APawn>() || Actor.FindComponentByClass<UAIPerceptionStimuliSourceComponent>();
}
} // namespace

UAIPerceptionComponent::UAIPerceptionComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
}

void UAIPerceptionComponent::OnRegister()
{
    Super::OnRegister();
    // The first perception component to register becomes the controller's; a later one does not
    // displace it.
    if (AAIController* Controller = GetOwner<AAIController>();
        Controller && !Controller->GetPerceptionComponent())
    {
        Controller->SetPerceptionComponent(*this);
    }
}

void UAIPerceptionComponent::ConfigureSense(UAISenseConfig& Config)
{
    const TSubclassOf<UAISense> Sense = Config.GetSenseImplementation();
    // Configs of the same sense are removed first, null entries with them, so the new one is what
    // GetSenseConfig finds.
    SensesConfig.RemoveAll([Sense](const UAISenseConfig* Existing)
                           { return !Existing || Existing->GetSenseImplementation() == Sense; });
    SensesConfig.Add(&Config);
}

UAISenseConfig* UAIPerceptionComponent::GetSenseConfig(TSubclassOf<UAISense> Sense) const
{
    UAISenseConfig* const* Found =
        SensesConfig.FindByPredicate([Sense](const UAISenseConfig* Config)
                                     { return Config && Config->GetSenseImplementation() == Sense; });
    return Found ? *Found : nullptr;
}

// A component on a controller looks from the pawn it controls; without a pawn, or on another
// actor, it looks from its owner.
const AActor* UAIPerceptionComponent::GetBodyActor() const
{
    const AController* Controller = GetOwner<AController>();
    return Controller && Controller->GetPawn() ? Controller->GetPawn() : GetOwner();
}

// A pawn that has no team interface itself is represented by its controller, if that has one. In
// other cases the owner is used.
const AActor* UAIPerceptionComponent::GetTeamAgentActor() const
{
    const APawn* Pawn = GetOwner<APawn>();
    if (Pawn && !Cast<IGenericTeamAgentInterface>(Pawn) &&
        Cast<IGenericTeamAgentInterface>(Pawn->GetController()))
    {
        return Pawn->GetController();
    }
    return GetOwner();
}

void UAIPerceptionComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                           FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    // Advanced before sensing, so that stamps from the previous tick no longer match.
    ++TickCount;
    PendingReports.Reset();
    if (const auto* Sight = Cast<UAISenseConfig_Sight>(GetSenseConfig(UAISense_Sight::StaticClass()));
        Sight && GetOwner() && GetWorld())
    {
        SenseSight(*Sight);
    }
    // Runs even when there is no sight config: nothing is stamped then, so sources still marked as
    // sensed are reported lost.
    UpdateUnsensed(DeltaTime);
    BroadcastReports();
}

void UAIPerceptionComponent::SenseSight(const UAISenseConfig_Sight& Config)
{
    const AActor* Body = GetBodyActor();
    FVector Eye;
    FRotator ViewRotation;
    Body->GetActorEyesViewPoint(Eye, ViewRotation);
    const FVector ViewDirection = ViewRotation.Vector();
    const AActor* TeamAgent = GetTeamAgentActor();
    for (AActor* Source : TActorRange<AActor>(GetWorld()))
    {
        if (Source == GetOwner() || Source == Body || Source->IsPendingKillPending() ||
            !IsStimuliSource(*Source) ||
            !Config.DetectionByAffiliation.ShouldSense(FGenericTeamId::GetAttitude(TeamAgent, Source)))
        {
            continue;
        }
        FSourceRecord* Record = Sources.Find(Source);
        const bool bWasSensed = Record && Record->bKnown && Record->Stimulus.bSuccessfullySensed;
        // The line trace comes last, only for sources that pass the range and angle tests. A
        // source skipped here keeps its old stamp, which is how its loss is noticed later.
        if (!CanSee(Config, *Source, bWasSensed, Eye, ViewDirection))
        {
            continue;
        }
        // The record is needed before the trace because it holds the trace's parameters, so a
        // source behind a wall gets one too.
        Record = Record ? Record : &Sources.Add(Source, FSourceRecord());
        if (HasLineOfSight(*Record, *Source, *Body, Eye))
        {
            Sensed(*Record, *Source, Eye);
        }
    }
}

bool UAIPerceptionComponent::CanSee(const UAISenseConfig_Sight& Config, const AActor& Source, bool bWasSensed,
                                    const FVector& Eye, const FVector& ViewDirection) const
{
    const FVector ToSource = Source.GetActorLocation() - Eye;
    // A source already in sight is held to the other radius. With SightRadius 1000 and
    // LoseSightRadius 1200, one at 1100 stays seen but would not be newly noticed.
    const float Radius = bWasSensed ? Config.LoseSightRadius : Config.SightRadius;
    if (ToSource.SizeSquared() > FMath::Square(Radius))
    {
        return false;
    }
    const float HalfAngle = FMath::Clamp(Config.PeripheralVisionAngleDegrees, 0.0f, 180.0f);
    // The view direction has length 1, so the dot product is the distance times the cosine of the
    // angle, and no division by a zero distance is needed. With a half angle of 60 degrees, a
    // source 200 away must lie at least 100 along the view direction.
    return FVector::DotProduct(ViewDirection, ToSource) >=
           FMath::Cos(FMath::DegreesToRadians(HalfAngle)) * ToSource.Size();
}

bool UAIPerceptionComponent::HasLineOfSight(FSourceRecord& Record, const AActor& Source, const AActor& Body,
                                            const FVector& Eye)
{
    // The parameters are kept between ticks and rebuilt when the body changes, as when the
    // controller takes another pawn. Body and source are both ignored, so a hit means that
    // something stands between them.
    if (Record.TraceBody != &Body)
    {
        Record.TraceParams = FCollisionQueryParams(FName("AIPerceptionSight"), false, GetOwner());
        Record.TraceParams.AddIgnoredActor(&Body);
        Record.TraceParams.AddIgnoredActor(&Source);
        Record.TraceBody = &Body;
    }
    FHitResult Hit;
    return !GetWorld()->LineTraceSingleByChannel(Hit, Eye, Source.GetActorLocation(), ECC_Visibility,
                                                 Record.TraceParams);
}

void UAIPerceptionComponent::Sensed(FSourceRecord& Record, const AActor& Source, const FVector& Eye)
{
    // Worked out before the fields below are overwritten. Only a change is reported; a source that
    // stays in view just has its stimulus refreshed.
    const bool bGained = !Record.bKnown || !Record.Stimulus.bSuccessfullySensed;
    Record.Stimulus.Age = 0.0f;
    Record.Stimulus.Strength = 1.0f;
    Record.Stimulus.StimulusLocation = Source.GetActorLocation();
    Record.Stimulus.ReceiverLocation = Eye;
    Record.Stimulus.Type = UAISense_Sight::StaticClass();
    Record.Stimulus.bSuccessfullySensed = true;
    Record.bKnown = true;
    Record.SensedTick = TickCount;
    if (bGained)
    {
        PendingReports.Add({&Source, Record.Stimulus});
    }
}

void UAIPerceptionComponent::UpdateUnsensed(float DeltaTime)
{
    GoneSources.Reset();
    for (auto& [Actor, Record] : Sources)
    {
        const bool bSensed = Record.bKnown && Record.Stimulus.bSuccessfullySensed;
        // Loss and ageing are separate branches, so a lost source starts to age on the tick after
        // its loss.
        if (bSensed && Record.SensedTick != TickCount)
        {
            Lost(Record, Actor);
        }
        else if (Record.bKnown && !bSensed)
        {
            Record.Stimulus.Age += DeltaTime;
            const UAISenseConfig* Config = GetSenseConfig(Record.Stimulus.Type);
            const float MaxAge = Config ? Config->GetMaxAge() : 0.0f;
            // A maximum age of 0 or less, or a missing config, means the source is not forgotten.
            // With a maximum of 5, an age of 4.9 plus a tick of 0.2 gives 5.1, and the source is
            // dropped from the known ones without a report.
            Record.bKnown = MaxAge <= 0.0f || Record.Stimulus.Age < MaxAge;
        }
        if (!Actor.IsValid())
        {
            // Collected here and removed after the loop, as removing entries would disturb the
            // walk over Sources.
            GoneSources.Add(Actor);
        }
    }
    for (const TWeakObjectPtr<AActor>& Gone : GoneSources)
    {
        Sources.Remove(Gone);
    }
}

void UAIPerceptionComponent::Lost(FSourceRecord& Record, const TWeakObjectPtr<AActor>& Actor)
{
    // The locations stay those of the last sighting, so listeners learn where the source was last
    // seen.
    Record.Stimulus.bSuccessfullySensed = false;
    PendingReports.Add({Actor, Record.Stimulus});
}

void UAIPerceptionComponent::BroadcastReports()
{
    for (const FReport& Report : PendingReports)
    {
        // Checked before each report because a listener may destroy this component; the remaining
        // reports are then dropped.
        if (IsPendingKill())
        {
            return;
        }
        // The actor is null when the lost source has itself been destroyed, so listeners must
        // allow for that.
        OnTargetPerceptionUpdated.Broadcast(Report.Actor.Get(), Report.Stimulus);
    }
}

void UAIPerceptionComponent::GetCurrentlyPerceivedActors(TSubclassOf<UAISense> SenseToUse,
                                                         TArray<AActor*>& OutActors) const
{
    GetPerceivedActors(SenseToUse, false, OutActors);
}

void UAIPerceptionComponent::GetKnownPerceivedActors(TSubclassOf<UAISense> SenseToUse,
                                                     TArray<AActor*>& OutActors) const
{
    GetPerceivedActors(SenseToUse, true, OutActors);
}

// Known actors include those out of sight whose stimulus has not yet expired. A null SenseToUse
// accepts every sense, and whatever OutActors held before is discarded.
void UAIPerceptionComponent::GetPerceivedActors(TSubclassOf<UAISense> SenseToUse, bool bKnownToo,
                                                TArray<AActor*>& OutActors) const
{
    OutActors.Reset();
    for (const auto& [Actor, Record] : Sources)
    {
        const bool bWanted = Record.bKnown && (bKnownToo || Record.Stimulus.bSuccessfullySensed) &&
                             (!SenseToUse || Record.Stimulus.Type == SenseToUse);
        if (bWanted && Actor.IsValid())
        {
            OutActors.Add(Actor.Get());
        }
    }
}
