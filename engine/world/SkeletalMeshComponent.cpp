/*
 * Runs a skeletal mesh's animation through one anim instance. Registration, a change of class or
 * mode and PlayAnimation all lead to InitAnim, which compares the current instance's class with
 * the wanted one and replaces the instance only when they differ. The tick then advances whichever
 * instance is there, while Stop and IsPlaying reach it through a cast that gives null for other
 * kinds of instance.
 */
#include "engine/world/SkeletalMeshComponent.h"

#include "engine/animation/AnimSingleNodeInstance.h"
#include "engine/animation/AnimationAsset.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(USkeletalMeshComponent, "/Script/Engine")

void USkeletalMeshComponent::RegisterReflection(TClassBuilder<USkeletalMeshComponent>& Builder)
{
    Builder
        .Property("AnimClass", &USkeletalMeshComponent::AnimClass, UP::EditAnywhere | UP::BlueprintReadOnly)
        .Property("AnimScriptInstance", &USkeletalMeshComponent::AnimScriptInstance, UP::Transient)
        .Function("GetAnimInstance", &USkeletalMeshComponent::GetAnimInstance, {}, UF::BlueprintPure)
        .Function("PlayAnimation", &USkeletalMeshComponent::PlayAnimation, {"NewAnimToPlay", "bLooping"},
                  UF::BlueprintCallable)
        .Function("Stop", &USkeletalMeshComponent::Stop, {}, UF::BlueprintCallable)
        .Function("IsPlaying", &USkeletalMeshComponent::IsPlaying, {}, UF::BlueprintPure);
}

USkeletalMeshComponent::USkeletalMeshComponent()
{
    // The animation advances only in TickComponent, so the component must be able to tick.
    PrimaryComponentTick.bCanEverTick = true;
}

UAnimSingleNodeInstance* USkeletalMeshComponent::GetSingleNodeInstance() const
{
    return Cast<UAnimSingleNodeInstance>(AnimScriptInstance);
}

void USkeletalMeshComponent::SetAnimInstanceClass(UClass* NewClass)
{
    AnimClass = NewClass;
    // Before registration the class is only stored; OnRegister makes the instance from it.
    if (IsRegistered())
    {
        InitAnim();
    }
}

void USkeletalMeshComponent::SetAnimationMode(EAnimationMode::Type InAnimationMode)
{
    AnimationMode = InAnimationMode;
    if (IsRegistered())
    {
        InitAnim();
    }
}

void USkeletalMeshComponent::PlayAnimation(UAnimationAsset* NewAnimToPlay, bool bLooping)
{
    AnimationMode = EAnimationMode::AnimationSingleNode;
    // Runs even on an unregistered component and must come after the mode is set: single-node mode
    // guarantees an instance of the class that the next line uses without a null check. A later
    // OnRegister finds the class already matching and keeps this instance with its asset.
    InitAnim();
    GetSingleNodeInstance()->SetAnimationAsset(NewAnimToPlay, bLooping);
}

void USkeletalMeshComponent::Stop()
{
    if (UAnimSingleNodeInstance* SingleNode = GetSingleNodeInstance())
    {
        SingleNode->Stop();
    }
}

bool USkeletalMeshComponent::IsPlaying() const
{
    const UAnimSingleNodeInstance* SingleNode = GetSingleNodeInstance();
    return SingleNode && SingleNode->IsPlaying();
}

void USkeletalMeshComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                           FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (AnimScriptInstance)
    {
        AnimScriptInstance->UpdateAnimation(DeltaTime);
    }
}

void USkeletalMeshComponent::OnRegister()
{
    Super::OnRegister();
    InitAnim();
}

void USkeletalMeshComponent::InitAnim()
{
    UClass* WantedClass = AnimationMode == EAnimationMode::AnimationSingleNode
                              ? UAnimSingleNodeInstance::StaticClass()
                              : AnimClass.Get();
    // The classes must be identical; an instance of a subclass is replaced too. On a match the
    // running instance keeps its state.
    if (AnimScriptInstance && AnimScriptInstance->GetClass() == WantedClass)
    {
        return;
    }
    if (AnimScriptInstance)
    {
        AnimScriptInstance->MarkPendingKill();
    }
    // With no class wanted, the old instance is still dropped and the pointer becomes null, which
    // TickComponent checks for.
    AnimScriptInstance = WantedClass ? NewObject<UAnimInstance>(this, WantedClass) : nullptr;
}
