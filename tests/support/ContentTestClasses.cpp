/*
 * Registers two small classes with the reflection system and two native functions that content can
 * name as event implementations. The pawn's properties cover different edit flags, and its events
 * come with an empty body or a default that content may replace. Parameters travel by name, so the
 * names registered here have to match those the functions look up.
 */
#include "tests/support/ContentTestClasses.h"

#include "engine/content/ContentFunctions.h"
#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(UContentTestPart, "/Script/ContentTests")
void UContentTestPart::RegisterReflection(TClassBuilder<UContentTestPart>& Builder)
{
    Builder.Property("RelativeLocation", &UContentTestPart::RelativeLocation, UP::EditAnywhere)
        .Property("bVisible", &UContentTestPart::bVisible, UP::EditAnywhere);
}

UContentTestPawn::UContentTestPawn()
{
    Body = CreateDefaultSubobject<UContentTestPart>(FName("Body"));
}

// Does nothing natively; a count comes only from an implementation such as ContentTestCountDeath.
void UContentTestPawn::DeathHandle(int32 /*Cause*/) {}

int32 UContentTestPawn::GetScore(int32 Base)
{
    return Base;
}

IMPLEMENT_CLASS(UContentTestPawn, "/Script/ContentTests")
void UContentTestPawn::RegisterReflection(TClassBuilder<UContentTestPawn>& Builder)
{
    // "Cause" and "Base" below are the names under which the content functions ask for their
    // arguments.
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
                               // A missing Cause adds nothing. The cast is unchecked, so this may
                               // be bound only to a UContentTestPawn.
                               static_cast<UContentTestPawn*>(Self)->Deaths += Cause ? *Cause : 0;
                           })
IMPLEMENT_CONTENT_FUNCTION(ContentTestDoubleScore,
                           [](UObject* /*Self*/, FScriptParams& Params)
                           {
                               const int32* Base = Params.Get<int32>(FName("Base"));
                               // A base of 7 gives 14 where the native default gives 7, so a test
                               // can tell which one ran; -1 marks a missing argument.
                               Params.SetReturnValue<int32>(Base ? *Base * 2 : -1);
                           })
