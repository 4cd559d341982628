/*
 * Tests how an animation instance plays montages and single animations on a skeletal mesh. The
 * fixture loads assets from the game content and spawns an actor whose mesh runs an animation
 * class. It then binds a listener to the instance's montage notify delegate. A test starts a
 * montage and moves time on with Tick; each notify that is passed reaches the listener, which
 * writes down its name and the game time. The expected numbers depend on the content: the Open
 * montage lasts 1.2 seconds, Recoil 0.4 and Death 2.
 */
#include "engine/animation/AnimInstance.h"
#include "engine/animation/AnimMontage.h"
#include "engine/animation/AnimSingleNodeInstance.h"
#include "engine/log/EventLog.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/Reflection.h"
#include "engine/world/SkeletalMeshComponent.h"
#include "tests/support/engine/PlayingWorldTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;

// An actor with just a mesh as its root. It sets no animation class itself, so a plain spawn
// leaves the mesh without an instance.
class AAnimTestActor : public AActor
{
    GENERATED_BODY(AAnimTestActor, AActor)
public:
    AAnimTestActor()
    {
        // Made in the constructor, so the mesh already exists between the deferred spawn and
        // FinishSpawning, when SpawnAnimated sets its class.
        Mesh = CreateDefaultSubobject<USkeletalMeshComponent>(FName("Mesh"));
        RootComponent = Mesh;
    }

    USkeletalMeshComponent* Mesh = nullptr;
};
IMPLEMENT_CLASS(AAnimTestActor, "/Script/EngineTests")
void AAnimTestActor::RegisterReflection(TClassBuilder<AAnimTestActor>& /*Builder*/) {}

// Writes down each montage notify with the game time it came at: "CapsuleOpen@0.5".
class UAnimTestListener : public UObject
{
    GENERATED_BODY(UAnimTestListener, UObject)
public:
    // In the order of the calls. It is not emptied during a test, so a notify raised twice shows
    // up as an extra entry.
    std::vector<std::string> Heard;
    UAnimSequenceBase* LastAsset = nullptr;

    void OnNotify(FName NotifyName, const FBranchingPointNotifyPayload& BranchingPointPayload)
    {
        Heard.push_back(std::string(*NotifyName.ToString()) + "@" +
                        std::string(*FString::SanitizeFloat(GetWorld()->GetTimeSeconds())));
        LastAsset = BranchingPointPayload.SequenceAsset;
    }
    UWorld* GetWorld() const override { return World; }

    // Must be set before the first notify arrives, because OnNotify reads the time through it.
    UWorld* World = nullptr;
};
IMPLEMENT_CLASS(UAnimTestListener, "/Script/EngineTests")
void UAnimTestListener::RegisterReflection(TClassBuilder<UAnimTestListener>& Builder)
{
    // Makes the handler known to reflection, with its parameter names in the order of its
    // signature. SetUp binds this same method with AddDynamic.
    Builder.Function("OnNotify", &UAnimTestListener::OnNotify, {"NotifyName", "BranchingPointPayload"});
}

namespace
{
class AnimInstance : public FPlayingWorldTest
{
protected:
    void SetUp() override
    {
        FPlayingWorldTest::SetUp();
        // Loaded before SpawnAnimated is called, which hands it to the mesh.
        AnimClass = LoadClass("/Game/Anim/ABP_Arm", UAnimInstance::StaticClass());
        Open = Load<UAnimMontage>("/Game/Anim/AM_Open");
        Recoil = Load<UAnimMontage>("/Game/Anim/AM_Recoil");
        Death = Load<UAnimSequenceBase>("/Game/Anim/AS_Death");
        Actor = SpawnAnimated();
        Anim = Actor->Mesh->GetAnimInstance();
        ASSERT_NE(Anim, nullptr);
        Listener = NewObject<UAnimTestListener>();
        Listener->World = World;
        Anim->OnPlayMontageNotifyBegin.AddDynamic(Listener, &UAnimTestListener::OnNotify);
    }
    void TearDown() override
    {
        Listener->MarkPendingKill();
        FPlayingWorldTest::TearDown();
    }

    // An actor whose mesh runs the content's animation class.
    AAnimTestActor* SpawnAnimated()
    {
        // Spawning is deferred so that the mesh has its animation class before FinishSpawning
        // completes the actor.
        AAnimTestActor* Spawned =
            World->SpawnActorDeferred<AAnimTestActor>(AAnimTestActor::StaticClass(), FTransform::Identity);
        Spawned->Mesh->AnimClass = AnimClass;
        Spawned->FinishSpawning(FTransform::Identity);
        return Spawned;
    }

    UClass* AnimClass = nullptr;
    UAnimMontage* Open = nullptr;
    UAnimMontage* Recoil = nullptr;
    UAnimSequenceBase* Death = nullptr;
    AAnimTestActor* Actor = nullptr;
    UAnimInstance* Anim = nullptr;
    UAnimTestListener* Listener = nullptr;
};

// SetAnimInstanceClass makes the instance at once: it is there without a Tick.
TEST_F(AnimInstance, TheMeshMakesAnInstanceOfItsAnimClassOnlyWhenItHasOne)
{
    EXPECT_EQ(Anim->GetClass(), AnimClass);
    EXPECT_EQ(Anim->GetOwningComponent(), Actor->Mesh);
    EXPECT_EQ(Anim->GetOwningActor(), Actor);

    AAnimTestActor* Plain = Spawn<AAnimTestActor>();
    EXPECT_EQ(Plain->Mesh->GetAnimInstance(), nullptr);
    Plain->Mesh->SetAnimInstanceClass(UAnimInstance::StaticClass());
    ASSERT_NE(Plain->Mesh->GetAnimInstance(), nullptr);
    EXPECT_EQ(Plain->Mesh->GetAnimInstance()->GetClass(), UAnimInstance::StaticClass());
}

TEST_F(AnimInstance, MontageLoadsWithItsLengthAndNotifies)
{
    EXPECT_FLOAT_EQ(Open->GetPlayLength(), 1.2f);
    ASSERT_EQ(Open->Notifies.Num(), 3);
    EXPECT_EQ(Open->Notifies[1].NotifyName, FName("CapsuleOpen"));
    EXPECT_FLOAT_EQ(Open->Notifies[1].Time, 0.5f);
    EXPECT_FLOAT_EQ(Death->GetPlayLength(), 2.0f);
}

// One call of Montage_Play: its arguments, the value it must return, and whether a montage plays
// afterwards.
struct FMontagePlayCase
{
    bool bWithMontage;
    float PlayRate;
    EMontagePlayReturnType ReturnType;
    float Expected;
    bool bPlays;
};

class AnimMontagePlay : public AnimInstance, public ::testing::WithParamInterface<FMontagePlayCase>
{
};

TEST_P(AnimMontagePlay, ReturnsTheLengthOrDurationAndPlaysOnlyWhatCanPlay)
{
    const FMontagePlayCase& Case = GetParam();
    UAnimMontage* Montage = Case.bWithMontage ? Open : nullptr;
    EXPECT_FLOAT_EQ(Anim->Montage_Play(Montage, Case.PlayRate, Case.ReturnType), Case.Expected);
    // Passing null asks whether any montage plays, which also suits the case that has no montage.
    // A refused call must not log a "Montage" event either.
    EXPECT_EQ(Anim->Montage_IsPlaying(nullptr), Case.bPlays);
    EXPECT_EQ(FEventLog::Get().GetEventsOfKind(FName("Montage")).Num(), Case.bPlays ? 1 : 0);
}

// At rate 2 the montage length is still 1.2, while the duration is 1.2 / 2 = 0.6. A zero rate or a
// null montage returns 0 and starts nothing.
INSTANTIATE_TEST_SUITE_P(
    Anim, AnimMontagePlay,
    ::testing::Values(FMontagePlayCase{true, 1.0f, EMontagePlayReturnType::MontageLength, 1.2f, true},
                      FMontagePlayCase{true, 2.0f, EMontagePlayReturnType::MontageLength, 1.2f, true},
                      FMontagePlayCase{true, 2.0f, EMontagePlayReturnType::Duration, 0.6f, true},
                      FMontagePlayCase{true, 0.0f, EMontagePlayReturnType::MontageLength, 0.0f, false},
                      FMontagePlayCase{false, 1.0f, EMontagePlayReturnType::MontageLength, 0.0f, false}));

TEST_F(AnimInstance, AMontagePlaysForItsLengthThenEnds)
{
    Anim->Montage_Play(Open);
    EXPECT_EQ(Anim->GetCurrentActiveMontage(), Open);
    // Two frames of 0.5 bring the position to 1.0, short of the end. The next 0.2 reaches 1.2, and
    // reaching the length is enough to end the montage.
    Tick(0.5f, 2);
    EXPECT_TRUE(Anim->Montage_IsPlaying(Open));
    EXPECT_FLOAT_EQ(Anim->Montage_GetPosition(Open), 1.0f);
    Tick(0.2f);
    EXPECT_FALSE(Anim->Montage_IsPlaying(nullptr));
    EXPECT_EQ(Anim->GetCurrentActiveMontage(), nullptr);
}

TEST_F(AnimInstance, PlayingAMontageStopsTheOneThatPlays)
{
    Anim->Montage_Play(Open);
    // Open stops even though the last argument is false.
    Anim->Montage_Play(Recoil, 1.0f, EMontagePlayReturnType::MontageLength, 0.0f, false);
    EXPECT_FALSE(Anim->Montage_IsPlaying(Open));
    EXPECT_TRUE(Anim->Montage_IsPlaying(Recoil));

    Anim->Montage_Stop(0.25f, Open);
    EXPECT_TRUE(Anim->Montage_IsPlaying(Recoil)) << "stopping a montage that does not play changes nothing";
    // Without a montage given, whatever plays is stopped. It counts as stopped at once, with no
    // Tick, although a time of 0.25 is passed.
    Anim->Montage_Stop(0.25f);
    EXPECT_FALSE(Anim->Montage_IsPlaying(nullptr));
}

TEST_F(AnimInstance, EachNotifyIsRaisedOnceWhenTheMontagePassesItsTime)
{
    Anim->Montage_Play(Open);
    // Eight frames run to 2.0, well past the end. CapsuleOpen, at 0.5, is raised by the frame that
    // ends exactly there. CapsuleClose comes in the frame from 1.0 to 1.25, the same one in which
    // the montage ends at 1.2. The last three frames add nothing.
    Tick(0.25f, 8);
    EXPECT_THAT(Listener->Heard, ElementsAre("Start@0.25", "CapsuleOpen@0.5", "CapsuleClose@1.25"));
    EXPECT_EQ(Listener->LastAsset, Open);
}

TEST_F(AnimInstance, AFrameThatPassesSeveralNotifiesRaisesEachOnceInTimeOrder)
{
    // The asset lists them out of time order.
    Anim->Montage_Play(Open);
    // One frame jumps over the whole montage, so all three notifies carry the time 2.0. The second
    // Tick shows that none is raised again.
    Tick(2.0f);
    Tick(1.0f);
    EXPECT_THAT(Listener->Heard, ElementsAre("Start@2.0", "CapsuleOpen@2.0", "CapsuleClose@2.0"));
}

TEST_F(AnimInstance, PlayingAgainFromTheStartRaisesTheNotifiesAgain)
{
    Anim->Montage_Play(Open);
    Tick(0.75f);
    // The first run stopped short of CapsuleClose, so only two notifies were heard. This call
    // starts from position 0 again while game time runs on, hence 1.5 for the second pair.
    Anim->Montage_Play(Open);
    Tick(0.75f);
    EXPECT_THAT(Listener->Heard,
                ElementsAre("Start@0.75", "CapsuleOpen@0.75", "Start@1.5", "CapsuleOpen@1.5"));
}

TEST_F(AnimInstance, NotifiesBeforeTheStartPositionAreNotRaised)
{
    // Starts at 0.6, just after CapsuleOpen at 0.5. The frame runs past the end at 1.2 and so
    // passes only CapsuleClose. The 1.0 heard is game time, not the position.
    Anim->Montage_Play(Open, 1.0f, EMontagePlayReturnType::MontageLength, 0.6f);
    Tick(1.0f);
    EXPECT_THAT(Listener->Heard, ElementsAre("CapsuleClose@1.0"));
}

TEST_F(AnimInstance, AStoppedMontageRaisesNoMoreNotifies)
{
    Anim->Montage_Play(Open);
    Tick(0.25f);
    // Stopped at 0.25, before CapsuleOpen. The four frames after it reach 1.25, by when both
    // remaining notifies would have been raised.
    Anim->Montage_Stop(0.0f);
    Tick(0.25f, 4);
    EXPECT_THAT(Listener->Heard, ElementsAre("Start@0.25"));
}

// PlayAnimation replaces the mesh's instance, so Anim from the fixture is no longer the one in
// use, and the test asks the mesh again after each switch of mode.
TEST_F(AnimInstance, PlayAnimationSwitchesToSingleNodeAndPlaysTheAssetOnce)
{
    Actor->Mesh->PlayAnimation(Death, false);
    EXPECT_EQ(Actor->Mesh->GetAnimationMode(), EAnimationMode::AnimationSingleNode);
    UAnimSingleNodeInstance* SingleNode = Actor->Mesh->GetSingleNodeInstance();
    ASSERT_NE(SingleNode, nullptr);
    EXPECT_EQ(Actor->Mesh->GetAnimInstance(), SingleNode);
    EXPECT_EQ(SingleNode->GetAnimationAsset(), Death);
    EXPECT_TRUE(Actor->Mesh->IsPlaying());
    EXPECT_EQ(FEventLog::Get().GetEventsOfKind(FName("Animation")).Num(), 1);
    EXPECT_FLOAT_EQ(SingleNode->Montage_Play(Recoil), 0.4f) << "montages still play over a single node";

    // Two frames of 1.0 make up the 2 seconds of Death, which ends because it does not loop.
    Tick(1.0f, 2);
    EXPECT_FALSE(Actor->Mesh->IsPlaying());

    Actor->Mesh->SetAnimationMode(EAnimationMode::AnimationBlueprint);
    EXPECT_EQ(Actor->Mesh->GetSingleNodeInstance(), nullptr);
    ASSERT_NE(Actor->Mesh->GetAnimInstance(), nullptr);
    // Compares the class and not the pointer: the test asks for an instance of the mesh's own
    // animation class, not for the earlier object.
    EXPECT_EQ(Actor->Mesh->GetAnimInstance()->GetClass(), AnimClass);
}

TEST_F(AnimInstance, ALoopingAnimationPlaysUntilStopped)
{
    Actor->Mesh->PlayAnimation(Death, true);
    // Five seconds are two and a half passes of the 2-second animation, so it has gone round more
    // than once.
    Tick(1.0f, 5);
    EXPECT_TRUE(Actor->Mesh->IsPlaying());
    Actor->Mesh->Stop();
    EXPECT_FALSE(Actor->Mesh->IsPlaying());
}

TEST_F(AnimInstance, ThePayloadIsAReflectedEngineStructure)
{
    // The reflected path leaves out the leading F of the C++ name, and the lookup must give the
    // very object that StaticStruct returns.
    EXPECT_EQ(FindTypeByPath("/Script/Engine.BranchingPointNotifyPayload"),
              static_cast<UField*>(FBranchingPointNotifyPayload::StaticStruct()));
    EXPECT_NE(FindTypeByPath("/Script/Engine.PlayMontageAnimNotifyDelegate__DelegateSignature"), nullptr);
    EXPECT_TRUE(FEventLog::Get().GetEventsOfKind(FName("Error")).IsEmpty());
}
} // namespace
