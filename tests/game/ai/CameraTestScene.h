#pragma once

// Security cameras with an actor they look at besides the player's character: a pawn that belongs to no team.

#include "engine/framework/Pawn.h"
#include "game/ai/CameraDetection.h"
#include "tests/game/ai/GameAIWorldTest.h"

class ACameraTestBystander : public APawn
{
    GENERATED_BODY(ACameraTestBystander, APawn)

public:
    ACameraTestBystander();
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
