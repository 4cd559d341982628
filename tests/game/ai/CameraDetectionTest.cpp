/*
 * Checks the camera with nothing to detect: the sweep of its head, its attitude to other actors
 * and its eye point. The sweep tests tick fixed steps and compare the head's yaw, which moves ten
 * degrees a second between limits set around the placed yaw. The eye point is tested on the plain
 * class and then on a content class that overrides it, to show that the base counts by default and
 * the head only when content asks for it.
 */
#include "game/ai/CameraDetection.h"
#include "engine/content/ContentFunctions.h"
#include "engine/content/ContentRegistry.h"
#include "engine/object/CoreTypeProperties.h"
#include "engine/world/StaticMeshComponent.h"
#include "game/ai/BQ_AI.h"
#include "game/framework/BQ_00Character.h"
#include "tests/game/ai/CameraTestScene.h"
#include "tests/support/engine/TemporaryContent.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

// Content's eye point that follows the head.
IMPLEMENT_CONTENT_FUNCTION(GameAITestHeadEyePoint,
                           [](UObject* Self, FScriptParams& Params)
                           {
                               const UStaticMeshComponent* Head = static_cast<ACameraDetection*>(Self)->mesh;
                               *Params.Get<FVector>(FName("OutLocation")) = Head->GetComponentLocation();
                               *Params.Get<FRotator>(FName("OutRotation")) = Head->GetComponentRotation();
                           })

namespace
{
class GameAICamera : public FCameraTest
{
};

TEST_F(GameAICamera, SweepsFortyFiveDegreesEachSideWithAPeriodOfEighteenSeconds)
{
    const ACameraDetection* Camera = SpawnCamera();
    // 3200 frames of 0.01 seconds cover 32 seconds, enough for two visits to each limit. A full
    // swing is 180 degrees, hence the 18 seconds.
    const TArray<float> Yaws = YawsOverFrames(Camera, 0.01f, 3200);
    // Each limit holds the head for one frame: a hundredth of a second, a tenth of a degree.
    const auto YawAt = [&Yaws](float Seconds) { return Yaws[int32(Seconds * 100.0f + 0.5f) - 1]; };
    EXPECT_NEAR(YawAt(2.0f), 20.0f, 0.05f);
    EXPECT_NEAR(YawAt(4.5f), 45.0f, 0.05f);
    // The tolerance grows by 0.1 for each limit already passed, because each one delays the sweep
    // by a frame.
    EXPECT_NEAR(YawAt(13.5f), -45.0f, 0.15f);
    EXPECT_NEAR(YawAt(22.5f), 45.0f, 0.25f);
    EXPECT_NEAR(YawAt(31.5f), -45.0f, 0.35f);
    EXPECT_LE(*std::max_element(Yaws.begin(), Yaws.end()), 45.0f);
    EXPECT_GE(*std::min_element(Yaws.begin(), Yaws.end()), -45.0f);
}

TEST_F(GameAICamera, AFrameThatWouldPassALimitStopsAtItAndTurnsBack)
{
    const ACameraDetection* Camera = SpawnCamera();
    // The third frame would reach 60 and is cut to 45. The next call goes on from 25, still
    // turning down, by 40 degrees a frame: -15, then -55 cut to -45, then -5.
    EXPECT_THAT(YawsOverFrames(Camera, 2.0f, 4), ElementsAre(20.0f, 40.0f, 45.0f, 25.0f));
    EXPECT_THAT(YawsOverFrames(Camera, 4.0f, 3), ElementsAre(-15.0f, -45.0f, -5.0f));
}

TEST_F(GameAICamera, OnlyTheYawOfThePlacedHeadTurns)
{
    ACameraDetection* Camera = SpawnCamera(FRotator(-20, 30, 5));
    Tick(1.0f);
    EXPECT_NEAR(Head(Camera).Pitch, -20.0f, 1e-3f);
    EXPECT_NEAR(Head(Camera).Yaw, 40.0f, 1e-3f);
    EXPECT_NEAR(Head(Camera).Roll, 5.0f, 1e-3f);

    ACameraDetection* Still = SpawnCamera(FRotator(0, 30, 0));
    // With no angle to sweep, both limits fall on the placed yaw of 30, so the head stays there
    // and does not drift towards 0.
    Still->scaningAngle = 0.0f;
    Tick(1.0f, 3);
    EXPECT_NEAR(Head(Still).Yaw, 30.0f, 1e-3f);
}

TEST_F(GameAICamera, FriendsAreRobotsOnlyAndNoTeamIsHostile)
{
    const ACameraDetection* Camera = SpawnCamera();
    EXPECT_EQ(Camera->GetGenericTeamId(), FGenericTeamId::NoTeam);
    EXPECT_EQ(Camera->GetTeamAttitudeTowards(*Spawn<ABQ_00Character>()), ETeamAttitude::Hostile);
    EXPECT_EQ(Camera->GetTeamAttitudeTowards(*Spawn<ACameraTestBystander>()), ETeamAttitude::Neutral);
    EXPECT_EQ(Camera->GetTeamAttitudeTowards(*Spawn<ABQ_AI>()), ETeamAttitude::Friendly);
    // The other camera has no team either, but unlike the teamless bystander it counts as hostile.
    EXPECT_EQ(Camera->GetTeamAttitudeTowards(*SpawnCamera()), ETeamAttitude::Hostile);
    EXPECT_EQ(FGenericTeamId::GetAttitude(Camera, nullptr), ETeamAttitude::Neutral);
}

TEST_F(GameAICamera, TheEyePointIsTheBaseUnlessContentOverridesIt)
{
    ACameraDetection* Camera = SpawnCamera(FRotator(0, 30, 0), FVector(10, 20, 30));
    Camera->SetActorRotation(FRotator(0, 90, 0));
    Tick(1.0f);
    FVector Location;
    FRotator Rotation;
    Camera->GetActorEyesViewPoint(Location, Rotation);
    EXPECT_EQ(Location, FVector(10, 20, 30));
    // The base's 90 degrees; the head's own turn does not enter into it.
    EXPECT_NEAR(Rotation.Yaw, 90.0f, 1e-3f);

    // Declared before the registry that reads from it, so it is destroyed after it.
    FTemporaryContent Content;
    Content.Write("HeadCamera.json", R"({"Kind": "Blueprint", "ParentClass": "/Script/BQ_00.CameraDetection",
                                        "Events": {"GetPerceptionLockRot": "GameAITestHeadEyePoint"}})");
    FContentRegistry Registry(Content.GetRoot());
    FString Error;
    UClass* HeadCamera = Registry.LoadClass("/Game/HeadCamera", ACameraDetection::StaticClass(), Error);
    ASSERT_NE(HeadCamera, nullptr) << Error;
    ACameraDetection* Following = SpawnCamera(FRotator(0, 30, 0), FVector(10, 20, 30), HeadCamera);
    Tick(1.0f);
    Following->GetActorEyesViewPoint(Location, Rotation);
    EXPECT_EQ(Location, FVector(10, 20, 30));
    // The head's placed 30 plus one second of sweep, so the override was called and its rotation
    // was used.
    EXPECT_NEAR(Rotation.Yaw, 40.0f, 1e-3f);
}

} // namespace
