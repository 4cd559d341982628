/*
 * Builds the scene for the capsule tests and reads back what a capsule did. Capsules are spawned
 * in two steps, so a test can change their values before they begin play. Their states come from
 * the event log, matched by actor name, and their sounds from the audio device's list of played
 * sounds, so the helpers see the whole course of a test and not just its last frame.
 */
#include "tests/game/level/CapsuleTestScene.h"

#include "engine/assets/MaterialInstanceDynamic.h"
#include "engine/assets/SoundBase.h"
#include "engine/audio/AudioComponent.h"
#include "engine/framework/CameraShake.h"
#include "engine/log/EventLog.h"
#include "engine/world/MeshComponent.h"
#include "game/framework/BQ_00PlayerController.h"
#include "game/level/Beacon.h"

void FCapsuleTest::SetUp()
{
    FPlayingWorldTest::SetUp();
    Player = Spawn<ABQ_00PlayerController>();
    Player->mapShakes.Add(FName("ShipCapsuleEjectionShake"),
                          LoadClass("/Game/CameraShakes/CS_Short.CS_Short_C", UCameraShake::StaticClass()));
}

AEjectionCapsule* FCapsuleTest::SpawnCapsule(const std::function<void(AEjectionCapsule&)>& BeforeBeginPlay)
{
    UClass* Class = LoadClass("/Game/Capsule/BP_TestCapsule", AEjectionCapsule::StaticClass());
    auto* Capsule = World->SpawnActorDeferred<AEjectionCapsule>(Class, FTransform::Identity);
    if (Capsule)
    {
        // Calling an empty function object throws, and the default argument is an empty one.
        if (BeforeBeginPlay)
        {
            BeforeBeginPlay(*Capsule);
        }
        Capsule->FinishSpawning(FTransform::Identity);
    }
    return Capsule;
}

AEjectionCapsule*
FCapsuleTest::SpawnPlayerCapsule(const std::function<void(AEjectionCapsule&)>& BeforeBeginPlay)
{
    return SpawnCapsule(
        [&BeforeBeginPlay](AEjectionCapsule& Capsule)
        {
            // Set before the caller's function runs, so that function sees a player capsule and
            // can still change it.
            Capsule.isPlayerCapsule = true;
            if (BeforeBeginPlay)
            {
                BeforeBeginPlay(Capsule);
            }
        });
}

TArray<int32> FCapsuleTest::StatesEntered(const AEjectionCapsule& Capsule) const
{
    TArray<int32> States;
    for (const FLogEvent& Event : FEventLog::Get().GetEventsOfKind(FName("CapsuleState")))
    {
        const FString* Actor = Event.FindField("Actor");
        if (Actor && *Actor == Capsule.GetName())
        {
            States.Add(std::stoi(Event.Text.ToStd()));
        }
    }
    return States;
}

int32 FCapsuleTest::State(const AEjectionCapsule& Capsule) const
{
    const TArray<int32> States = StatesEntered(Capsule);
    // 0 can mean that nothing was entered or that state 0 was entered last; StatesEntered tells
    // them apart.
    return States.IsEmpty() ? 0 : States.Last();
}

float FCapsuleTest::Scalar(const UMeshComponent* Mesh, int32 Slot, const char* Parameter)
{
    // Returned when the material or the parameter is missing. The failure is recorded, but the
    // test goes on.
    float Value = -1.0f;
    const UMaterialInterface* Material = Mesh ? Mesh->GetMaterial(Slot) : nullptr;
    EXPECT_NE(Material, nullptr) << "slot " << Slot;
    if (Material)
    {
        EXPECT_TRUE(Material->GetScalarParameterValue(FName(Parameter), Value)) << Parameter;
    }
    return Value;
}

bool FCapsuleTest::IsDynamicInstance(const UMeshComponent* Mesh, int32 Slot)
{
    return Mesh && Cast<UMaterialInstanceDynamic>(Mesh->GetMaterial(Slot));
}

TArray<TWeakObjectPtr<UAudioComponent>> FCapsuleTest::SoundComponents(const char* SoundName) const
{
    TArray<TWeakObjectPtr<UAudioComponent>> Components;
    for (const FPlayedSound& Played : World->GetAudioDevice().GetPlayedSounds())
    {
        // A stale component once existed and has since been destroyed, so it counts. One that was
        // never set, as for a one-shot, is left out.
        if (Played.SoundName == FName(SoundName) &&
            (Played.Component.IsValid() || Played.Component.IsStale()))
        {
            Components.Add(Played.Component);
        }
    }
    return Components;
}

int32 FCapsuleTest::TimesPlayed(const char* SoundName) const
{
    int32 Count = 0;
    for (const FPlayedSound& Played : World->GetAudioDevice().GetPlayedSounds())
    {
        Count += Played.SoundName == FName(SoundName) ? 1 : 0;
    }
    return Count;
}

int32 FCapsuleTest::CountEvents(const char* Kind)
{
    return FEventLog::Get().GetEventsOfKind(FName(Kind)).Num();
}

TArray<ABeacon*> FCapsuleTest::Beacons() const
{
    TArray<ABeacon*> Found;
    for (AActor* Actor : World->GetActors())
    {
        // A destroyed beacon can still be in the world's actor list, so those on their way out are
        // skipped.
        if (ABeacon* Beacon = Cast<ABeacon>(Actor); Beacon && !Beacon->IsPendingKillPending())
        {
            Found.Add(Beacon);
        }
    }
    return Found;
}
