#pragma once

#include "engine/object/Delegate.h"
#include "engine/object/ScriptStruct.h"
#include "engine/object/WeakObjectPtr.h"
#include "engine/world/PlaybackClock.h"

class AActor;
class UAnimMontage;
class UAnimSequenceBase;
class USkeletalMeshComponent;

// What a montage notify tells its listeners besides its name.
struct FBranchingPointNotifyPayload
{
    GENERATED_STRUCT_BODY(FBranchingPointNotifyPayload)

    // The montage that reached the notify.
    UAnimSequenceBase* SequenceAsset = nullptr;

    bool operator==(const FBranchingPointNotifyPayload& Other) const = default;
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FPlayMontageAnimNotifyDelegate, FName, NotifyName,
                                             const FBranchingPointNotifyPayload&, BranchingPointPayload);

enum class EMontagePlayReturnType : uint8
{
    // The montage's length at play rate 1.
    MontageLength,
    // How long it plays at the rate given.
    Duration,
};

// Runs the animation of a skeletal mesh component (its outer), which updates it every frame. Content's
// animation classes derive from it. Headless, what is kept is what plays and how far it has got.
//
// Montages share one group: playing one stops the one that plays. A montage plays from its start position
// for its length at its rate, then ends; each notify from the start position to the end is raised once,
// by the first update that reaches its time.
class UAnimInstance : public UObject
{
    GENERATED_BODY(UAnimInstance, UObject)

public:
    FPlayMontageAnimNotifyDelegate OnPlayMontageNotifyBegin;

    // The montage's length (or, for Duration, its length divided by the rate); 0, playing nothing, for no
    // montage, a montage without length or a rate of 0 or below. The start position is kept within the
    // montage.
    float Montage_Play(UAnimMontage* MontageToPlay, float InPlayRate = 1.0f,
                       EMontagePlayReturnType ReturnValueType = EMontagePlayReturnType::MontageLength,
                       float InTimeToStartMontageAt = 0.0f, bool bStopAllMontages = true);
    // Stops that montage if it plays, or with none whatever plays. Montages stop at once: there is no blend.
    void Montage_Stop(float InBlendOutTime, const UAnimMontage* Montage = nullptr);
    // Whether that montage plays; with none, whether any does.
    bool Montage_IsPlaying(const UAnimMontage* Montage) const;
    UAnimMontage* GetCurrentActiveMontage() const;
    // Seconds into the montage, or 0 when it does not play.
    float Montage_GetPosition(const UAnimMontage* Montage) const;

    USkeletalMeshComponent* GetOwningComponent() const;
    AActor* GetOwningActor() const;

    // Moves what plays on to the world's current time and raises the notifies passed on the way.
    virtual void UpdateAnimation(float DeltaSeconds);

private:
    TWeakObjectPtr<UAnimMontage> ActiveMontage;
    FPlaybackClock MontageClock;
    // Where the last update left the active montage.
    float MontagePosition = 0.0f;
    bool bMontageAtStart = false;
};
