#pragma once

#include "engine/object/SubclassOf.h"
#include "engine/world/SkinnedMeshComponent.h"

class UAnimationAsset;
class UAnimInstance;
class UAnimSingleNodeInstance;

namespace EAnimationMode
{
enum Type
{
    // The anim instance is of AnimClass.
    AnimationBlueprint,
    // The anim instance plays one animation asset.
    AnimationSingleNode,
};
} // namespace EAnimationMode

// A skinned mesh with an anim instance that runs its animation. The instance is made when the component is
// registered, of AnimClass (none without one) or, in single-node mode, one that plays a single asset;
// the component updates it every frame.
class USkeletalMeshComponent : public USkinnedMeshComponent
{
    GENERATED_BODY(USkeletalMeshComponent, USkinnedMeshComponent)

public:
    USkeletalMeshComponent();

    TSubclassOf<UAnimInstance> AnimClass;

    UAnimInstance* GetAnimInstance() const { return AnimScriptInstance; }
    // Null outside single-node mode.
    UAnimSingleNodeInstance* GetSingleNodeInstance() const;
    // A new class makes a new anim instance (in animation-class mode, once registered).
    void SetAnimInstanceClass(UClass* NewClass);

    // Changing the mode replaces the anim instance.
    void SetAnimationMode(EAnimationMode::Type InAnimationMode);
    EAnimationMode::Type GetAnimationMode() const { return AnimationMode; }

    // Switches to single-node mode and plays the asset from its start.
    void PlayAnimation(UAnimationAsset* NewAnimToPlay, bool bLooping);
    // The single-node animation; nothing in animation-class mode.
    void Stop();
    bool IsPlaying() const;

    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

protected:
    void OnRegister() override;

private:
    // Makes the anim instance the mode and class ask for, unless the current one is of that class.
    void InitAnim();

    UAnimInstance* AnimScriptInstance = nullptr;
    EAnimationMode::Type AnimationMode = EAnimationMode::AnimationBlueprint;
};
