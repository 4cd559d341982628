#pragma once

#include "engine/core/Rotator.h"
#include "engine/object/EnumAsByte.h"
#include "engine/object/Object.h"

// The space in which a camera shake moves the camera.
namespace ECameraAnimPlaySpace
{
enum Type
{
    // The camera's own axes.
    CameraLocal,
    World,
    // The axes of a rotation that the caller gives.
    UserDefined,
};
} // namespace ECameraAnimPlaySpace
DECLARE_ENUM_REFLECTION(ECameraAnimPlaySpace::Type)

// A shake of a player's camera. Content makes its classes, with their duration; a camera manager plays
// instances of them. Headless, a shake is its timing, scale and play space.
class UCameraShake : public UObject
{
    GENERATED_BODY(UCameraShake, UObject)

public:
    // Seconds the shake lasts; below 0 it lasts until it is stopped.
    float OscillationDuration = 0.2f;
    // Playing the class again restarts its playing instance instead of starting another.
    bool bSingleInstance = false;

    // How it plays, as its camera manager started it.
    float ShakeScale = 1.0f;
    TEnumAsByte<ECameraAnimPlaySpace::Type> PlaySpace = ECameraAnimPlaySpace::CameraLocal;
    FRotator UserPlaySpaceRot;

    // Starts over, for its whole duration.
    void PlayShake(float Scale, ECameraAnimPlaySpace::Type InPlaySpace, FRotator InUserPlaySpaceRot);
    void UpdateAndApplyCameraShake(float DeltaTime);
    // The shake ends at its next update (headless there is no blending out).
    void StopShake();
    bool IsFinished() const;

private:
    float OscillatorTimeRemaining = 0.0f;
    bool bPlaysUntilStopped = false;
};
