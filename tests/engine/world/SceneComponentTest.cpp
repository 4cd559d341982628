/*
 * Checks how scene components combine their places and flags along an attachment tree: attaching
 * by rule and socket, moving, detaching, visibility, local moves and destruction. The fixtures
 * build on each other: one adds an actor to the test world, the next hangs a chain of two
 * components below its root, so that a change to one link can be read at the others. Expected
 * places are worked out by applying scale first, then rotation, then translation, from child to
 * parent. Yaw 90 turns the X axis onto the Y axis.
 */
#include "engine/log/EventLog.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/Reflection.h"
#include "engine/object/ScriptCall.h"
#include "tests/engine/world/WorldTestActors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

// A component with one socket, "Hand": 50 above it, turned by yaw 90.
class UWorldSocketComponent : public USceneComponent
{
    GENERATED_BODY(UWorldSocketComponent, USceneComponent)
public:
    static FTransform HandRelative()
    {
        return FTransform(FRotator(0.0f, 90.0f, 0.0f), FVector(0.0f, 0.0f, 50.0f));
    }

    // Names other than "Hand" go to the base class. For the socket, the world transform is the
    // relative one followed by the component's own: under a parent scaled by 2, the height of 50
    // becomes 100 in the world. Other spaces get the relative transform unchanged.
    FTransform GetSocketTransform(FName InSocketName, ERelativeTransformSpace TransformSpace) const override
    {
        if (!DoesSocketExist(InSocketName))
        {
            return Super::GetSocketTransform(InSocketName, TransformSpace);
        }
        return TransformSpace == RTS_World ? HandRelative() * GetComponentTransform() : HandRelative();
    }
    bool DoesSocketExist(FName InSocketName) const override { return InSocketName == FName("Hand"); }
};
IMPLEMENT_CLASS(UWorldSocketComponent, "/Script/EngineTests")
void UWorldSocketComponent::RegisterReflection(TClassBuilder<UWorldSocketComponent>& /*Builder*/) {}

class FSceneComponentTest : public FWorldTest
{
protected:
    void SetUp() override
    {
        // Has to come first, since the actor is spawned into the world it sets up.
        FWorldTest::SetUp();
        Actor = SpawnTestActor(World, "Actor");
    }

    // Makes a component owned by the actor and registers it, but attaches it to nothing; attaching
    // is left to the test.
    template <class T = USceneComponent> T* MakeComponent(const char* Name)
    {
        T* Component = NewObject<T>(Actor, T::StaticClass(), FName(Name));
        Component->RegisterComponent();
        return Component;
    }

    AWorldTestActor* Actor = nullptr;
};

// The attachment rules and socket for one case, with the world place the child should have
// afterwards. An empty socket name attaches to the parent itself.
struct FAttachmentCase
{
    const char* Name;
    FAttachmentTransformRules Rules;
    const char* Socket;
    FVector WorldLocation;
    float WorldYaw;
    float WorldScale;

    friend void PrintTo(const FAttachmentCase& Case, std::ostream* Stream) { *Stream << Case.Name; }
};

class WorldAttachment : public FSceneComponentTest, public ::testing::WithParamInterface<FAttachmentCase>
{
};

TEST_P(WorldAttachment, TheRulesDecideWhereTheChildEndsUp)
{
    const FAttachmentCase& Case = GetParam();
    UWorldSocketComponent* Parent = MakeComponent<UWorldSocketComponent>("Parent");
    Parent->SetWorldTransform(
        FTransform(FRotator(0.0f, 90.0f, 0.0f), FVector(100.0f, 0.0f, 0.0f), FVector(2.0f)));
    USceneComponent* Child = MakeComponent("Child");
    Child->SetWorldTransform(
        FTransform(FRotator(0.0f, 45.0f, 0.0f), FVector(10.0f, 20.0f, 30.0f), FVector(3.0f)));

    // The child is unattached until now, so its world transform above is also its relative one.
    // That is what the rules that keep the relative transform start from.
    ASSERT_TRUE(Child->AttachToComponent(Parent, Case.Rules, FName(Case.Socket)));

    EXPECT_EQ(Child->GetAttachParent(), Parent);
    EXPECT_EQ(Child->GetAttachSocketName(), FName(Case.Socket));
    EXPECT_THAT(Parent->GetAttachChildren(), ElementsAre(Child));
    EXPECT_TRUE(Child->GetComponentLocation().Equals(Case.WorldLocation, 1e-3f))
        << Child->GetComponentLocation();
    EXPECT_TRUE(Child->GetComponentRotation().Equals(FRotator(0.0f, Case.WorldYaw, 0.0f), 1e-3f))
        << Child->GetComponentRotation();
    EXPECT_TRUE(Child->GetComponentScale().Equals(FVector(Case.WorldScale), 1e-4f))
        << Child->GetComponentScale();
}

// KeepRelative: (10, 20, 30) scaled by 2 is (20, 40, 60), turned by yaw 90 is (-40, 20, 60), and
// moved by the parent's 100 is (60, 20, 60); yaw is 45 + 90 and scale 3 * 2. The socket lies at
// (100, 0, 100) with yaw 90 + 90 = 180 and scale 2, which the snapping cases take over, except for
// a scale kept at 3. At the socket, KeepRelative turns (20, 40, 60) into (-20, -40, 60), giving
// (80, -40, 160) and yaw 225, that is -135.
INSTANTIATE_TEST_SUITE_P(
    Rules, WorldAttachment,
    ::testing::Values(FAttachmentCase{"KeepRelative", FAttachmentTransformRules::KeepRelativeTransform, "",
                                      FVector(60.0f, 20.0f, 60.0f), 135.0f, 6.0f},
                      FAttachmentCase{"KeepWorld", FAttachmentTransformRules::KeepWorldTransform, "Hand",
                                      FVector(10.0f, 20.0f, 30.0f), 45.0f, 3.0f},
                      FAttachmentCase{"SnapToTargetAtSocket",
                                      FAttachmentTransformRules::SnapToTargetIncludingScale, "Hand",
                                      FVector(100.0f, 0.0f, 100.0f), 180.0f, 2.0f},
                      FAttachmentCase{"SnapLocationAndRotationKeepWorldScale",
                                      FAttachmentTransformRules(EAttachmentRule::SnapToTarget,
                                                                EAttachmentRule::SnapToTarget,
                                                                EAttachmentRule::KeepWorld, false),
                                      "Hand", FVector(100.0f, 0.0f, 100.0f), 180.0f, 3.0f},
                      FAttachmentCase{"KeepRelativeAtSocket",
                                      FAttachmentTransformRules::KeepRelativeTransform, "Hand",
                                      FVector(80.0f, -40.0f, 160.0f), -135.0f, 6.0f}),
    [](const ::testing::TestParamInfo<FAttachmentCase>& Info) { return Info.param.Name; });

class WorldSceneHierarchy : public FSceneComponentTest
{
protected:
    // Builds Root, Mid, Leaf. With the actor at the origin, Mid is at (100, 0, 0) and Leaf 10
    // above it. The offsets are set after attaching, so they are relative to the parent.
    void SetUp() override
    {
        FSceneComponentTest::SetUp();
        Mid = MakeComponent("Mid");
        Mid->AttachToComponent(Actor->Root, FAttachmentTransformRules::KeepRelativeTransform);
        Leaf = MakeComponent("Leaf");
        Leaf->AttachToComponent(Mid, FAttachmentTransformRules::KeepRelativeTransform);
        Mid->SetRelativeLocation(FVector(100.0f, 0.0f, 0.0f));
        Leaf->SetRelativeLocation(FVector(0.0f, 0.0f, 10.0f));
    }

    USceneComponent* Mid = nullptr;
    USceneComponent* Leaf = nullptr;
};

TEST_F(WorldSceneHierarchy, MovingAComponentMovesEveryDescendant)
{
    Actor->SetActorLocation(FVector(0.0f, 0.0f, 1000.0f));
    EXPECT_TRUE(Leaf->GetComponentLocation().Equals(FVector(100.0f, 0.0f, 1010.0f)));

    // The turn is about the root, so Mid's offset (100, 0) swings round to (0, 100). The heights
    // stay as they were.
    Actor->SetActorRotation(FRotator(0.0f, 90.0f, 0.0f));
    EXPECT_TRUE(Leaf->GetComponentLocation().Equals(FVector(0.0f, 100.0f, 1010.0f), 1e-3f));
    EXPECT_TRUE(Leaf->GetForwardVector().Equals(FVector(0.0f, 1.0f, 0.0f)));

    // Mid's scale doubles Leaf's offset in the world from 10 to 20, hence 1020, while the stored
    // relative offset stays 10.
    Mid->SetRelativeScale3D(FVector(2.0f));
    EXPECT_TRUE(Leaf->GetComponentLocation().Equals(FVector(0.0f, 100.0f, 1020.0f), 1e-3f));
    EXPECT_TRUE(Leaf->GetRelativeTransform().GetLocation().Equals(FVector(0.0f, 0.0f, 10.0f)));

    TArray<USceneComponent*> Descendants;
    // Passing true asks for all descendants and not just direct children; a parent comes before
    // its child.
    Actor->Root->GetChildrenComponents(true, Descendants);
    EXPECT_THAT(Descendants, ElementsAre(Mid, Leaf));
}

TEST_F(WorldSceneHierarchy, SettingTheRelativeLocationKeepsTheRelativeRotation)
{
    Mid->SetRelativeRotation(FRotator(0.0f, 90.0f, 0.0f));
    Leaf->SetRelativeLocation(FVector(10.0f, 0.0f, 0.0f));

    Mid->SetRelativeLocation(FVector(0.0f, 100.0f, 0.0f));

    EXPECT_TRUE(Mid->RelativeRotation.Equals(FRotator(0.0f, 90.0f, 0.0f)));
    EXPECT_TRUE(Mid->GetComponentLocation().Equals(FVector(0.0f, 100.0f, 0.0f)));
    // Leaf's offset (10, 0, 0), turned by Mid's yaw of 90, is (0, 10, 0). Added to Mid's new place
    // it gives (0, 110, 0); had the rotation been lost, Leaf would be at (10, 100, 0).
    EXPECT_TRUE(Leaf->GetComponentLocation().Equals(FVector(0.0f, 110.0f, 0.0f), 1e-3f))
        << "the children follow, turned as before";
}

TEST_F(WorldSceneHierarchy, SettingAWorldPlaceUnderAParentStoresItRelativeToTheParent)
{
    // Turning the actor puts Mid at (0, 100, 0) with yaw 90, the frame in which Leaf's world
    // values are stored.
    Actor->SetActorTransform(FTransform(FRotator(0.0f, 90.0f, 0.0f), FVector(0.0f, 0.0f, 0.0f)));

    Leaf->SetWorldLocation(FVector(0.0f, 100.0f, 50.0f));
    Leaf->SetWorldRotation(FRotator(0.0f, 180.0f, 0.0f));

    // Leaf is placed straight above Mid, so just the height of 50 remains. The world yaw of 180
    // becomes 180 - 90 = 90 relative to Mid.
    EXPECT_TRUE(Leaf->GetRelativeTransform().GetLocation().Equals(FVector(0.0f, 0.0f, 50.0f), 1e-3f));
    EXPECT_TRUE(Leaf->RelativeRotation.Equals(FRotator(0.0f, 90.0f, 0.0f), 1e-3f));
    EXPECT_TRUE(Leaf->GetComponentRotation().Equals(FRotator(0.0f, 180.0f, 0.0f), 1e-3f));
}

TEST_F(WorldSceneHierarchy, DetachingKeepsTheWorldPlace)
{
    Actor->SetActorLocation(FVector(5.0f, 0.0f, 0.0f));

    Leaf->DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);

    EXPECT_EQ(Leaf->GetAttachParent(), nullptr);
    EXPECT_TRUE(Mid->GetAttachChildren().IsEmpty());
    EXPECT_TRUE(Leaf->GetComponentLocation().Equals(FVector(105.0f, 0.0f, 10.0f)));
    // Without a parent, the relative location has to be rewritten as the world location: 5 + 100
    // along X and 10 up.
    EXPECT_TRUE(Leaf->RelativeLocation.Equals(FVector(105.0f, 0.0f, 10.0f)));
}

TEST_F(WorldSceneHierarchy, AttachingBelowItselfIsRefused)
{
    // A descendant or the component itself as parent would close a loop in the tree, and null is
    // no parent at all. Each attempt is refused with one error and leaves the present attachment
    // alone.
    EXPECT_FALSE(Mid->AttachToComponent(Leaf, FAttachmentTransformRules::KeepWorldTransform));
    EXPECT_FALSE(Mid->AttachToComponent(Mid, FAttachmentTransformRules::KeepWorldTransform));
    EXPECT_FALSE(Mid->AttachToComponent(nullptr, FAttachmentTransformRules::KeepWorldTransform));

    EXPECT_EQ(Mid->GetAttachParent(), Actor->Root);
    EXPECT_EQ(FEventLog::Get().GetEventsOfKind(FName("Error")).Num(), 3);
}

// The visibility all three components start with, the change made to Mid, and what each should
// report afterwards.
struct FVisibilityCase
{
    const char* Name;
    bool bStartVisible;
    bool bNewVisibility;
    bool bPropagate;
    bool bRootVisible;
    bool bMidVisible;
    bool bLeafVisible;

    friend void PrintTo(const FVisibilityCase& Case, std::ostream* Stream) { *Stream << Case.Name; }
};

class WorldVisibility : public WorldSceneHierarchy, public ::testing::WithParamInterface<FVisibilityCase>
{
};

TEST_P(WorldVisibility, SetsTheComponentAndWithPropagationEveryDescendant)
{
    const FVisibilityCase& Case = GetParam();
    // Propagating from the root puts all three components into the same state before Mid is
    // changed.
    Actor->Root->SetVisibility(Case.bStartVisible, true);

    Mid->SetVisibility(Case.bNewVisibility, Case.bPropagate);

    EXPECT_EQ(Actor->Root->IsVisible(), Case.bRootVisible);
    EXPECT_EQ(Mid->IsVisible(), Case.bMidVisible);
    EXPECT_EQ(Leaf->IsVisible(), Case.bLeafVisible);
}

// The root keeps its starting state in all cases, and Leaf changes only with propagation. In
// ShowAlone Mid becomes visible under a hidden root, so a component's visibility does not depend
// on its parent's.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorldVisibility,
    ::testing::Values(FVisibilityCase{"HideAlone", true, false, false, true, false, true},
                      FVisibilityCase{"HidePropagated", true, false, true, true, false, false},
                      FVisibilityCase{"ShowAlone", false, true, false, false, true, false},
                      FVisibilityCase{"ShowPropagated", false, true, true, false, true, true}),
    [](const ::testing::TestParamInfo<FVisibilityCase>& Info) { return Info.param.Name; });

TEST_F(WorldSceneHierarchy, HiddenInGameHidesAVisibleComponent)
{
    Mid->SetHiddenInGame(true, true);

    // Hiding in game leaves the bVisible flag as it was; IsVisible takes both settings into
    // account. The second argument carries the setting down to Leaf.
    EXPECT_TRUE(Mid->bVisible);
    EXPECT_FALSE(Mid->IsVisible());
    EXPECT_FALSE(Leaf->IsVisible());
    EXPECT_TRUE(Actor->Root->IsVisible());
}

class WorldLocalMoves : public WorldSceneHierarchy
{
};

TEST_F(WorldLocalMoves, K2_AddLocalOffsetMovesAlongTheComponentsOwnAxes)
{
    Actor->SetActorRotation(FRotator(0.0f, 90.0f, 0.0f));
    Leaf->SetRelativeRotation(FRotator(0.0f, 90.0f, 0.0f));
    const FVector Start = Leaf->GetComponentLocation();
    FHitResult Hit;
    // Set beforehand to show that a move without a sweep resets the hit result.
    Hit.bBlockingHit = true;

    Leaf->K2_AddLocalOffset(FVector(10.0f, 0.0f, 0.0f), false, Hit, false);

    // Leaf's world yaw is 90 + 90 = 180, so 10 along its own X axis is -10 along the world's.
    EXPECT_TRUE((Leaf->GetComponentLocation() - Start).Equals(FVector(-10.0f, 0.0f, 0.0f), 1e-3f));
    // Relative to Mid only Leaf's own yaw of 90 counts, so the step is stored as 10 along Y,
    // beside the height of 10 it already had.
    EXPECT_TRUE(Leaf->RelativeLocation.Equals(FVector(0.0f, 10.0f, 10.0f), 1e-3f));
    EXPECT_FALSE(Hit.bBlockingHit);
}

TEST_F(WorldLocalMoves, K2_AddLocalRotationTurnsAboutTheComponentsOwnAxes)
{
    Leaf->SetRelativeRotation(FRotator(45.0f, 0.0f, 0.0f));
    USceneComponent* Twin = MakeComponent("Twin");
    Twin->AttachToComponent(Mid, FAttachmentTransformRules::KeepRelativeTransform);
    Twin->SetRelativeRotation(FRotator(45.0f, 0.0f, 0.0f));
    FHitResult Hit;

    // The same turn in two ways from the same pitch of 45. The local one goes about Leaf's tilted
    // up axis and brings the forward vector onto its old right axis, (0, 1, 0). The relative one
    // adds to the yaw and keeps the pitch, so Twin still points upwards at 45 degrees.
    Leaf->K2_AddLocalRotation(FRotator(0.0f, 90.0f, 0.0f), false, Hit, false);
    Twin->AddRelativeRotation(FRotator(0.0f, 90.0f, 0.0f));

    EXPECT_TRUE(Leaf->GetForwardVector().Equals(FVector(0.0f, 1.0f, 0.0f), 1e-4f))
        << Leaf->GetForwardVector();
    const float Half = FMath::Sqrt(0.5f);
    EXPECT_TRUE(Twin->GetForwardVector().Equals(FVector(0.0f, Half, Half), 1e-4f))
        << Twin->GetForwardVector();
}

TEST_F(WorldLocalMoves, RepeatedLocalTurnsComeFullCircle)
{
    FHitResult Hit;
    for (int32 Step = 0; Step < 36; ++Step)
    {
        // 36 turns of 10 degrees make 360. The tolerances below leave room for the rounding
        // gathered over the steps.
        Mid->K2_AddLocalRotation(FRotator(0.0f, 10.0f, 0.0f), false, Hit, false);
    }

    EXPECT_TRUE(Mid->GetComponentQuat().Equals(FQuat::Identity, 1e-4f));
    // Leaf stands on the axis Mid turns about, so it should not have moved from its starting
    // place.
    EXPECT_TRUE(Leaf->GetComponentLocation().Equals(FVector(100.0f, 0.0f, 10.0f), 1e-2f));
}

class WorldComponentDestroy : public WorldSceneHierarchy
{
};

// Native code's DestroyComponent, and content's K2_DestroyComponent called by name.
struct FDestroyCase
{
    const char* Name;
    // A plain function pointer, so the lambdas given for it must not capture anything; they get
    // what they need as arguments.
    void (*Destroy)(USceneComponent& Component, AActor& Caller);

    friend void PrintTo(const FDestroyCase& Case, std::ostream* Stream) { *Stream << Case.Name; }
};

class WorldComponentDestroyBy : public WorldComponentDestroy,
                                public ::testing::WithParamInterface<FDestroyCase>
{
};

TEST_P(WorldComponentDestroyBy, ChildrenAreNotPromotedAndKeepTheirWorldPlace)
{
    Actor->SetActorLocation(FVector(0.0f, 50.0f, 0.0f));

    GetParam().Destroy(*Mid, *Actor);

    EXPECT_TRUE(Mid->IsPendingKill());
    EXPECT_FALSE(Mid->IsRegistered());
    // Leaf loses its parent and is not handed up to the root, whose list of children must end up
    // empty.
    EXPECT_EQ(Leaf->GetAttachParent(), nullptr);
    EXPECT_TRUE(Actor->Root->GetAttachChildren().IsEmpty());
    // Mid was at (100, 50, 0) when destroyed, and Leaf keeps its place 10 above that.
    EXPECT_TRUE(Leaf->GetComponentLocation().Equals(FVector(100.0f, 50.0f, 10.0f)));
    EXPECT_EQ(Actor->GetRootComponent(), Actor->Root);
    TArray<USceneComponent*> SceneComponents;
    Actor->GetComponents(SceneComponents);
    // Leaf still belongs to the actor although it is no longer attached to anything; Mid is no
    // longer among the actor's components.
    EXPECT_THAT(SceneComponents, ElementsAre(Actor->Root, Leaf));
}

// Both routes have to leave the same state behind.
INSTANTIATE_TEST_SUITE_P(Callers, WorldComponentDestroyBy,
                         ::testing::Values(FDestroyCase{"DestroyComponent",
                                                        [](USceneComponent& Component, AActor& /*Caller*/)
                                                        { Component.DestroyComponent(); }},
                                           FDestroyCase{"K2_DestroyComponentByName",
                                                        [](USceneComponent& Component, AActor& Caller)
                                                        {
                                                            // The call by name passes the calling actor as an
                                                            // object argument, and its result shows that the
                                                            // function was found and run.
                                                            EXPECT_TRUE(CallFunctionByName(
                                                                &Component, FName("K2_DestroyComponent"),
                                                                static_cast<UObject*>(&Caller)));
                                                        }}),
                         [](const ::testing::TestParamInfo<FDestroyCase>& Info) { return Info.param.Name; });

TEST_F(WorldComponentDestroy, DestroyingTheRootLeavesTheActorWithoutRoot)
{
    Actor->SetActorLocation(FVector(0.0f, 50.0f, 0.0f));

    Actor->Root->DestroyComponent();

    EXPECT_EQ(Actor->GetRootComponent(), nullptr);
    // An actor without a root reports the zero vector, not the (0, 50, 0) its root last had.
    EXPECT_EQ(Actor->GetActorLocation(), FVector::ZeroVector);
    EXPECT_EQ(Mid->GetAttachParent(), nullptr);
    // Mid is cut loose at its world place, the root's 50 along Y plus its own 100 along X.
    EXPECT_TRUE(Mid->GetComponentLocation().Equals(FVector(100.0f, 50.0f, 0.0f)));
    // The world must be able to tick with an actor that has no root. Leaf is still attached to Mid
    // and stays 10 above it.
    World->Tick(0.1f);
    EXPECT_TRUE(Leaf->GetComponentLocation().Equals(FVector(100.0f, 50.0f, 10.0f)));
}
