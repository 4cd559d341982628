/*
 * Implements the camera tests' helpers: a bystander actor, and functions that spawn a camera and
 * record its head's yaw frame by frame.
 */
#include "tests/game/ai/CameraTestScene.h"

#include "engine/object/Reflection.h"
#include "engine/world/StaticMeshComponent.h"

IMPLEMENT_CLASS(ACameraTestBystander, "/Script/GameTests")
void ACameraTestBystander::RegisterReflection(TClassBuilder<ACameraTestBystander>& /*Builder*/) {}

ACameraTestBystander::ACameraTestBystander()
{
    // Without a root component the actor would have no location to spawn at or move to.
    RootComponent = CreateDefaultSubobject<USceneComponent>(FName("Root"));
}

ACameraDetection* FCameraTest::SpawnCamera(const FRotator& HeadRotation, const FVector& Location,
                                           UClass* Class)
{
    ACameraDetection* Camera = World->SpawnActorDeferred<ACameraDetection>(Class, FTransform(Location));
    // Set before spawning finishes, so the camera begins play with this rotation as the middle of
    // its sweep.
    Camera->mesh->SetRelativeRotation(HeadRotation);
    Camera->FinishSpawning(FTransform(Location));
    return Camera;
}

FRotator FCameraTest::Head(const ACameraDetection* Camera)
{
    return Camera->mesh->RelativeRotation;
}

TArray<float> FCameraTest::YawsOverFrames(const ACameraDetection* Camera, float DeltaSeconds, int32 Frames)
{
    TArray<float> Yaws;
    for (int32 Frame = 0; Frame < Frames; ++Frame)
    {
        Tick(DeltaSeconds);
        Yaws.Add(Head(Camera).Yaw);
    }
    return Yaws;
}
