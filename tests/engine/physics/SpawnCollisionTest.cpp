/*
 * Tries to spawn a sphere inside, against and away from blocking geometry and checks when the
 * world refuses. The sphere's class asks not to be spawned if colliding, and Spawn can replace
 * that choice for one call through the spawn parameters. A refusal shows as a null result together
 * with a logged error.
 */
#include "engine/object/Reflection.h"
#include "tests/support/engine/CollisionTestScene.h"

#include <gtest/gtest.h>

// A sphere of radius 32 that will not spawn inside blocking geometry.
class ACarefulSphere : public ACollisionTestSphere
{
    GENERATED_BODY(ACarefulSphere, ACollisionTestSphere)

public:
    ACarefulSphere()
    {
        // Set in the constructor, so it also holds for the class default object.
        SpawnCollisionHandlingMethod = ESpawnActorCollisionHandlingMethod::DontSpawnIfColliding;
        Sphere->SetCollisionProfileName(FName("Pawn"));
    }
};
IMPLEMENT_CLASS(ACarefulSphere, "/Script/EngineTests")
void ACarefulSphere::RegisterReflection(TClassBuilder<ACarefulSphere>& /*Builder*/) {}

namespace
{
class PhysicsSpawnCollision : public FCollisionWorldTest
{
protected:
    void SetUp() override
    {
        FCollisionWorldTest::SetUp();
        Scene = BuildCollisionTestScene(*World);
    }

    // Undefined leaves the decision to the method the class has set.
    ACarefulSphere*
    Spawn(const FVector& Location,
          ESpawnActorCollisionHandlingMethod Method = ESpawnActorCollisionHandlingMethod::Undefined)
    {
        FActorSpawnParameters Parameters;
        Parameters.SpawnCollisionHandlingOverride = Method;
        return World->SpawnActor<ACarefulSphere>(ACarefulSphere::StaticClass(), FTransform(Location),
                                                 Parameters);
    }

    FCollisionTestScene Scene;
};

TEST_F(PhysicsSpawnCollision, RefusedInsideBlockingGeometry)
{
    // The target's top is at z 100 and the sphere reaches down to 80 - 32 = 48, well inside it.
    EXPECT_EQ(Spawn(FVector(500.0f, 500.0f, 80.0f)), nullptr);
    EXPECT_NE(GetErrors().Find("would collide"), INDEX_NONE) << GetErrors();
    // The same question can be asked without spawning, using the default object for the shape. At
    // z 20 the sphere would reach 12 below the floor.
    EXPECT_TRUE(World->EncroachingBlockingGeometry(ACarefulSphere::StaticClass()->GetDefaultObject<AActor>(),
                                                   FVector(0.0f, 0.0f, 20.0f), FRotator::ZeroRotator));
}

TEST_F(PhysicsSpawnCollision, AllowedInTheFreeOrTouchingOrWhenTheSpawnSaysSo)
{
    EXPECT_NE(Spawn(FVector(0.0f, 0.0f, 300.0f)), nullptr);
    // Resting on the floor is not inside it.
    EXPECT_NE(Spawn(FVector(-300.0f, 0.0f, 32.0f)), nullptr);
    // The place refused in the test above is accepted, because the call's method wins over the
    // class's.
    EXPECT_NE(Spawn(FVector(500.0f, 500.0f, 80.0f), ESpawnActorCollisionHandlingMethod::AlwaysSpawn),
              nullptr);
}

TEST_F(PhysicsSpawnCollision, WhatDoesNotBlockDoesNotRefuse)
{
    // The target now just overlaps pawns. The sphere's own response is unchanged, but a block
    // takes both sides.
    Scene.Target->Box->SetCollisionResponseToChannel(ECC_Pawn, ECR_Overlap);
    EXPECT_NE(Spawn(FVector(500.0f, 500.0f, 80.0f)), nullptr);
}
} // namespace
