#pragma once

#include "engine/framework/Pawn.h"

class UCapsuleComponent;
class UCharacterMovementComponent;
class USkeletalMeshComponent;

// A pawn that walks: a capsule for its collision (the root, "CollisionCylinder", radius 34 and half height
// 88), a skeletal mesh on it ("CharacterMesh0") and the character movement that moves the capsule
// ("CharMoveComp").
class ACharacter : public APawn
{
    GENERATED_BODY(ACharacter, APawn)

public:
    ACharacter();

    UCapsuleComponent* GetCapsuleComponent() const { return CapsuleComponent; }
    USkeletalMeshComponent* GetMesh() const { return Mesh; }
    UCharacterMovementComponent* GetCharacterMovement() const { return CharacterMovement; }
    UPawnMovementComponent* GetMovementComponent() const override;

private:
    UCapsuleComponent* CapsuleComponent = nullptr;
    USkeletalMeshComponent* Mesh = nullptr;
    UCharacterMovementComponent* CharacterMovement = nullptr;
};
