/*
 * Checks what a character is made of once constructed: a capsule as root, a mesh attached to it
 * and a movement component that moves it, with their default sizes, collision profiles and speed.
 * A small subclass shows that the inherited capsule can be resized in a constructor, and a last
 * test that a controller's stop reaches the character's movement. None of the tests ticks the
 * world; they read the state right after spawning or after a direct call.
 */
#include "engine/framework/Character.h"
#include "engine/framework/AIController.h"
#include "engine/object/Reflection.h"
#include "engine/world/CapsuleComponent.h"
#include "engine/world/SkeletalMeshComponent.h"
#include "tests/engine/framework/FrameworkTestActors.h"

#include <gtest/gtest.h>

// Resizes the inherited capsule at construction, as game characters do.
class ASlimTestCharacter : public ACharacter
{
    GENERATED_BODY(ASlimTestCharacter, ACharacter)

public:
    ASlimTestCharacter()
    {
        // The parent's constructor has already run and created the capsule, so its fields can be
        // written here, replacing the default 34 and 88.
        GetCapsuleComponent()->CapsuleRadius = 30.0f;
        GetCapsuleComponent()->CapsuleHalfHeight = 90.0f;
    }
};
IMPLEMENT_CLASS(ASlimTestCharacter, "/Script/EngineTests")
void ASlimTestCharacter::RegisterReflection(TClassBuilder<ASlimTestCharacter>& /*Builder*/) {}

class FrameworkCharacter : public FFrameworkTest
{
};

TEST_F(FrameworkCharacter, ConstructionMakesTheCapsuleRootWithTheMeshOnItAndTheMovementMovingIt)
{
    ACharacter* Character = Spawn<ACharacter>(FVector(0.0f, 0.0f, 100.0f));

    UCapsuleComponent* Capsule = Character->GetCapsuleComponent();
    USkeletalMeshComponent* Mesh = Character->GetMesh();
    UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
    ASSERT_NE(Capsule, nullptr);
    ASSERT_NE(Mesh, nullptr);
    ASSERT_NE(Movement, nullptr);
    // The parts are looked up by these exact names, so renaming one in the character's constructor
    // fails here even if the accessors still work.
    EXPECT_EQ(Character->GetDefaultSubobjectByName(FName("CollisionCylinder")), Capsule);
    EXPECT_EQ(Character->GetDefaultSubobjectByName(FName("CharacterMesh0")), Mesh);
    EXPECT_EQ(Character->GetDefaultSubobjectByName(FName("CharMoveComp")), Movement);
    EXPECT_EQ(Character->GetRootComponent(), Capsule);
    EXPECT_EQ(Mesh->GetAttachParent(), Capsule);
    EXPECT_EQ(Movement->UpdatedComponent, Capsule);
    EXPECT_EQ(Movement->GetPawnOwner(), Character);
    EXPECT_EQ(Character->GetMovementComponent(), Movement);
    // The mesh has no offset of its own by default, so it is found where the capsule was spawned.
    EXPECT_TRUE(Mesh->GetComponentLocation().Equals(FVector(0.0f, 0.0f, 100.0f), 1e-3f));
}

TEST_F(FrameworkCharacter, TheCapsuleHasThePlatformSizeAndPawnCollisionAndTheMeshOverlapsNothing)
{
    const ACharacter* Character = Spawn<ACharacter>();
    const UCapsuleComponent* Capsule = Character->GetCapsuleComponent();
    EXPECT_FLOAT_EQ(Capsule->CapsuleRadius, 34.0f);
    EXPECT_FLOAT_EQ(Capsule->CapsuleHalfHeight, 88.0f);
    EXPECT_EQ(Capsule->GetCollisionProfileName(), FName("Pawn"));
    // A capsule with this setting is not something other characters can step onto, whatever its
    // height.
    EXPECT_EQ(Capsule->CanCharacterStepUpOn, ECB_No);
    EXPECT_EQ(Character->GetMesh()->GetCollisionProfileName(), FName("CharacterMesh"));
    EXPECT_FALSE(Character->GetMesh()->GetGenerateOverlapEvents());
    EXPECT_TRUE(Character->bUseControllerRotationYaw);
    EXPECT_FLOAT_EQ(Character->GetCharacterMovement()->MaxWalkSpeed, 600.0f);
}

TEST_F(FrameworkCharacter, ASubclassSizesTheInheritedCapsuleAtConstruction)
{
    // Read from a spawned instance, so the sizes must also last through spawning.
    const UCapsuleComponent* Capsule = Spawn<ASlimTestCharacter>()->GetCapsuleComponent();
    EXPECT_FLOAT_EQ(Capsule->CapsuleRadius, 30.0f);
    EXPECT_FLOAT_EQ(Capsule->CapsuleHalfHeight, 90.0f);
}

TEST_F(FrameworkCharacter, ItsControllerStopsItsCharacterMovement)
{
    ACharacter* Character = Spawn<ACharacter>();
    AAIController* Controller = Spawn<AAIController>();
    Controller->Possess(Character);
    // Written directly instead of being built up by input, and checked without a tick, so
    // StopMovement itself has to clear it.
    Character->GetCharacterMovement()->Velocity = FVector(0.0f, 300.0f, 0.0f);

    Controller->StopMovement();

    EXPECT_EQ(Character->GetCharacterMovement()->Velocity, FVector::ZeroVector);
}
