/*
 * Builds a character from a capsule, a skeletal mesh and a movement component, and exposes the
 * three to reflection. The constructor creates the capsule first, because the mesh attaches to it
 * and the movement component is told to move it.
 */
#include "engine/framework/Character.h"

#include "engine/framework/CharacterMovementComponent.h"
#include "engine/object/Reflection.h"
#include "engine/world/CapsuleComponent.h"
#include "engine/world/SkeletalMeshComponent.h"

IMPLEMENT_CLASS(ACharacter, "/Script/Engine")

void ACharacter::RegisterReflection(TClassBuilder<ACharacter>& Builder)
{
    Builder
        .Property("CapsuleComponent", &ACharacter::CapsuleComponent,
                  UP::VisibleAnywhere | UP::BlueprintReadOnly | UP::Private)
        .Property("Mesh", &ACharacter::Mesh, UP::VisibleAnywhere | UP::BlueprintReadOnly | UP::Private)
        .Property("CharacterMovement", &ACharacter::CharacterMovement,
                  UP::VisibleAnywhere | UP::BlueprintReadOnly | UP::Private)
        .Function("GetCapsuleComponent", &ACharacter::GetCapsuleComponent, {}, UF::BlueprintPure)
        .Function("GetMesh", &ACharacter::GetMesh, {}, UF::BlueprintPure)
        .Function("GetCharacterMovement", &ACharacter::GetCharacterMovement, {}, UF::BlueprintPure);
}

ACharacter::ACharacter()
{
    CapsuleComponent = CreateDefaultSubobject<UCapsuleComponent>(FName("CollisionCylinder"));
    // Radius, then half height: the capsule is 68 units wide and 176 tall, with its origin at the
    // middle.
    CapsuleComponent->InitCapsuleSize(34.0f, 88.0f);
    CapsuleComponent->SetCollisionProfileName(FName("Pawn"));
    // Nothing steps up onto a character.
    CapsuleComponent->CanCharacterStepUpOn = ECB_No;
    RootComponent = CapsuleComponent;

    Mesh = CreateDefaultSubobject<USkeletalMeshComponent>(FName("CharacterMesh0"));
    // Attached to the root, the mesh follows when the movement component moves the capsule, so it
    // needs no move of its own.
    Mesh->SetupAttachment(CapsuleComponent);
    Mesh->SetCollisionProfileName(FName("CharacterMesh"));
    Mesh->SetGenerateOverlapEvents(false);

    CharacterMovement = CreateDefaultSubobject<UCharacterMovementComponent>(FName("CharMoveComp"));
    // The updated component has to be a primitive: the movement's tick casts it to one and does
    // not move the character otherwise.
    CharacterMovement->SetUpdatedComponent(CapsuleComponent);
}

UPawnMovementComponent* ACharacter::GetMovementComponent() const
{
    // Lets code that knows just the pawn reach the movement, as AController::StopMovement does.
    return CharacterMovement;
}
