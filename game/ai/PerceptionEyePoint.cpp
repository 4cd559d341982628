#include "game/ai/PerceptionEyePoint.h"

#include "engine/object/CoreTypeProperties.h"
#include "engine/object/ScriptCall.h"
#include "engine/world/Actor.h"

void RaisePerceptionLockRot(const AActor& Actor, FVector& OutLocation, FRotator& OutRotation)
{
    // The event is const for content; the call by name takes the object as a whole.
    CallFunctionByName(const_cast<AActor*>(&Actor), FName("GetPerceptionLockRot"), OutLocation, OutRotation);
}

void DefaultPerceptionLockRot(const AActor& Actor, FVector& OutLocation, FRotator& OutRotation)
{
    OutLocation = Actor.GetActorLocation();
    OutRotation = Actor.GetActorRotation();
}
