#pragma once

// Pawns and controllers for the framework's tests, and a fixture with a fresh world.

#include "engine/framework/CharacterMovementComponent.h"
#include "engine/framework/GenericTeamAgentInterface.h"
#include "engine/framework/Pawn.h"
#include "engine/framework/PlayerController.h"
#include "engine/world/CameraComponent.h"
#include "engine/world/World.h"

#include <gtest/gtest.h>

// A pawn with a root, a camera that follows the control rotation and a movement component.
class AFrameworkTestPawn : public APawn
{
    GENERATED_BODY(AFrameworkTestPawn, APawn)

public:
    AFrameworkTestPawn();

    USceneComponent* Root = nullptr;
    UCameraComponent* Camera = nullptr;
    UCharacterMovementComponent* Movement = nullptr;
};

// A pawn of the team it is given (none by default), with the engine's attitudes.
class ATeamTestPawn : public APawn, public IGenericTeamAgentInterface
{
    GENERATED_BODY(ATeamTestPawn, APawn)

public:
    FGenericTeamId Team = FGenericTeamId::NoTeam;

    FGenericTeamId GetGenericTeamId() const override { return Team; }
};

// Judges others as a watcher does: team 2 is friendly, a team of any other number hostile, no team agent
// neutral.
class AWatcherTestPawn : public ATeamTestPawn
{
    GENERATED_BODY(AWatcherTestPawn, ATeamTestPawn)

public:
    ETeamAttitude::Type GetTeamAttitudeTowards(const AActor& Other) const override;
};

// Records the view input it is given and the pawns it possesses.
class ARecordingPlayerController : public APlayerController
{
    GENERATED_BODY(ARecordingPlayerController, APlayerController)

public:
    FRotator ViewInput;
    TArray<APawn*> Possessed;

    void AddPitchInput(float Val) override { ViewInput.Pitch += Val; }
    void AddYawInput(float Val) override { ViewInput.Yaw += Val; }
    void AddRollInput(float Val) override { ViewInput.Roll += Val; }

protected:
    void OnPossess(APawn* InPawn) override;
};

class FFrameworkTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    template <class T> T* Spawn(const FVector& Location = FVector::ZeroVector, const FRotator& Rotation = {})
    {
        return World->SpawnActor<T>(T::StaticClass(), Location, Rotation);
    }

    UWorld* World = nullptr;
};
