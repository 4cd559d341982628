#pragma once

#include "engine/framework/CameraShake.h"
#include "engine/object/SubclassOf.h"
#include "engine/world/Actor.h"

class APlayerController;

// The camera of one player controller: how the view turns, and the camera shakes that play on it. A shake
// that ends by itself, or is stopped, is let go of: it is destroyed, and every weak pointer to it answers
// null. Each play, stop and end is recorded in the event log ("CameraShake").
class APlayerCameraManager : public AActor
{
    GENERATED_BODY(APlayerCameraManager, AActor)

public:
    APlayerCameraManager();

    APlayerController* PCOwner = nullptr;
    // Degrees.
    float ViewPitchMin = -89.9f;
    float ViewPitchMax = 89.9f;

    // Plays a new instance of the class (or restarts the playing one of a single-instance class) and
    // returns it; none for no class.
    UCameraShake* PlayCameraShake(TSubclassOf<UCameraShake> ShakeClass, float Scale = 1.0f,
                                  ECameraAnimPlaySpace::Type PlaySpace = ECameraAnimPlaySpace::CameraLocal,
                                  FRotator UserPlaySpaceRot = FRotator::ZeroRotator);
    // Immediately: the shake ends at once; otherwise at the camera's next update. A shake that this camera
    // does not play (none, ended, another camera's) is ignored.
    void StopCameraShake(UCameraShake* ShakeInstance, bool bImmediately = true);

    // Adds the delta to the view rotation, keeping its pitch within the limits; the delta is used up.
    void ProcessViewRotation(float DeltaTime, FRotator& OutViewRotation, FRotator& OutDeltaRot) const;

    // The shakes advance; those that have ended are let go of.
    void Tick(float DeltaSeconds) override;

private:
    void ReleaseShake(int32 Index, const char* Event);

    // Its own objects, let go of before they are destroyed.
    TArray<UCameraShake*> ActiveShakes;
};
