/*
 * Checks the shape components: their default sizes and profiles, how sizes are clamped and scaled,
 * whether the collision shape follows a changed size or mesh, and who may step onto them. Simple
 * properties are read from components that are never registered, while the collision tests
 * register a component or spawn an actor and then ask the world with traces and overlap checks.
 * The fixture builds no shared scene, so each test places the geometry it needs.
 */
#include "engine/assets/StaticMesh.h"
#include "engine/content/ContentRegistry.h"
#include "engine/framework/Pawn.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/world/CapsuleComponent.h"
#include "engine/world/StaticMeshActor.h"
#include "engine/world/StaticMeshComponent.h"
#include "tests/support/engine/CollisionTestScene.h"
#include "tests/support/engine/TemporaryContent.h"

#include <gtest/gtest.h>

namespace
{
class PhysicsShapeComponent : public FCollisionWorldTest
{
protected:
    // Without an owner the world becomes the outer. The cast gives both branches of the
    // conditional a common pointer type. The component is not registered here, so a test that
    // needs collision must do that itself.
    template <class T> T* MakeComponent(AActor* Owner = nullptr)
    {
        return NewObject<T>(Owner ? static_cast<UObject*>(Owner) : World, T::StaticClass());
    }
};

TEST_F(PhysicsShapeComponent, DefaultsAreThePlatforms)
{
    const auto* Capsule = MakeComponent<UCapsuleComponent>();
    EXPECT_FLOAT_EQ(Capsule->CapsuleRadius, 22.0f);
    EXPECT_FLOAT_EQ(Capsule->CapsuleHalfHeight, 44.0f);
    EXPECT_FLOAT_EQ(MakeComponent<USphereComponent>()->SphereRadius, 32.0f);
    EXPECT_EQ(MakeComponent<UBoxComponent>()->BoxExtent, FVector(32.0f));
    // The casts give the list a single element type, which the loop needs to deduce it.
    for (const UPrimitiveComponent* Shape :
         {static_cast<const UPrimitiveComponent*>(Capsule),
          static_cast<const UPrimitiveComponent*>(MakeComponent<UBoxComponent>())})
    {
        EXPECT_EQ(Shape->GetCollisionProfileName(), FName("OverlapAllDynamic"));
        EXPECT_TRUE(Shape->GetGenerateOverlapEvents());
        EXPECT_TRUE(Shape->bHiddenInGame);
    }
    // A bare mesh component starts as dynamic; the static mesh actor changes its own one to
    // "BlockAll", checked below.
    EXPECT_EQ(MakeComponent<UStaticMeshComponent>()->GetCollisionProfileName(), FName("BlockAllDynamic"));
    const auto* Geometry = World->SpawnActor<AStaticMeshActor>();
    EXPECT_EQ(Geometry->GetRootComponent(), Geometry->GetStaticMeshComponent());
    EXPECT_EQ(Geometry->GetStaticMeshComponent()->GetCollisionProfileName(), FName("BlockAll"));
}

TEST_F(PhysicsShapeComponent, CapsuleSizeKeepsTheHalfHeightAtLeastTheRadius)
{
    struct FCase
    {
        float Radius, HalfHeight, ExpectedRadius, ExpectedHalfHeight;
    };
    // A negative radius becomes 0 first, then the half height is raised to at least that radius:
    // (30, 9) gives (30, 30), while (-5, 20) keeps its 20 and (-5, -20) ends as (0, 0).
    const FCase Cases[] = {
        {30.0f, 90.0f, 30.0f, 90.0f},
        {30.0f, 9.0f, 30.0f, 30.0f},
        {-5.0f, 20.0f, 0.0f, 20.0f},
        {-5.0f, -20.0f, 0.0f, 0.0f},
    };
    auto* Capsule = MakeComponent<UCapsuleComponent>();
    for (const FCase& Case : Cases)
    {
        Capsule->SetCapsuleSize(Case.Radius, Case.HalfHeight);
        EXPECT_FLOAT_EQ(Capsule->GetUnscaledCapsuleRadius(), Case.ExpectedRadius) << Case.Radius;
        EXPECT_FLOAT_EQ(Capsule->GetUnscaledCapsuleHalfHeight(), Case.ExpectedHalfHeight) << Case.HalfHeight;
        // The Init variant has to apply the same limits as the setter.
        Capsule->InitCapsuleSize(Case.Radius, Case.HalfHeight);
        EXPECT_FLOAT_EQ(Capsule->CapsuleHalfHeight, Case.ExpectedHalfHeight) << Case.HalfHeight;
    }
}

TEST_F(PhysicsShapeComponent, ScaledSizesFollowTheWorldScale)
{
    auto* Capsule = MakeComponent<UCapsuleComponent>();
    Capsule->SetCapsuleSize(30.0f, 90.0f);
    Capsule->SetWorldScale3D(FVector(2.0f, 3.0f, 4.0f));
    // A capsule must stay round, so one factor, the smallest axis scale of 2, applies to both
    // sizes: 30 * 2 = 60 and 90 * 2 = 180.
    EXPECT_FLOAT_EQ(Capsule->GetScaledCapsuleRadius(), 60.0f);
    EXPECT_FLOAT_EQ(Capsule->GetScaledCapsuleHalfHeight(), 180.0f);

    auto* Box = MakeComponent<UBoxComponent>();
    Box->SetBoxExtent(FVector(10.0f, 20.0f, 30.0f));
    Box->SetWorldScale3D(FVector(2.0f, -1.0f, 0.5f));
    // A box scales by axis and ignores the sign, so the -1 leaves 20 as it is and the extent never
    // turns negative.
    EXPECT_EQ(Box->GetScaledBoxExtent(), FVector(20.0f, 20.0f, 15.0f));
    EXPECT_EQ(Box->GetUnscaledBoxExtent(), FVector(10.0f, 20.0f, 30.0f));

    auto* Sphere = MakeComponent<USphereComponent>();
    Sphere->SetSphereRadius(10.0f);
    Sphere->SetWorldScale3D(FVector(3.0f, 2.0f, 5.0f));
    // The smallest of 3, 2 and 5 counts: 10 * 2 = 20.
    EXPECT_FLOAT_EQ(Sphere->GetScaledSphereRadius(), 20.0f);
}

TEST_F(PhysicsShapeComponent, CapsuleCollidesOverItsWholeHeight)
{
    // The ceiling fills z 190 to 210. The holder, of radius 1 at the origin, is just something to
    // attach the capsule to.
    ACollisionTestBox* Ceiling =
        SpawnCollisionTestBox(*World, FVector(0.0f, 0.0f, 200.0f), FVector(100.0f, 100.0f, 10.0f));
    ACollisionTestSphere* Holder = SpawnCollisionTestSphere(*World, FVector::ZeroVector, 1.0f);
    auto* Capsule = MakeComponent<UCapsuleComponent>(Holder);
    Capsule->SetupAttachment(Holder->Sphere);
    Capsule->SetCapsuleSize(30.0f, 90.0f);
    Capsule->RegisterComponent();
    Capsule->SetCollisionProfileName(FName("Pawn"));
    // With a half height of 90 the capsule ends at z 90, far below the ceiling.
    EXPECT_FALSE(Capsule->IsOverlappingActor(Ceiling));
    // Now it reaches z 195. Its top cap is centred at 195 - 30 = 165, so at the trace height of
    // 185 it is still about 22 wide to each side.
    Capsule->SetCapsuleSize(30.0f, 195.0f);
    FHitResult Hit;
    // At z 185 the line passes 5 below the ceiling, so the capsule is the one thing it can hit,
    // and just if the resize reached the collision shape.
    EXPECT_TRUE(World->LineTraceSingleByChannel(Hit, FVector(-100.0f, 0.0f, 185.0f),
                                                FVector(100.0f, 0.0f, 185.0f), ECC_Camera));
    EXPECT_EQ(Hit.GetComponent(), Capsule);
}

TEST_F(PhysicsShapeComponent, SurfaceSettingsForCharactersAreKept)
{
    auto* Sphere = MakeComponent<USphereComponent>();
    Sphere->SetWalkableSlopeOverride(FWalkableSlopeOverride(WalkableSlope_Unwalkable, 0.0f));
    EXPECT_EQ(Sphere->GetWalkableSlopeOverride().GetWalkableSlopeBehavior(), WalkableSlope_Unwalkable);
    EXPECT_FLOAT_EQ(Sphere->GetWalkableSlopeOverride().GetWalkableSlopeAngle(), 0.0f);
    EXPECT_EQ(Sphere->CanCharacterStepUpOn, ECB_Yes);
}

TEST_F(PhysicsShapeComponent, CanCharacterStepUpFollowsTheSetting)
{
    APawn* Walker = World->SpawnActor<APawn>();
    APawn* Stranger = World->SpawnActor<APawn>();
    ACollisionTestBox* Crate = SpawnCollisionTestBox(*World, FVector::ZeroVector, FVector(10.0f));
    // Ownership is what tells the two pawns apart under ECB_Owner; the other two settings treat
    // them alike.
    Crate->SetOwner(Walker);
    struct FCase
    {
        ECanBeCharacterBase Setting;
        bool bWalker, bStranger;
    };
    for (const FCase& Case :
         {FCase{ECB_Yes, true, true}, FCase{ECB_No, false, false}, FCase{ECB_Owner, true, false}})
    {
        Crate->Box->CanCharacterStepUpOn = Case.Setting;
        EXPECT_EQ(Crate->Box->CanCharacterStepUp(Walker), Case.bWalker) << int(Case.Setting);
        EXPECT_EQ(Crate->Box->CanCharacterStepUp(Stranger), Case.bStranger) << int(Case.Setting);
    }
}

TEST_F(PhysicsShapeComponent, StaticMeshesCollideWithTheirAssetsBox)
{
    FTemporaryContent Content;
    // The box is centred 50 above the mesh's origin, so it spans z 0 to 100. The asset path below
    // names this file without its extension, with "/Game" standing for the content root.
    Content.Write(
        "Meshes/Crate.json",
        "{\"Kind\": \"StaticMesh\", \"CollisionBox\": {\"Center\": [0, 0, 50], \"Extent\": [50, 50, 50]}}");
    FContentRegistry Registry(Content.GetRoot());
    FString Error;
    auto* Crate = Registry.LoadObject<UStaticMesh>("/Game/Meshes/Crate", Error);
    ASSERT_NE(Crate, nullptr) << Error;
    EXPECT_EQ(Crate->CollisionBox.Extent, FVector(50.0f));

    AStaticMeshActor* Geometry = World->SpawnActor<AStaticMeshActor>(AStaticMeshActor::StaticClass(),
                                                                     FTransform(FVector(300.0f, 0.0f, 0.0f)));
    const FVector Start(0.0f, 0.0f, 90.0f);
    const FVector End(600.0f, 0.0f, 90.0f);
    // Before it has a mesh the actor has no shape to hit, so the later hit must come from
    // SetStaticMesh.
    EXPECT_FALSE(World->LineTraceTestByChannel(Start, End, ECC_Visibility));
    EXPECT_TRUE(Geometry->GetStaticMeshComponent()->SetStaticMesh(Crate));
    FHitResult Hit;
    ASSERT_TRUE(World->LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility));
    // The actor stands at x 300 and the box reaches 50 to each side, which puts the near face at
    // 250.
    EXPECT_NEAR(Hit.Location.X, 250.0f, 0.05f);
    // The traces at z 90 and 110 lie on either side of the top at 100. If the centre offset were
    // lost, the box would end at 50 and the first would miss.
    EXPECT_FALSE(World->LineTraceTestByChannel(FVector(0.0f, 0.0f, 110.0f), FVector(600.0f, 0.0f, 110.0f),
                                               ECC_Visibility));
}
} // namespace
