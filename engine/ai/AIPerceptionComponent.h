#pragma once

#include "engine/ai/AIStimulus.h"
#include "engine/core/Map.h"
#include "engine/object/Delegate.h"
#include "engine/physics/CollisionQueryParams.h"
#include "engine/world/ActorComponent.h"

class AActor;
class UAISense;
class UAISenseConfig;
class UAISenseConfig_Sight;

// The semicolon keeps the formatter from joining the declaration to what follows.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FActorPerceptionUpdatedDelegate, AActor*, Actor, FAIStimulus,
                                             Stimulus);

// What its owner perceives of the world, evaluated at the component's own tick (switching the tick off stops
// the reports).
//
// Sight looks from the eye point of the owner (of its pawn when the owner is a controller) at the stimulus
// sources of the world: every pawn and every actor with a stimuli source component, but the owner and its
// pawn. An actor is sensed when the affiliation filter passes the owner's attitude towards it (the owner's
// team agent, else that of a pawn's controller), it lies within the sight radius (the lose-sight radius while
// it is sensed), inside the cone, and a visibility trace from the eye point to its location, ignoring the
// owner, its pawn and the actor, meets nothing that blocks.
//
// OnTargetPerceptionUpdated is broadcast once for each change of what is sensed of an actor: when it comes
// into sight (the stimulus successfully sensed) and when it leaves it (not). An actor that is destroyed while
// sensed is reported lost at the next tick: it is gone by then, so that report names no actor. Reports
// follow the world's order of actors, then the losses of actors no longer among the sources.
class UAIPerceptionComponent : public UActorComponent
{
    GENERATED_BODY(UAIPerceptionComponent, UActorComponent)

public:
    UAIPerceptionComponent();

    FActorPerceptionUpdatedDelegate OnTargetPerceptionUpdated;

    // Adds the configuration, replacing one of the same sense.
    void ConfigureSense(UAISenseConfig& Config);
    UAISenseConfig* GetSenseConfig(TSubclassOf<UAISense> Sense) const;
    void SetDominantSense(TSubclassOf<UAISense> InDominantSense) { DominantSense = InDominantSense; }
    TSubclassOf<UAISense> GetDominantSense() const { return DominantSense; }

    // The actors sensed now by that sense (by any sense when none is given).
    void GetCurrentlyPerceivedActors(TSubclassOf<UAISense> SenseToUse, TArray<AActor*>& OutActors) const;
    // The same, with the actors no longer sensed that are still remembered (see UAISenseConfig::SetMaxAge).
    void GetKnownPerceivedActors(TSubclassOf<UAISense> SenseToUse, TArray<AActor*>& OutActors) const;

    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

protected:
    // An AI controller without a perception component takes this one.
    void OnRegister() override;

private:
    // A stimulus source that the sight has looked at.
    struct FSourceRecord
    {
        // Made once per source (and again when the owner's pawn changes), so that tracing allocates nothing.
        FCollisionQueryParams TraceParams;
        const AActor* TraceBody = nullptr;
        // The last stimulus; bKnown while the actor is sensed or remembered.
        FAIStimulus Stimulus;
        bool bKnown = false;
        int64 SensedTick = 0;
    };
    struct FReport
    {
        TWeakObjectPtr<AActor> Actor;
        FAIStimulus Stimulus;
    };

    // The actor that looks: the owner, or the pawn of an owner that is a controller.
    const AActor* GetBodyActor() const;
    // Whose attitude decides what is sensed.
    const AActor* GetTeamAgentActor() const;
    void SenseSight(const UAISenseConfig_Sight& Config);
    bool CanSee(const UAISenseConfig_Sight& Config, const AActor& Source, bool bWasSensed, const FVector& Eye,
                const FVector& ViewDirection) const;
    bool HasLineOfSight(FSourceRecord& Record, const AActor& Source, const AActor& Body, const FVector& Eye);
    void Sensed(FSourceRecord& Record, const AActor& Source, const FVector& Eye);
    // Losses of what was sensed and not this tick; ageing and forgetting of what is remembered.
    void UpdateUnsensed(float DeltaTime);
    void Lost(FSourceRecord& Record, const TWeakObjectPtr<AActor>& Actor);
    void BroadcastReports();
    void GetPerceivedActors(TSubclassOf<UAISense> SenseToUse, bool bKnownToo,
                            TArray<AActor*>& OutActors) const;

    TArray<UAISenseConfig*> SensesConfig;
    TSubclassOf<UAISense> DominantSense;
    TMap<TWeakObjectPtr<AActor>, FSourceRecord> Sources;
    // Kept between ticks for their memory.
    TArray<FReport> PendingReports;
    TArray<TWeakObjectPtr<AActor>> GoneSources;
    int64 TickCount = 0;
};
