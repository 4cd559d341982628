/*
 * Tests sockets on a static mesh component and the attachment of a whole actor to one. Two actors
 * take part: the structure, which carries the mesh with the socket, and the rider, whose root is
 * snapped onto it. After attaching, the tests move the structure and take away its mesh to see
 * where the rider goes; a rider whose root is destroyed must be refused.
 */
#include "engine/assets/StaticMesh.h"
#include "engine/world/StaticMeshActor.h"
#include "engine/world/StaticMeshComponent.h"
#include "tests/engine/core/CoreTestHelpers.h"
#include "tests/support/engine/PlayingWorldTest.h"

#include <gtest/gtest.h>

namespace
{
const FName BeaconSocket("BeaconSocket");

// A structure whose mesh has "BeaconSocket" 200 units up, turned 45 degrees and doubled, and a second
// actor that tests attach to it by its root.
class RenderStaticMeshSockets : public FPlayingWorldTest
{
protected:
    void SetUp() override
    {
        FPlayingWorldTest::SetUp();
        StructureMesh = Load<UStaticMesh>("/Game/Render/SM_Structure");
        Structure = Spawn<AStaticMeshActor>(FVector(100, 0, 0));
        Structure->SetActorRotation(FRotator(0, 90, 0));
        Structure->GetStaticMeshComponent()->SetStaticMesh(StructureMesh);
        // Starts with a location, rotation and scale unlike the socket's, so a part of the
        // transform that snapping left alone would show.
        Rider = World->SpawnActor<AStaticMeshActor>(
            AStaticMeshActor::StaticClass(),
            FTransform(FRotator(10, 20, 30), FVector(-500, 40, 7), FVector(3)));
    }

    UStaticMeshComponent* StructureComponent() const { return Structure->GetStaticMeshComponent(); }

    UStaticMesh* StructureMesh = nullptr;
    AStaticMeshActor* Structure = nullptr;
    AStaticMeshActor* Rider = nullptr;
};

TEST_F(RenderStaticMeshSockets, TheSocketIsTheMeshsInComponentOrWorldSpaceWhateverTheLetterCase)
{
    for (FName Socket : {BeaconSocket, FName("beaconsocket")})
    {
        EXPECT_TRUE(StructureComponent()->DoesSocketExist(Socket));
        const FTransform World = StructureComponent()->GetSocketTransform(Socket);
        // The offset lies on the Z axis, so the structure's yaw leaves it as it is.
        EXPECT_TRUE(NearlyEquals(World.GetLocation(), FVector(100, 0, 200)));
        // Yaws add up: 90 from the structure and 45 from the socket.
        EXPECT_TRUE(NearlyEquals(World.Rotator(), FRotator(0, 135, 0)));
        EXPECT_TRUE(NearlyEquals(World.GetScale3D(), FVector(2)));
        EXPECT_TRUE(
            NearlyEquals(StructureComponent()->GetSocketTransform(Socket, RTS_Component).GetLocation(),
                         FVector(0, 0, 200)));
    }
}

TEST_F(RenderStaticMeshSockets, AnUnknownSocketOrNoMeshIsTheComponentItself)
{
    EXPECT_FALSE(StructureComponent()->DoesSocketExist(FName("NoSuchSocket")));
    EXPECT_TRUE(StructureComponent()
                    ->GetSocketTransform(FName("NoSuchSocket"))
                    .Equals(StructureComponent()->GetComponentTransform()));
    StructureComponent()->SetStaticMesh(nullptr);
    EXPECT_FALSE(StructureComponent()->DoesSocketExist(BeaconSocket));
    EXPECT_TRUE(StructureComponent()
                    ->GetSocketTransform(BeaconSocket)
                    .Equals(StructureComponent()->GetComponentTransform()));
}

TEST_F(RenderStaticMeshSockets, AnActorSnappedToTheSocketTakesItsWholeTransformAndFollowsTheStructure)
{
    ASSERT_TRUE(Rider->AttachToComponent(
        StructureComponent(), FAttachmentTransformRules::SnapToTargetIncludingScale, BeaconSocket));
    EXPECT_EQ(Rider->GetRootComponent()->GetAttachParent(), StructureComponent());
    EXPECT_TRUE(NearlyEquals(Rider->GetActorLocation(), FVector(100, 0, 200)));
    EXPECT_TRUE(NearlyEquals(Rider->GetActorRotation(), FRotator(0, 135, 0)));
    EXPECT_TRUE(NearlyEquals(Rider->GetActorScale3D(), FVector(2)));

    // The rider is not touched: its new place is 50 + 200 = 250 up, and its yaw is the socket's 45
    // alone.
    Structure->SetActorLocationAndRotation(FVector(0, 0, 50), FRotator(0, 0, 0));
    EXPECT_TRUE(NearlyEquals(Rider->GetActorLocation(), FVector(0, 0, 250)));
    EXPECT_TRUE(NearlyEquals(Rider->GetActorRotation(), FRotator(0, 45, 0)));

    // With no mesh the socket falls back to the component's origin, so the rider drops from 250 to
    // 50.
    StructureComponent()->SetStaticMesh(nullptr);
    EXPECT_TRUE(NearlyEquals(Rider->GetActorLocation(), FVector(0, 0, 50))) << "a new mesh moves its sockets";
}

TEST_F(RenderStaticMeshSockets, AnActorWithoutRootCannotBeAttached)
{
    // AttachToComponent attaches an actor by its root component, so without one the call must
    // return false.
    Rider->GetRootComponent()->DestroyComponent();
    EXPECT_FALSE(Rider->AttachToComponent(
        StructureComponent(), FAttachmentTransformRules::SnapToTargetIncludingScale, BeaconSocket));
}
} // namespace
