#pragma once

#include "engine/core/Rotator.h"
#include "engine/core/Vector.h"

class AActor;

// The eye point that AI sight uses for the robots and the security cameras: their reflected event
// "GetPerceptionLockRot", which content may override. Both values go in as the caller holds them and both
// come back, whichever body ran.
void RaisePerceptionLockRot(const AActor& Actor, FVector& OutLocation, FRotator& OutRotation);
// The event's native body: the actor's location and rotation, with no eye height.
void DefaultPerceptionLockRot(const AActor& Actor, FVector& OutLocation, FRotator& OutRotation);
