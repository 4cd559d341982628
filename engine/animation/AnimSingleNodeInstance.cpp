/*
 * Plays one asset by the clock and keeps track of whether it still runs. SetAnimationAsset stores
 * the settings before Play reads them, and UpdateAnimation later clears bPlaying for an asset that
 * does not loop.
 */
#include "engine/animation/AnimSingleNodeInstance.h"

#include "engine/animation/AnimationAsset.h"
#include "engine/log/EventLog.h"
#include "engine/object/Reflection.h"
#include "engine/world/Actor.h"

IMPLEMENT_CLASS(UAnimSingleNodeInstance, "/Script/Engine")
void UAnimSingleNodeInstance::RegisterReflection(TClassBuilder<UAnimSingleNodeInstance>& /*Builder*/) {}

void UAnimSingleNodeInstance::SetAnimationAsset(UAnimationAsset* NewAsset, bool bIsLooping, float InPlayRate)
{
    CurrentAsset = NewAsset;
    bLooping = bIsLooping;
    PlayRate = InPlayRate;
    Play();
}

void UAnimSingleNodeInstance::Play()
{
    UAnimationAsset* Asset = CurrentAsset.Get();
    // Set before the early return, so that setting a null asset also ends what played before.
    bPlaying = Asset != nullptr;
    if (!Asset)
    {
        return;
    }
    Clock.Start(this, 0.0f, PlayRate);
    AActor* Owner = GetOwningActor();
    FEventLog::Get().Record(FName("Animation"), Asset->GetName(),
                            {{"Actor", Owner ? Owner->GetName() : FString("None")},
                             {"Looping", bLooping ? FString("true") : FString("false")}});
}

void UAnimSingleNodeInstance::UpdateAnimation(float DeltaSeconds)
{
    Super::UpdateAnimation(DeltaSeconds);
    const UAnimationAsset* Asset = CurrentAsset.Get();
    // A looping asset never ends here. For another, a destroyed asset ends the play too, as there
    // is no length left to compare with.
    if (bPlaying && !bLooping && (!Asset || Clock.GetPosition(this) >= Asset->GetPlayLength()))
    {
        bPlaying = false;
    }
}
