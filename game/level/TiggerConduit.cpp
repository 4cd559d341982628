/*
 * Turns the end of an overlap into an enter or exit notice for the character that left. BeginPlay
 * binds the handler, which compares the two actors' positions, logs the side and then notifies the
 * character.
 */
#include "game/level/TiggerConduit.h"

#include "engine/log/EventLog.h"
#include "engine/object/Reflection.h"
#include "engine/world/BoxComponent.h"
#include "game/BQ_00.h"
#include "game/framework/BQ_00Character.h"

IMPLEMENT_CLASS(ATiggerConduit, BQ_00_PACKAGE)

void ATiggerConduit::RegisterReflection(TClassBuilder<ATiggerConduit>& Builder)
{
    Builder.Property("BoxTrigger1", &ATiggerConduit::BoxTrigger1, UP::EditDefaultsOnly)
        .Function("ActorEndOverlap", &ATiggerConduit::ActorEndOverlap, {"_OverlappedActor", "_OtherActor"},
                  FUNC_Final);
}

ATiggerConduit::ATiggerConduit()
{
    PrimaryActorTick.bCanEverTick = true;
    // Named as no root: the engine makes the box, the first scene component attached to nothing, the root,
    // so the trigger's location is the box's world position.
    BoxTrigger1 = CreateDefaultSubobject<UBoxComponent>(FName("BoxComponent"));
}

void ATiggerConduit::BeginPlay()
{
    Super::BeginPlay();
    OnActorEndOverlap.AddDynamic(this, &ATiggerConduit::ActorEndOverlap);
}

void ATiggerConduit::ActorEndOverlap(AActor* _OverlappedActor, AActor* _OtherActor)
{
    ABQ_00Character* Character = Cast<ABQ_00Character>(_OtherActor);
    // The cast also fails on null, so one test covers a missing actor and one of another class.
    if (!Character || !_OverlappedActor)
    {
        return;
    }
    const FVector Offset = Character->GetActorLocation() - _OverlappedActor->GetActorLocation();
    // World X alone decides; Y, Z and the box's rotation play no part. With the box at X 100, a
    // character at 120 enters, while one at 80 or exactly 100 exits.
    const bool bEntered = Offset.X > 0.0f;
    FEventLog::Get().Record(FName("ConduitSide"), bEntered ? "enter" : "exit",
                            {{"Actor", _OverlappedActor->GetName()}, {"Character", Character->GetName()}});
    Character->NotifyConduitSide(bEntered);
}
