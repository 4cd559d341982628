/*
 * Records each damage amount with the count of sounds played so far, and spawns the target that
 * does so.
 */
#include "tests/support/game/DamageTestTarget.h"

#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(ADamageTestTarget, "/Script/TestSupport")
void ADamageTestTarget::RegisterReflection(TClassBuilder<ADamageTestTarget>& Builder)
{
    Builder.Implements<IDamagable>();
}

void ADamageTestTarget::ReceiveDamage(int32 Damage)
{
    Received.Add({Damage, GetWorld()->GetAudioDevice().GetPlayedSounds().Num()});
}

TArray<int32> ADamageTestTarget::GetReceivedAmounts() const
{
    TArray<int32> Amounts;
    for (const FReceived& Entry : Received)
    {
        Amounts.Add(Entry.Damage);
    }
    return Amounts;
}

ADamageTestTarget* SpawnDamageTestTarget(UWorld& World, const FVector& Location, const FVector& HalfExtent)
{
    // The box is centred on its location, so it is raised by half its height: with a half extent
    // of 50, a base at Z = 0 needs a centre at Z = 50.
    const FTransform Transform(Location + FVector(0.0f, 0.0f, HalfExtent.Z));
    FActorSpawnParameters Parameters;
    // Deferred, so that the extent is set before FinishSpawning completes the actor.
    Parameters.bDeferConstruction = true;
    auto* Target =
        World.SpawnActor<ADamageTestTarget>(ADamageTestTarget::StaticClass(), Transform, Parameters);
    Target->Box->InitBoxExtent(HalfExtent);
    Target->FinishSpawning(Transform);
    return Target;
}
