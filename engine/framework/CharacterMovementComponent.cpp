#include "engine/framework/CharacterMovementComponent.h"

#include "engine/framework/Pawn.h"
#include "engine/object/Reflection.h"

IMPLEMENT_ENUM(EMovementMode, "/Script/Engine", UEnum::ECppForm::Regular,
               {{"MOVE_None", MOVE_None}, {"MOVE_Walking", MOVE_Walking}, {"MOVE_Falling", MOVE_Falling}})

IMPLEMENT_CLASS(UCharacterMovementComponent, "/Script/Engine")

void UCharacterMovementComponent::RegisterReflection(TClassBuilder<UCharacterMovementComponent>& Builder)
{
    Builder
        .Property("MaxWalkSpeed", &UCharacterMovementComponent::MaxWalkSpeed,
                  UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("MaxWalkSpeedCrouched", &UCharacterMovementComponent::MaxWalkSpeedCrouched,
                  UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("GravityScale", &UCharacterMovementComponent::GravityScale,
                  UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("JumpZVelocity", &UCharacterMovementComponent::JumpZVelocity,
                  UP::EditAnywhere | UP::BlueprintReadWrite)
        .Property("MovementMode", &UCharacterMovementComponent::MovementMode, UP::BlueprintReadOnly)
        .Function("IsFalling", &UCharacterMovementComponent::IsFalling, {}, UF::BlueprintPure);
}

float UCharacterMovementComponent::GetMaxSpeed() const
{
    return MovementMode == MOVE_None ? 0.0f : MaxWalkSpeed;
}

void UCharacterMovementComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                                FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (PawnOwner && IsValid(UpdatedComponent))
    {
        PawnOwner->ConsumeMovementInputVector();
    }
}
