#pragma once

// Actors for the perception tests and benchmark: pawns of a team, props, stimulus sources, watchers that
// record what their sight reports, and a scene of many of them.

#include "engine/ai/AIPerceptionComponent.h"
#include "engine/ai/AISenseConfig_Sight.h"
#include "engine/framework/AIController.h"
#include "engine/framework/Pawn.h"
#include "engine/world/World.h"

#include <ostream>
#include <vector>

// A pawn of the team it is given (none by default), with its eyes at its location.
class APerceptionTestPawn : public APawn, public IGenericTeamAgentInterface
{
    GENERATED_BODY(APerceptionTestPawn, APawn)

public:
    APerceptionTestPawn();

    FGenericTeamId Team = FGenericTeamId::NoTeam;

    FGenericTeamId GetGenericTeamId() const override { return Team; }
};

// A pawn whose body is a box of 50 a side that blocks everything.
class APerceptionTestBulkyPawn : public APerceptionTestPawn
{
    GENERATED_BODY(APerceptionTestBulkyPawn, APerceptionTestPawn)

public:
    APerceptionTestBulkyPawn();
};

// A pawn that belongs to no team: it lacks the team-agent interface.
class APerceptionTestPlainPawn : public APawn
{
    GENERATED_BODY(APerceptionTestPlainPawn, APawn)

public:
    APerceptionTestPlainPawn();
};

// An actor that is no stimulus source.
class APerceptionTestProp : public AActor
{
    GENERATED_BODY(APerceptionTestProp, AActor)

public:
    APerceptionTestProp();
};

// An actor made perceivable by a stimuli source component.
class APerceptionTestSource : public APerceptionTestProp
{
    GENERATED_BODY(APerceptionTestSource, APerceptionTestProp)

public:
    APerceptionTestSource();
};

// One report of OnTargetPerceptionUpdated.
struct FPerceptionTestReport
{
    AActor* Actor;
    bool bSensed;

    bool operator==(const FPerceptionTestReport& Other) const = default;
};
void PrintTo(const FPerceptionTestReport& Report, std::ostream* Stream);

// Records the reports of the perception it is bound to.
class UPerceptionTestRecorder : public UObject
{
    GENERATED_BODY(UPerceptionTestRecorder, UObject)

public:
    std::vector<FPerceptionTestReport> Reports;
    FAIStimulus LastStimulus;

    void HandlePerception(AActor* Actor, FAIStimulus Stimulus);
    void Listen(UAIPerceptionComponent& Perception);
};

// A pawn that looks along its forward direction from its location, with its sight configured ("Sight") and
// its reports recorded.
class APerceptionTestWatcher : public APerceptionTestPawn
{
    GENERATED_BODY(APerceptionTestWatcher, APerceptionTestPawn)

public:
    APerceptionTestWatcher();

    UAIPerceptionComponent* Perception = nullptr;
    UAISenseConfig_Sight* Sight = nullptr;
    UPerceptionTestRecorder* Recorder = nullptr;
};

// Judges others as a security camera does: a team agent of team 2 is friendly, of any other team hostile;
// an actor that is no team agent is neutral.
class APerceptionTestCameraWatcher : public APerceptionTestWatcher
{
    GENERATED_BODY(APerceptionTestCameraWatcher, APerceptionTestWatcher)

public:
    ETeamAttitude::Type GetTeamAttitudeTowards(const AActor& Other) const override;
};

// An AI controller that perceives through its pawn, with its sight configured and its reports recorded.
class APerceptionTestController : public AAIController
{
    GENERATED_BODY(APerceptionTestController, AAIController)

public:
    APerceptionTestController();

    UAIPerceptionComponent* Perception = nullptr;
    UAISenseConfig_Sight* Sight = nullptr;
    UPerceptionTestRecorder* Recorder = nullptr;
};

// Watchers in a ring looking at the centre, sources scattered inside and around it (a third of them behind
// walls that block visibility, a few beyond sight); the world has begun play.
struct FPerceptionBenchScene
{
    TArray<APerceptionTestWatcher*> Watchers;
    TArray<APerceptionTestPawn*> Sources;
};
FPerceptionBenchScene BuildPerceptionBenchScene(UWorld& World, int32 WatcherCount, int32 SourceCount);
