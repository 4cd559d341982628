/*
 * Plays camera shakes for one player and limits the pitch of the view. PlayCameraShake enters a
 * shake in ActiveShakes, Tick advances the shakes listed there, and ReleaseShake takes one out,
 * whether it ended or was stopped at once. Membership in that list decides whether a shake is this
 * camera's to stop. ProcessViewRotation stands apart from the shakes: the player controller calls
 * it to turn its control rotation.
 */
#include "engine/framework/PlayerCameraManager.h"

#include "engine/framework/PlayerController.h"
#include "engine/log/EventLog.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(APlayerCameraManager, "/Script/Engine")

void APlayerCameraManager::RegisterReflection(TClassBuilder<APlayerCameraManager>& Builder)
{
    Builder.Flags(CLASS_Transient | CLASS_NotPlaceable)
        .Property("PCOwner", &APlayerCameraManager::PCOwner, UP::Transient)
        .Property("ViewPitchMin", &APlayerCameraManager::ViewPitchMin,
                  UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("ViewPitchMax", &APlayerCameraManager::ViewPitchMax,
                  UP::EditAnywhere | UP::BlueprintReadWrite)
        .Function("PlayCameraShake", &APlayerCameraManager::PlayCameraShake,
                  {"ShakeClass", "Scale", "PlaySpace", "UserPlaySpaceRot"}, UF::BlueprintCallable)
        .Function("StopCameraShake", &APlayerCameraManager::StopCameraShake,
                  {"ShakeInstance", "bImmediately"}, UF::BlueprintCallable);
}

namespace
{
void RecordShake(const UCameraShake& Shake, const char* Event)
{
    FEventLog::Get().Record(FName("CameraShake"), Shake.GetClass()->GetName(),
                            {{"Event", Event},
                             {"Scale", FString::SanitizeFloat(Shake.ShakeScale)},
                             {"PlaySpace", StaticEnum<ECameraAnimPlaySpace::Type>()->GetNameStringByValue(
                                               Shake.PlaySpace.GetValue())}});
}
} // namespace

APlayerCameraManager::APlayerCameraManager()
{
    PrimaryActorTick.bCanEverTick = true;
}

UCameraShake* APlayerCameraManager::PlayCameraShake(TSubclassOf<UCameraShake> ShakeClass, float Scale,
                                                    ECameraAnimPlaySpace::Type PlaySpace,
                                                    FRotator UserPlaySpaceRot)
{
    if (!ShakeClass)
    {
        return nullptr;
    }
    // The flag is read from the class's default object, since no instance need exist yet. The
    // search compares exact classes, so a playing subclass does not count as the same shake.
    UCameraShake* const* Playing =
        ShakeClass.GetDefaultObject()->bSingleInstance
            ? ActiveShakes.FindByPredicate([&](const UCameraShake* Shake)
                                           { return Shake->GetClass() == ShakeClass.Get(); })
            : nullptr;
    UCameraShake* Shake = Playing ? *Playing : NewObject<UCameraShake>(this, ShakeClass);
    if (!Shake)
    {
        return nullptr;
    }
    // A restarted shake is listed already; a second entry would advance it twice in a tick.
    if (!Playing)
    {
        ActiveShakes.Add(Shake);
    }
    Shake->PlayShake(Scale, PlaySpace, UserPlaySpaceRot);
    RecordShake(*Shake, "Play");
    return Shake;
}

void APlayerCameraManager::StopCameraShake(UCameraShake* ShakeInstance, bool bImmediately)
{
    // Find compares pointers only, so a null or already released shake is turned away without
    // being dereferenced.
    const int32 Index = ActiveShakes.Find(ShakeInstance);
    if (Index == INDEX_NONE)
    {
        return;
    }
    if (bImmediately)
    {
        ReleaseShake(Index, "Stop");
    }
    else
    {
        // The shake stays listed until Tick finds it finished, and is then recorded as "End", not
        // "Stop".
        ShakeInstance->StopShake();
    }
}

void APlayerCameraManager::ProcessViewRotation(float /*DeltaTime*/, FRotator& OutViewRotation,
                                               FRotator& OutDeltaRot) const
{
    // Normalized before the clamp, which needs a signed pitch: 350 becomes -10 and passes, where a
    // raw 350 would be cut to 89.9. With the default limits, pitch 80 plus a delta of 20 ends at
    // 89.9.
    FRotator Turned = (OutViewRotation + OutDeltaRot).GetNormalized();
    Turned.Pitch = FMath::Clamp(Turned.Pitch, ViewPitchMin, ViewPitchMax);
    OutViewRotation = Turned;
    OutDeltaRot = FRotator::ZeroRotator;
}

void APlayerCameraManager::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    // The index moves on only when a shake stays. RemoveAt shifts the later ones down, so after a
    // release the next shake sits at the same index.
    for (int32 Index = 0; Index < ActiveShakes.Num();)
    {
        ActiveShakes[Index]->UpdateAndApplyCameraShake(DeltaSeconds);
        if (ActiveShakes[Index]->IsFinished())
        {
            ReleaseShake(Index, "End");
        }
        else
        {
            ++Index;
        }
    }
}

void APlayerCameraManager::ReleaseShake(int32 Index, const char* Event)
{
    UCameraShake* Shake = ActiveShakes[Index];
    ActiveShakes.RemoveAt(Index);
    RecordShake(*Shake, Event);
    // Marked last, because RecordShake still reads the shake, and by now the list no longer holds
    // it.
    Shake->MarkPendingKill();
}
