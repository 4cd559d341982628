/*
 * Builds the pawns, the controller and the fixture that the framework tests share. The fixture
 * gives every test a new world and an empty event log, and afterwards destroys the world and
 * collects what is left of it.
 */
#include "tests/engine/framework/FrameworkTestActors.h"

#include "engine/log/EventLog.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(AFrameworkTestPawn, "/Script/EngineTests")
void AFrameworkTestPawn::RegisterReflection(TClassBuilder<AFrameworkTestPawn>& /*Builder*/) {}

AFrameworkTestPawn::AFrameworkTestPawn()
{
    // The root comes first, because the camera is attached to it and the movement component moves
    // it.
    Root = CreateDefaultSubobject<USceneComponent>(FName("Root"));
    RootComponent = Root;
    Camera = CreateDefaultSubobject<UCameraComponent>(FName("Camera"));
    Camera->SetupAttachment(Root);
    Camera->bUsePawnControlRotation = true;
    Movement = CreateDefaultSubobject<UCharacterMovementComponent>(FName("Movement"));
    Movement->SetUpdatedComponent(Root);
}

IMPLEMENT_CLASS(ATeamTestPawn, "/Script/EngineTests")
void ATeamTestPawn::RegisterReflection(TClassBuilder<ATeamTestPawn>& Builder)
{
    // Tells the reflection about the interface that the class also has as a C++ base;
    // AWatcherTestPawn looks for it with Cast.
    Builder.Implements<IGenericTeamAgentInterface>();
}

IMPLEMENT_CLASS(AWatcherTestPawn, "/Script/EngineTests")
void AWatcherTestPawn::RegisterReflection(TClassBuilder<AWatcherTestPawn>& /*Builder*/) {}

ETeamAttitude::Type AWatcherTestPawn::GetTeamAttitudeTowards(const AActor& Other) const
{
    // Only an actor that is no team agent is neutral. An agent left at NoTeam still goes on to the
    // comparison of numbers.
    const IGenericTeamAgentInterface* OtherTeamAgent = Cast<IGenericTeamAgentInterface>(&Other);
    if (!OtherTeamAgent)
    {
        return ETeamAttitude::Neutral;
    }
    return OtherTeamAgent->GetGenericTeamId() == 2 ? ETeamAttitude::Friendly : ETeamAttitude::Hostile;
}

IMPLEMENT_CLASS(ARecordingPlayerController, "/Script/EngineTests")
void ARecordingPlayerController::RegisterReflection(TClassBuilder<ARecordingPlayerController>& /*Builder*/) {}

void ARecordingPlayerController::OnPossess(APawn* InPawn)
{
    Super::OnPossess(InPawn);
    // Keeps the order and adds a pawn again if it is possessed again.
    Possessed.Add(InPawn);
}

void FFrameworkTest::SetUp()
{
    ProcessRegisteredReflection();
    // The log is shared by the whole process, so events of earlier tests would otherwise be
    // counted.
    FEventLog::Get().Clear();
    World = UWorld::CreateWorld(FName("FrameworkTestWorld"));
}

void FFrameworkTest::TearDown()
{
    // The world may already be gone if the test destroyed it. Collecting comes last, when the
    // world no longer holds on to its objects.
    if (IsValid(World))
    {
        World->DestroyWorld();
    }
    CollectGarbage();
}
