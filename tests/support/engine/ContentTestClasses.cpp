/*
 * Defines reflected classes and native event bodies for content to build on, with results that a
 * test can read back. The pawn offers one event without native behaviour, one with a default
 * answer and a plain function; the registered content functions stand in for event graphs and
 * leave their effect in Deaths or in the return value. The door writes a line to a log shared by
 * all doors at two steps of its start, so both the order of the steps and the values loaded by
 * then can be checked.
 */
#include "tests/support/engine/ContentTestClasses.h"

#include "engine/content/ContentFunctions.h"
#include "engine/object/Reflection.h"
#include "engine/world/SceneComponent.h"

IMPLEMENT_CLASS(UContentTestPart, "/Script/ContentTests")
void UContentTestPart::RegisterReflection(TClassBuilder<UContentTestPart>& Builder)
{
    Builder.Property("RelativeLocation", &UContentTestPart::RelativeLocation, UP::EditAnywhere)
        .Property("bVisible", &UContentTestPart::bVisible, UP::EditAnywhere);
}

UContentTestPawn::UContentTestPawn()
{
    // Made in the constructor, so each pawn has a part of its own.
    Body = CreateDefaultSubobject<UContentTestPart>(FName("Body"));
}

// Does nothing natively, so a change in Deaths after the event comes from a content
// implementation.
void UContentTestPawn::DeathHandle(int32 /*Cause*/) {}

int32 UContentTestPawn::GetScore(int32 Base)
{
    return Base;
}

IMPLEMENT_CLASS(UContentTestPawn, "/Script/ContentTests")
void UContentTestPawn::RegisterReflection(TClassBuilder<UContentTestPawn>& Builder)
{
    // The edit flags differ on purpose of coverage: Title is editable on class defaults only,
    // PatrolSpeed on instances only, and Body is shown but not replaceable.
    Builder.Property("Body", &UContentTestPawn::Body, UP::VisibleAnywhere)
        .Property("HP", &UContentTestPawn::HP, UP::EditAnywhere)
        .Property("Title", &UContentTestPawn::Title, UP::EditDefaultsOnly)
        .Property("PatrolSpeed", &UContentTestPawn::PatrolSpeed, UP::EditInstanceOnly)
        .Property("Skin", &UContentTestPawn::Skin, UP::EditAnywhere)
        .Property("SpawnClass", &UContentTestPawn::SpawnClass, UP::EditAnywhere)
        .Property("Deaths", &UContentTestPawn::Deaths, UP::BlueprintReadWrite)
        .ImplementableEvent("DeathHandle", &UContentTestPawn::DeathHandle, {"Cause"})
        .NativeEvent("GetScore", &UContentTestPawn::GetScore, {"Base"})
        .Function("GetHP", &UContentTestPawn::GetHP, {}, UF::BlueprintPure);
}

// The fixtures' event implementations.
IMPLEMENT_CONTENT_FUNCTION(ContentTestCountDeath,
                           [](UObject* Self, FScriptParams& Params)
                           {
                               const int32* Cause = Params.Get<int32>(FName("Cause"));
                               // The cast is unchecked, so this function must be bound only to a
                               // UContentTestPawn. A missing Cause adds 0, leaving Deaths as it
                               // was.
                               static_cast<UContentTestPawn*>(Self)->Deaths += Cause ? *Cause : 0;
                           })
IMPLEMENT_CONTENT_FUNCTION(ContentTestDoubleScore,
                           [](UObject* /*Self*/, FScriptParams& Params)
                           {
                               const int32* Base = Params.Get<int32>(FName("Base"));
                               // A Base of 21 returns 42, where the native GetScore would return
                               // 21. The -1 marks a missing parameter and can't be mistaken for a
                               // doubled whole number, which is even.
                               Params.SetReturnValue<int32>(Base ? *Base * 2 : -1);
                           })
// A custom event bound to end-overlap delegates: the pawn counts the body indices it is told.
IMPLEMENT_CONTENT_FUNCTION(ContentTestCountBodyIndex,
                           [](UObject* Self, FScriptParams& Params)
                           {
                               const int32* Index = Params.Get<int32>(FName("OtherBodyIndex"));
                               // Adds the index itself and not 1 per call: indices 2 and 3 raise
                               // Deaths by 5, and index 0 leaves no trace.
                               static_cast<UContentTestPawn*>(Self)->Deaths += Index ? *Index : 0;
                           })

AContentTestDoor::AContentTestDoor()
{
    // The root has to exist before Frame can be attached to it.
    RootComponent = CreateDefaultSubobject<USceneComponent>(FName("Root"));
    Frame = CreateDefaultSubobject<USceneComponent>(FName("Frame"));
    Frame->SetupAttachment(RootComponent);
}

TArray<FString>& AContentTestDoor::GetStartLog()
{
    // One log for the whole process, made on first use. It outlives worlds and doors, so a test
    // that wants only its own lines must empty it through the returned reference.
    static TArray<FString> Log;
    return Log;
}

void AContentTestDoor::PreInitializeComponents()
{
    Super::PreInitializeComponents();
    // HP and Target are read at this moment, so the line shows whether the placed values had
    // arrived before this step. A null Target is written as "None".
    GetStartLog().Add(FString::Printf("PreInitializeComponents %s HP=%d Target=%s", *GetName(), HP,
                                      Target ? *Target->GetName() : "None"));
}

void AContentTestDoor::BeginPlay()
{
    Super::BeginPlay();
    GetStartLog().Add("BeginPlay " + GetName());
}

IMPLEMENT_CLASS(AContentTestDoor, "/Script/ContentTests")
void AContentTestDoor::RegisterReflection(TClassBuilder<AContentTestDoor>& Builder)
{
    Builder.Property("Frame", &AContentTestDoor::Frame, UP::VisibleAnywhere)
        .Property("HP", &AContentTestDoor::HP, UP::EditAnywhere)
        .Property("OpenTime", &AContentTestDoor::OpenTime, UP::EditDefaultsOnly)
        .Property("Target", &AContentTestDoor::Target, UP::EditAnywhere)
        .Property("Links", &AContentTestDoor::Links, UP::EditAnywhere);
}

IMPLEMENT_CLASS(AContentTestGameMode, "/Script/ContentTests")
void AContentTestGameMode::RegisterReflection(TClassBuilder<AContentTestGameMode>& /*Builder*/) {}
