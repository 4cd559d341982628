#pragma once

#include "engine/animation/AnimationAsset.h"
#include "engine/core/Array.h"
#include "engine/object/ScriptStruct.h"

// A named point in a montage; the anim instance tells its listeners when a playing montage reaches it.
struct FAnimNotifyEvent
{
    GENERATED_STRUCT_BODY(FAnimNotifyEvent)

    FName NotifyName;
    // Seconds from the start of the montage.
    float Time = 0.0f;

    bool operator==(const FAnimNotifyEvent& Other) const = default;
};

// An animation that game code plays on an anim instance, over whatever the instance runs otherwise.
class UAnimMontage : public UAnimSequenceBase
{
    GENERATED_BODY(UAnimMontage, UAnimSequenceBase)
public:
    TArray<FAnimNotifyEvent> Notifies;
};
