/*
 * Checks that a skeletal mesh component takes its collision from the mesh it holds at the moment.
 * The actor starts without a mesh, gets one with a box and then one without, and the same vertical
 * trace is repeated after each change, with no frame run in between.
 */
#include "engine/assets/SkeletalMesh.h"
#include "engine/object/Reflection.h"
#include "engine/world/SkeletalMeshComponent.h"
#include "tests/support/engine/PlayingWorldTest.h"

#include <gtest/gtest.h>

class ARenderTestModule : public AActor
{
    GENERATED_BODY(ARenderTestModule, AActor)
public:
    ARenderTestModule()
    {
        Mesh = CreateDefaultSubobject<USkeletalMeshComponent>(FName("CapsuleModule"));
        RootComponent = Mesh;
    }

    USkeletalMeshComponent* Mesh = nullptr;
};
IMPLEMENT_CLASS(ARenderTestModule, "/Script/EngineTests")
void ARenderTestModule::RegisterReflection(TClassBuilder<ARenderTestModule>& /*Builder*/) {}

namespace
{
class RenderSkeletalMeshCollision : public FPlayingWorldTest
{
protected:
    // A line down through where the module's box is.
    bool TraceDown(FHitResult& Hit) const
    {
        return World->LineTraceSingleByChannel(Hit, FVector(0, 0, 500), FVector(0, 0, -500), ECC_Visibility);
    }
};

TEST_F(RenderSkeletalMeshCollision, ACollisionBoxFromTheMeshBlocksAtItsPlace)
{
    ARenderTestModule* Module = Spawn<ARenderTestModule>();
    FHitResult Hit;
    EXPECT_FALSE(TraceDown(Hit)) << "no mesh, no collision";

    Module->Mesh->SetSkeletalMesh(Load<USkeletalMesh>("/Game/Render/SK_Module"));
    ASSERT_TRUE(TraceDown(Hit));
    EXPECT_EQ(Hit.GetComponent(), Module->Mesh);
    // The trace comes down from Z 500, so it meets the box's top face, which lies at Z 100.
    EXPECT_NEAR(Hit.ImpactPoint.Z, 100.0f, 0.1f);

    // Swapping the mesh must also remove the old box, or the trace would still hit.
    Module->Mesh->SetSkeletalMesh(Load<USkeletalMesh>("/Game/Render/SK_Arm"));
    EXPECT_FALSE(TraceDown(Hit)) << "a mesh without a box does not collide";
}
} // namespace
