/*
 * Plays one montage at a time against a clock and raises its notifies as they are passed.
 * Montage_Play sets the start position and starts the clock; each UpdateAnimation reads the clock
 * and broadcasts the notifies between the old position and the new. ActiveMontage alone says
 * whether something plays, so MontagePosition counts only while it is set.
 */
#include "engine/animation/AnimInstance.h"

#include "engine/animation/AnimMontage.h"
#include "engine/log/EventLog.h"
#include "engine/object/Reflection.h"
#include "engine/world/Actor.h"
#include "engine/world/SkeletalMeshComponent.h"

IMPLEMENT_STRUCT(FBranchingPointNotifyPayload, "/Script/Engine")
void FBranchingPointNotifyPayload::RegisterReflection(TStructBuilder<FBranchingPointNotifyPayload>& Builder)
{
    Builder.Property("SequenceAsset", &FBranchingPointNotifyPayload::SequenceAsset);
}

IMPLEMENT_DELEGATE_SIGNATURE(FPlayMontageAnimNotifyDelegate, "/Script/Engine")

IMPLEMENT_CLASS(UAnimInstance, "/Script/Engine")
void UAnimInstance::RegisterReflection(TClassBuilder<UAnimInstance>& Builder)
{
    Builder.Property("OnPlayMontageNotifyBegin", &UAnimInstance::OnPlayMontageNotifyBegin,
                     UP::BlueprintAssignable);
}

float UAnimInstance::Montage_Play(UAnimMontage* MontageToPlay, float InPlayRate,
                                  EMontagePlayReturnType ReturnValueType, float InTimeToStartMontageAt,
                                  bool /*bStopAllMontages*/)
{
    const float Length = MontageToPlay ? MontageToPlay->GetPlayLength() : 0.0f;
    if (Length <= 0.0f || InPlayRate <= 0.0f)
    {
        return 0.0f;
    }
    MontagePosition = FMath::Clamp(InTimeToStartMontageAt, 0.0f, Length);
    bMontageAtStart = true;
    // There is one slot, so this ends whatever played before, and the notifies it had not reached
    // are not raised.
    ActiveMontage = MontageToPlay;
    MontageClock.Start(this, MontagePosition, InPlayRate);
    AActor* Owner = GetOwningActor();
    FEventLog::Get().Record(FName("Montage"), MontageToPlay->GetName(),
                            {{"Actor", Owner ? Owner->GetName() : FString("None")},
                             {"PlayRate", FString::SanitizeFloat(InPlayRate)},
                             {"StartTime", FString::SanitizeFloat(MontagePosition)}});
    // A montage of 3 seconds at rate 2 gives 3 as its length or 1.5 as its duration. The start
    // position shortens neither.
    return ReturnValueType == EMontagePlayReturnType::MontageLength ? Length : Length / InPlayRate;
}

void UAnimInstance::Montage_Stop(float /*InBlendOutTime*/, const UAnimMontage* Montage)
{
    if (!Montage || Montage == ActiveMontage.Get())
    {
        ActiveMontage.Reset();
    }
}

bool UAnimInstance::Montage_IsPlaying(const UAnimMontage* Montage) const
{
    const UAnimMontage* Playing = ActiveMontage.Get();
    return Playing && (!Montage || Montage == Playing);
}

UAnimMontage* UAnimInstance::GetCurrentActiveMontage() const
{
    return ActiveMontage.Get();
}

float UAnimInstance::Montage_GetPosition(const UAnimMontage* Montage) const
{
    return Montage_IsPlaying(Montage) ? MontagePosition : 0.0f;
}

USkeletalMeshComponent* UAnimInstance::GetOwningComponent() const
{
    return GetTypedOuter<USkeletalMeshComponent>();
}

AActor* UAnimInstance::GetOwningActor() const
{
    return GetTypedOuter<AActor>();
}

void UAnimInstance::UpdateAnimation(float /*DeltaSeconds*/)
{
    UAnimMontage* Montage = ActiveMontage.Get();
    if (!Montage)
    {
        return;
    }
    const float Length = Montage->GetPlayLength();
    const float From = MontagePosition;
    // Held to the length, so the last update ends exactly there and still raises a notify placed
    // at the very end.
    const float To = FMath::Min(MontageClock.GetPosition(this), Length);
    // The first update also passes the start position itself.
    const bool bFromStart = bMontageAtStart;
    bMontageAtStart = false;
    MontagePosition = To;
    // Cleared before the broadcasts, so that handlers see the montage as ended and one they start
    // is not wiped out afterwards.
    if (To >= Length)
    {
        ActiveMontage.Reset();
    }
    // Handlers may play or stop montages: the notifies passed are gathered before any is raised.
    TArray<FAnimNotifyEvent> Passed;
    for (const FAnimNotifyEvent& Notify : Montage->Notifies)
    {
        // Going from 0.5 to 0.8 leaves out a notify at 0.5, which the update before has raised,
        // and takes one at 0.8. Only a first update starting at 0.5 takes both.
        if ((bFromStart ? Notify.Time >= From : Notify.Time > From) && Notify.Time <= To)
        {
            Passed.Add(Notify);
        }
    }
    // The montage's list need not be in order of time. Notifies at the same time keep their order
    // in the list.
    Passed.StableSort([](const FAnimNotifyEvent& A, const FAnimNotifyEvent& B) { return A.Time < B.Time; });
    FBranchingPointNotifyPayload Payload;
    Payload.SequenceAsset = Montage;
    for (const FAnimNotifyEvent& Notify : Passed)
    {
        OnPlayMontageNotifyBegin.Broadcast(Notify.NotifyName, Payload);
    }
}
