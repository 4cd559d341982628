/*
 * Tests how sockets of a skeletal mesh resolve to transforms and carry attached parts. The fixture
 * places an actor at (100, 0, 0), turned by 90 degrees, and gives it the arm mesh, so that
 * component space and world space differ. The tests query the sockets directly, attach the loose
 * part under different scale rules, swap the mesh beneath an attached part, and load a mesh with a
 * faulty socket to read the error.
 */
#include "engine/assets/SkeletalMesh.h"
#include "engine/object/Reflection.h"
#include "engine/world/SkeletalMeshComponent.h"
#include "tests/engine/core/CoreTestHelpers.h"
#include "tests/support/engine/PlayingWorldTest.h"

#include <gtest/gtest.h>

namespace
{
const FName WristSocket("R_wristEnd_JSocket");
const FName ScaledSocket("ScaledSocket");
} // namespace

// A mesh at the root and a loose part that tests attach to it.
class ARenderTestMeshActor : public AActor
{
    GENERATED_BODY(ARenderTestMeshActor, AActor)
public:
    ARenderTestMeshActor()
    {
        Mesh = CreateDefaultSubobject<USkeletalMeshComponent>(FName("Mesh"));
        RootComponent = Mesh;
        // Left unattached here, so a test decides the parent, socket and rules itself.
        Part = CreateDefaultSubobject<USceneComponent>(FName("Part"));
    }

    USkeletalMeshComponent* Mesh = nullptr;
    USceneComponent* Part = nullptr;
};
IMPLEMENT_CLASS(ARenderTestMeshActor, "/Script/EngineTests")
void ARenderTestMeshActor::RegisterReflection(TClassBuilder<ARenderTestMeshActor>& /*Builder*/) {}

namespace
{
class RenderSkeletalMeshSockets : public FPlayingWorldTest
{
protected:
    void SetUp() override
    {
        FPlayingWorldTest::SetUp();
        Arm = Load<USkeletalMesh>("/Game/Render/SK_Arm");
        Actor = Spawn<ARenderTestMeshActor>(FVector(100, 0, 0));
        Actor->SetActorRotation(FRotator(0, 90, 0));
        Actor->Mesh->SetSkeletalMesh(Arm);
    }

    USkeletalMesh* Arm = nullptr;
    ARenderTestMeshActor* Actor = nullptr;
};

TEST_F(RenderSkeletalMeshSockets, SocketTransformIsTheMeshsSocketInComponentOrWorldSpace)
{
    const FTransform World = Actor->Mesh->GetSocketTransform(WristSocket, RTS_World);
    // Yaw 90 turns the socket's offset (10, 0, 50) into (0, 10, 50), and the actor's (100, 0, 0)
    // is added to that.
    EXPECT_TRUE(NearlyEquals(World.GetLocation(), FVector(100, 10, 50)));
    EXPECT_TRUE(NearlyEquals(World.Rotator(), FRotator(0, 180, 0)));
    const FTransform Local = Actor->Mesh->GetSocketTransform(WristSocket, RTS_Component);
    EXPECT_TRUE(NearlyEquals(Local.GetLocation(), FVector(10, 0, 50)));
    EXPECT_TRUE(Actor->Mesh->DoesSocketExist(WristSocket));
    // Socket names are FNames, which compare without regard to case.
    EXPECT_TRUE(Actor->Mesh->DoesSocketExist(FName("r_wristend_jsocket")));
}

TEST_F(RenderSkeletalMeshSockets, AnUnknownSocketIsTheComponentItself)
{
    // FName() is the None name, which must fall back to the component just as an unmatched name
    // does.
    for (FName Socket : {FName("NoSuchSocket"), FName()})
    {
        EXPECT_FALSE(Actor->Mesh->DoesSocketExist(Socket));
        EXPECT_TRUE(Actor->Mesh->GetSocketTransform(Socket).Equals(Actor->Mesh->GetComponentTransform()));
        EXPECT_TRUE(Actor->Mesh->GetSocketTransform(Socket, RTS_Component).Equals(FTransform::Identity));
    }
    // Without a mesh there are no sockets, so even a name that was good before is unknown.
    Actor->Mesh->SetSkeletalMesh(nullptr);
    EXPECT_FALSE(Actor->Mesh->DoesSocketExist(WristSocket));
}

struct FSocketAttachCase
{
    const char* Socket;
    EAttachmentRule ScaleRule;
    FVector ExpectedScale;
};

class RenderSkeletalMeshSocketAttach : public RenderSkeletalMeshSockets,
                                       public ::testing::WithParamInterface<FSocketAttachCase>
{
};

TEST_P(RenderSkeletalMeshSocketAttach, SnappingPutsThePartAtTheSocketAndItFollowsTheMesh)
{
    const FSocketAttachCase& Case = GetParam();
    // A scale of 3 differs from the scale 2 expected on snapping, so the two scale rules cannot be
    // mistaken for each other.
    Actor->Part->SetWorldScale3D(FVector(3, 3, 3));
    ASSERT_TRUE(Actor->Part->K2_AttachToComponent(Actor->Mesh, FName(Case.Socket),
                                                  EAttachmentRule::SnapToTarget,
                                                  EAttachmentRule::SnapToTarget, Case.ScaleRule, false));

    const FTransform Socket = Actor->Mesh->GetSocketTransform(FName(Case.Socket));
    EXPECT_TRUE(NearlyEquals(Actor->Part->GetComponentLocation(), Socket.GetLocation()));
    EXPECT_TRUE(NearlyEquals(Actor->Part->GetComponentRotation(), Socket.Rotator()));
    EXPECT_TRUE(NearlyEquals(Actor->Part->GetComponentScale(), Case.ExpectedScale));

    Actor->SetActorLocation(FVector(0, 0, 0));
    EXPECT_TRUE(NearlyEquals(Actor->Part->GetComponentLocation(),
                             Actor->Mesh->GetSocketTransform(FName(Case.Socket)).GetLocation()));
}

// On ScaledSocket, KeepWorld must cancel the socket's own scale to stay at 3, while SnapToTarget
// takes over its 2.
INSTANTIATE_TEST_SUITE_P(
    Render, RenderSkeletalMeshSocketAttach,
    ::testing::Values(FSocketAttachCase{"R_wristEnd_JSocket", EAttachmentRule::KeepWorld, FVector(3, 3, 3)},
                      FSocketAttachCase{"ScaledSocket", EAttachmentRule::KeepWorld, FVector(3, 3, 3)},
                      FSocketAttachCase{"ScaledSocket", EAttachmentRule::SnapToTarget, FVector(2, 2, 2)}));

TEST_F(RenderSkeletalMeshSockets, PartsAtASocketMoveWithANewMesh)
{
    Actor->Part->K2_AttachToComponent(Actor->Mesh, WristSocket, EAttachmentRule::SnapToTarget,
                                      EAttachmentRule::SnapToTarget, EAttachmentRule::KeepWorld, false);
    // The attachment survives the loss of the mesh: the socket then resolves to the component
    // itself, and the part goes there.
    Actor->Mesh->SetSkeletalMesh(nullptr);
    EXPECT_TRUE(NearlyEquals(Actor->Part->GetComponentLocation(), Actor->Mesh->GetComponentLocation()));
    Actor->Mesh->SetSkeletalMesh(Arm);
    EXPECT_TRUE(NearlyEquals(Actor->Part->GetComponentLocation(), FVector(100, 10, 50)));
}

TEST_F(RenderSkeletalMeshSockets, ASocketWithAnUnknownFieldFailsToLoadNamingIt)
{
    FString Error;
    // Loaded through the registry directly, since a failure with its error text is the expected
    // result here.
    EXPECT_EQ(Registry.LoadObject<USkeletalMesh>("/Game/Render/SK_BadSocket", Error), nullptr);
    EXPECT_TRUE(Error.Contains("SK_BadSocket.json")) << Error;
    EXPECT_TRUE(Error.Contains("Bone")) << Error;
}
} // namespace
