/*
 * Tests that a switch deactivates the cameras of its list when the player uses it from inside its
 * sphere. Moving the player into the sphere binds the switch to the player's use delegate,
 * UseAction runs what is bound, and moving out empties the delegate. The fixture sets up a distant
 * player and two cameras; a test then spawns its switches first and moves the player afterwards,
 * so that the overlap begins with the switch in place. Results are read from the cameras'
 * perception ticks, the delegate's bindings and the debug messages, which pile up until the test
 * ends.
 */
#include "game/ai/DeactivatorCamera.h"
#include "engine/ai/AIPerceptionComponent.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/Reflection.h"
#include "engine/world/BoxComponent.h"
#include "engine/world/SphereComponent.h"
#include "engine/world/StaticMeshComponent.h"
#include "game/ai/CameraDetection.h"
#include "tests/game/ai/RobotTestScene.h"

#include <gtest/gtest.h>

// Content's own listener on the player's use delegate.
class UGameAITestUseListener : public UObject
{
    GENERATED_BODY(UGameAITestUseListener, UObject)
public:
    int32 Calls = 0;
    void OnUsed() { ++Calls; }
};
IMPLEMENT_CLASS(UGameAITestUseListener, "/Script/GameTests")
void UGameAITestUseListener::RegisterReflection(TClassBuilder<UGameAITestUseListener>& Builder)
{
    Builder.Function("OnUsed", &UGameAITestUseListener::OnUsed, {});
}

namespace
{
// The switch stands at the origin; the player waits 500 units away.
const FVector Away(500, 0, 0);

// Spawns no switch itself, because the list and the place of the switch differ from test to test.
class GameAICameraSwitch : public FRobotTest
{
protected:
    void SetUp() override
    {
        // The base set-up makes the world that the spawns below need.
        FRobotTest::SetUp();
        // The player's capsule alone overlaps: its post-process box is switched off.
        Player = SpawnPlayer(
            FTransform(Away), nullptr,
            [](ABQ_00Character& Character)
            { Character.postProcessVolumeBound->SetCollisionEnabled(ECollisionEnabled::NoCollision); });
        First = Spawn<ACameraDetection>(FVector(0, 1000, 300));
        Second = Spawn<ACameraDetection>(FVector(0, -1000, 300));
    }
    // The list is filled after the spawn, when the switch has already begun play, so these tests
    // rely on the switch reading cams at the time of use.
    ADeactivatorCamera* SpawnSwitch(const FVector& Location, TArray<ACameraDetection*> Cameras)
    {
        ADeactivatorCamera* Switch = Spawn<ADeactivatorCamera>(Location);
        Switch->cams = std::move(Cameras);
        return Switch;
    }
    // A deactivated camera is still there, but its perception component no longer ticks.
    static bool IsDeactivated(const ACameraDetection& Camera)
    {
        return !Camera.aiPerception->IsComponentTickEnabled();
    }
    // Counts over the whole test, one message per live camera for each run of a switch, so a
    // second use adds to the first.
    int32 CountDeactivations() const
    {
        int32 Count = 0;
        for (const FString& Message : DebugMessages())
        {
            Count += Message == "deactive" ? 1 : 0;
        }
        return Count;
    }

    ABQ_00Character* Player = nullptr;
    ACameraDetection* First = nullptr;
    ACameraDetection* Second = nullptr;
};

TEST_F(GameAICameraSwitch, IsABodyWithASphereOfFiftyAroundIt)
{
    const ADeactivatorCamera* Switch = Spawn<ADeactivatorCamera>();
    EXPECT_EQ(Switch->GetRootComponent(), Switch->mesh);
    EXPECT_EQ(Switch->mesh->GetFName(), FName("mesh"));
    EXPECT_EQ(Switch->collider->GetFName(), FName("SphereComponent"));
    EXPECT_EQ(Switch->collider->GetAttachParent(), Switch->mesh);
    EXPECT_EQ(Switch->collider->GetUnscaledSphereRadius(), 50.0f);
    EXPECT_EQ(Switch->collider->GetCollisionProfileName(), FName("OverlapAllDynamic"));
    EXPECT_TRUE(Switch->PrimaryActorTick.bCanEverTick);
    EXPECT_TRUE(Switch->cams.IsEmpty());
}

TEST_F(GameAICameraSwitch, UsedInsideItsSphereItDeactivatesEveryCameraOfItsList)
{
    ACameraDetection* Destroyed = Spawn<ACameraDetection>(FVector(0, 0, 1000));
    SpawnSwitch(FVector::ZeroVector, {First, nullptr, Destroyed, Second});
    // Destroyed once it is in the list: neither this entry nor the null one may stop the walk
    // before Second is reached.
    Destroyed->Destroy();

    // At 500 units nothing is bound yet, so this use reaches no switch.
    Player->UseAction();
    EXPECT_FALSE(IsDeactivated(*First)) << "used from afar";

    Player->SetActorLocation(FVector(40, 0, 0));
    Player->UseAction();
    EXPECT_TRUE(IsDeactivated(*First));
    EXPECT_TRUE(IsDeactivated(*Second));
    EXPECT_EQ(CountDeactivations(), 2);

    // Again: the same cameras again, which stay deactivated.
    Player->UseAction();
    // Using the switch does not unbind it, and cameras already off are reported again: 2 + 2 = 4.
    EXPECT_EQ(CountDeactivations(), 4);
    EXPECT_TRUE(IsDeactivated(*First));
}

TEST_F(GameAICameraSwitch, LeavingTheSphereEmptiesTheUseDelegateContentsBindingsToo)
{
    SpawnSwitch(FVector::ZeroVector, {First});
    UGameAITestUseListener* Listener = NewObject<UGameAITestUseListener>();
    Player->OnUseDelegate.AddDynamic(Listener, &UGameAITestUseListener::OnUsed);
    Player->SetActorLocation(FVector(40, 0, 0));
    // One binding is the listener's, the other was added by the switch when the overlap began.
    EXPECT_EQ(Player->OnUseDelegate.GetBindings().Num(), 2);

    Player->SetActorLocation(Away);
    // The switch does not remove just its own binding: the listener goes with it, so its count
    // stays at 0 below.
    EXPECT_FALSE(Player->OnUseDelegate.IsBound());
    Player->UseAction();
    EXPECT_FALSE(IsDeactivated(*First));
    EXPECT_EQ(Listener->Calls, 0);
}

TEST_F(GameAICameraSwitch, LeavingOneOfTwoOverlappingSpheresUnbindsBoth)
{
    SpawnSwitch(FVector(-30, 0, 0), {First});
    SpawnSwitch(FVector(30, 0, 0), {Second});
    Player->SetActorLocation(FVector(0, 0, 0));
    EXPECT_EQ(Player->OnUseDelegate.GetBindings().Num(), 2);

    // Out of the first sphere only: 95 units from its centre, 35 from the second's.
    Player->SetActorLocation(FVector(65, 0, 0));
    // The end overlap of the first sphere has cleared the delegate, and the second sphere, never
    // left, gives no new begin overlap to bind it again.
    Player->UseAction();
    EXPECT_FALSE(IsDeactivated(*First));
    EXPECT_FALSE(IsDeactivated(*Second)) << "still inside the second sphere, but unbound";

    // Only a new begin overlap binds the second switch again.
    Player->SetActorLocation(FVector(200, 0, 0));
    // From 200, outside both spheres, back to 65: that is 35 from the second centre and 95 from
    // the first, so the second switch alone binds.
    Player->SetActorLocation(FVector(65, 0, 0));
    Player->UseAction();
    EXPECT_TRUE(IsDeactivated(*Second));
    EXPECT_FALSE(IsDeactivated(*First));
}

TEST_F(GameAICameraSwitch, EachOverlappingComponentOfThePlayerBindsOnceAndTheFirstToLeaveUnbindsAll)
{
    SpawnSwitch(FVector::ZeroVector, {First});
    // The post-process box sits at the camera, 64 units above the capsule's centre.
    Player->postProcessVolumeBound->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
    Player->postProcessVolumeBound->SetBoxExtent(FVector(10, 10, 10));
    // The box centre is now at height -30 + 64 = 34 and the box spans 24 to 44, inside the radius
    // of 50; the capsule overlaps as well, which makes two bindings.
    Player->SetActorLocation(FVector(0, 0, -30));
    EXPECT_EQ(Player->OnUseDelegate.GetBindings().Num(), 2);
    Player->UseAction();
    EXPECT_EQ(CountDeactivations(), 2) << "once per binding";

    // The box leaves the sphere (it is 100 above it) while the capsule still reaches into it.
    Player->SetActorLocation(FVector(0, 0, 40));
    // The box bottom is at 40 + 64 - 10 = 94, beyond 50. Its end overlap clears the capsule's
    // binding too.
    EXPECT_FALSE(Player->OnUseDelegate.IsBound());
}

TEST_F(GameAICameraSwitch, OtherActorsChangeNothing)
{
    SpawnSwitch(FVector::ZeroVector, {First});
    // This robot is inside the sphere before the player comes and must add no binding.
    SpawnRobot(FVector(20, 0, 0));
    Player->SetActorLocation(FVector(40, 0, 0));
    // The second robot enters and leaves while the player is bound; its end overlap must not empty
    // the player's delegate.
    SpawnRobot(FVector(-20, 0, 0))->SetActorLocation(Away);
    EXPECT_EQ(Player->OnUseDelegate.GetBindings().Num(), 1);
}

TEST_F(GameAICameraSwitch, AnEmptyListDeactivatesNothing)
{
    SpawnSwitch(FVector::ZeroVector, {});
    Player->SetActorLocation(FVector(40, 0, 0));
    // The switch is bound and runs here, but has no camera to walk over.
    Player->UseAction();
    EXPECT_EQ(CountDeactivations(), 0);
    EXPECT_FALSE(IsDeactivated(*First));
}
} // namespace
