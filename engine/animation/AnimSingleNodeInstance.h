#pragma once

#include "engine/animation/AnimInstance.h"

class UAnimationAsset;

// The anim instance of a mesh in single-node mode: it plays one animation asset, once or looping, in
// place of an animation class.
class UAnimSingleNodeInstance : public UAnimInstance
{
    GENERATED_BODY(UAnimSingleNodeInstance, UAnimInstance)

public:
    // Sets the asset and plays it from its start.
    void SetAnimationAsset(UAnimationAsset* NewAsset, bool bIsLooping = true, float InPlayRate = 1.0f);
    UAnimationAsset* GetAnimationAsset() const { return CurrentAsset.Get(); }
    // From its start; nothing without an asset.
    void Play();
    void Stop() { bPlaying = false; }
    // A looping asset plays until stopped, another one until its length has passed.
    bool IsPlaying() const { return bPlaying; }
    bool IsLooping() const { return bLooping; }

    void UpdateAnimation(float DeltaSeconds) override;

private:
    TWeakObjectPtr<UAnimationAsset> CurrentAsset;
    FPlaybackClock Clock;
    float PlayRate = 1.0f;
    bool bLooping = true;
    bool bPlaying = false;
};
