#pragma once

// Security cameras with the actors they look at: a pawn that belongs to no team, and one on the player's
// team (standing in for the player's character).

#include "engine/framework/GenericTeamAgentInterface.h"
#include "engine/framework/Pawn.h"
#include "game/ai/CameraDetection.h"
#include "tests/game/ai/GameAIWorldTest.h"

class ACameraTestBystander : public APawn
{
    GENERATED_BODY(ACameraTestBystander, APawn)

public:
    ACameraTestBystander();
};

class ACameraTestPlayer : public ACameraTestBystander, public IGenericTeamAgentInterface
{
    GENERATED_BODY(ACameraTestPlayer, ACameraTestBystander)

public:
    FGenericTeamId GetGenericTeamId() const override { return FGenericTeamId(1); }
};

class FCameraTest : public FGameAIWorldTest
{
protected:
    // A camera whose head was placed with that rotation relative to its base.
    ACameraDetection* SpawnCamera(const FRotator& HeadRotation = FRotator::ZeroRotator,
                                  const FVector& Location = FVector::ZeroVector,
                                  UClass* Class = ACameraDetection::StaticClass());
    static FRotator Head(const ACameraDetection* Camera);
    // The head's yaw after each of those frames.
    TArray<float> YawsOverFrames(const ACameraDetection* Camera, float DeltaSeconds, int32 Frames);
};
