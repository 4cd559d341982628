/*
 * Supplies pawns, props and sources to be perceived, watchers that perceive them, and a recorder
 * that keeps what the watchers were told. MakePerception gives each kind of watcher the same sight
 * setup and connects its recorder, so an update travels from the perception component's delegate
 * to HandlePerception and into Reports. Actors to be sensed differ in whether they have a team
 * interface, a blocking body or a stimuli source. The bench scene sets a ring of watchers round a
 * spiral of pawns, with boxes in some of the sight lines.
 */
#include "tests/support/engine/PerceptionTestScene.h"

#include "engine/core/MathUtility.h"
#include "engine/framework/AIPerceptionStimuliSourceComponent.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/Reflection.h"
#include "tests/support/engine/CollisionTestScene.h"

IMPLEMENT_CLASS(APerceptionTestPawn, "/Script/TestSupport")
void APerceptionTestPawn::RegisterReflection(TClassBuilder<APerceptionTestPawn>& Builder)
{
    // Declares the team interface to reflection; APerceptionTestCameraWatcher casts to it when it
    // judges another actor.
    Builder.Implements<IGenericTeamAgentInterface>();
}

APerceptionTestPawn::APerceptionTestPawn()
{
    RootComponent = CreateDefaultSubobject<USceneComponent>(FName("Root"));
    // Puts the eyes at the actor's own location, so a test can work out sight lines from spawn
    // positions alone.
    BaseEyeHeight = 0.0f;
}

IMPLEMENT_CLASS(APerceptionTestBulkyPawn, "/Script/TestSupport")
void APerceptionTestBulkyPawn::RegisterReflection(TClassBuilder<APerceptionTestBulkyPawn>& /*Builder*/) {}

APerceptionTestBulkyPawn::APerceptionTestBulkyPawn()
{
    // A blocking box of 50 a side round the pawn's centre, so a trace towards that centre meets
    // the pawn's own body first. No root is made here: the attachment relies on the base
    // constructor having set RootComponent.
    UBoxComponent* Body = CreateDefaultSubobject<UBoxComponent>(FName("Body"));
    Body->InitBoxExtent(FVector(25.0f, 25.0f, 25.0f));
    Body->SetCollisionProfileName(FName("BlockAll"));
    Body->SetupAttachment(RootComponent);
}

IMPLEMENT_CLASS(APerceptionTestPlainPawn, "/Script/TestSupport")
void APerceptionTestPlainPawn::RegisterReflection(TClassBuilder<APerceptionTestPlainPawn>& /*Builder*/) {}

APerceptionTestPlainPawn::APerceptionTestPlainPawn()
{
    // Unlike APerceptionTestPawn, this one keeps the default eye height and registers no team
    // interface.
    RootComponent = CreateDefaultSubobject<USceneComponent>(FName("Root"));
}

IMPLEMENT_CLASS(APerceptionTestProp, "/Script/TestSupport")
void APerceptionTestProp::RegisterReflection(TClassBuilder<APerceptionTestProp>& /*Builder*/) {}

APerceptionTestProp::APerceptionTestProp()
{
    RootComponent = CreateDefaultSubobject<USceneComponent>(FName("Root"));
}

IMPLEMENT_CLASS(APerceptionTestSource, "/Script/TestSupport")
void APerceptionTestSource::RegisterReflection(TClassBuilder<APerceptionTestSource>& /*Builder*/) {}

APerceptionTestSource::APerceptionTestSource()
{
    // The pointer isn't kept, as the component belongs to the actor as its subobject.
    CreateDefaultSubobject<UAIPerceptionStimuliSourceComponent>(FName("StimuliSource"));
}

// GoogleTest finds this function by its name and argument type and uses it to show reports in
// failure messages. A report without an actor prints "none".
void PrintTo(const FPerceptionTestReport& Report, std::ostream* Stream)
{
    *Stream << (Report.bSensed ? "gained " : "lost ")
            << (Report.Actor ? Report.Actor->GetName() : FString("none"));
}

IMPLEMENT_CLASS(UPerceptionTestRecorder, "/Script/TestSupport")
void UPerceptionTestRecorder::RegisterReflection(TClassBuilder<UPerceptionTestRecorder>& Builder)
{
    // A dynamic delegate binds to a reflected function, so Listen depends on this registration.
    Builder.Function("HandlePerception", &UPerceptionTestRecorder::HandlePerception, {"Actor", "Stimulus"});
}

void UPerceptionTestRecorder::HandlePerception(AActor* Actor, FAIStimulus Stimulus)
{
    // Reports grows with each update in order of arrival, gains and losses alike, while
    // LastStimulus holds only the newest stimulus in full.
    Reports.push_back({Actor, Stimulus.WasSuccessfullySensed()});
    LastStimulus = Stimulus;
}

void UPerceptionTestRecorder::Listen(UAIPerceptionComponent& Perception)
{
    Perception.OnTargetPerceptionUpdated.AddDynamic(this, &UPerceptionTestRecorder::HandlePerception);
}

namespace
{
// The perception, its sight and a recorder listening to it, made in the owner's constructor.
template <class TOwner> void MakePerception(TOwner& Owner)
{
    Owner.Perception = Owner.template CreateDefaultSubobject<UAIPerceptionComponent>(FName("Perception"));
    Owner.Sight = Owner.template CreateDefaultSubobject<UAISenseConfig_Sight>(FName("Sight"));
    // Enemies, neutrals and friendlies are all detected, so affiliation filters nobody out unless
    // a test changes these flags.
    Owner.Sight->DetectionByAffiliation = {true, true, true};
    // Comes after the flags are set, so that the sense is configured with them.
    Owner.Perception->ConfigureSense(*Owner.Sight);
    Owner.Perception->SetDominantSense(Owner.Sight->GetSenseImplementation());
    Owner.Recorder = Owner.template CreateDefaultSubobject<UPerceptionTestRecorder>(FName("Recorder"));
    // Connected during construction, so the recorder is listening before any update can be sent.
    Owner.Recorder->Listen(*Owner.Perception);
}
} // namespace

IMPLEMENT_CLASS(APerceptionTestWatcher, "/Script/TestSupport")
void APerceptionTestWatcher::RegisterReflection(TClassBuilder<APerceptionTestWatcher>& /*Builder*/) {}

APerceptionTestWatcher::APerceptionTestWatcher()
{
    MakePerception(*this);
}

IMPLEMENT_CLASS(APerceptionTestCameraWatcher, "/Script/TestSupport")
void APerceptionTestCameraWatcher::RegisterReflection(
    TClassBuilder<APerceptionTestCameraWatcher>& /*Builder*/)
{
}

ETeamAttitude::Type APerceptionTestCameraWatcher::GetTeamAttitudeTowards(const AActor& Other) const
{
    const IGenericTeamAgentInterface* OtherTeamAgent = Cast<IGenericTeamAgentInterface>(&Other);
    if (!OtherTeamAgent)
    {
        // Actors without a team interface have no team to judge by.
        return ETeamAttitude::Neutral;
    }
    // Team 2 alone is friendly; any other id, even one that means no team, counts as hostile.
    return OtherTeamAgent->GetGenericTeamId() == 2 ? ETeamAttitude::Friendly : ETeamAttitude::Hostile;
}

IMPLEMENT_CLASS(APerceptionTestController, "/Script/TestSupport")
void APerceptionTestController::RegisterReflection(TClassBuilder<APerceptionTestController>& /*Builder*/) {}

APerceptionTestController::APerceptionTestController()
{
    // The same setup as the watchers, but owned by a controller.
    MakePerception(*this);
}

FPerceptionBenchScene BuildPerceptionBenchScene(UWorld& World, int32 WatcherCount, int32 SourceCount)
{
    constexpr float RingRadius = 2000.0f;
    FPerceptionBenchScene Scene;
    for (int32 Index = 0; Index < WatcherCount; ++Index)
    {
        // Watchers are spread evenly round the ring: four of them stand at 0, 90, 180 and 270
        // degrees. Adding 180 to the yaw at the spawn turns each one to face the centre.
        const float Yaw = 360.0f * float(Index) / float(WatcherCount);
        const FVector Location =
            FRotator(0.0f, Yaw, 0.0f).Vector() * RingRadius + FVector(0.0f, 0.0f, 100.0f);
        Scene.Watchers.Add(World.SpawnActor<APerceptionTestWatcher>(
            APerceptionTestWatcher::StaticClass(), Location, FRotator(0.0f, Yaw + 180.0f, 0.0f)));
    }
    for (int32 Index = 0; Index < SourceCount; ++Index)
    {
        // A spiral out to beyond the lose-sight radius of the far watchers.
        const float Distance = 4000.0f * float(Index + 1) / float(SourceCount);
        // Each source is turned 137.5 degrees from the one before, which keeps the spiral from
        // forming spokes. With four sources the distances are 1000, 2000, 3000 and 4000; counting
        // from Index + 1 keeps the first off the centre.
        const FVector Location =
            FRotator(0.0f, 137.5f * float(Index), 0.0f).Vector() * Distance + FVector(0.0f, 0.0f, 100.0f);
        Scene.Sources.Add(
            World.SpawnActor<APerceptionTestPawn>(APerceptionTestPawn::StaticClass(), Location, FRotator()));
        if (Index % 3 == 0)
        {
            // Every third source, starting with the first, gets a post a tenth of its distance
            // nearer the centre, which hides it from watchers looking across the centre. Scaling
            // lowers Z from 100 to 90 and the added 10 restores it, so the post spans Z -100 to
            // 300.
            SpawnCollisionTestBox(World, Location * 0.9f + FVector(0.0f, 0.0f, 10.0f),
                                  FVector(20.0f, 20.0f, 200.0f));
        }
    }
    return Scene;
}
