/*
 * Runs a camera against actors that enter and leave its sight, and checks when it detects, how its
 * head tracks and how it lets go. The fixture starts with the player behind the camera; a test
 * moves the player, ticks fixed frames and reads the detected flag and the head's yaw after each
 * one. Sight is taken from the base, which does not turn, so the sweeping head has no effect on
 * who is seen. Within a frame the camera ticks before its perception reports, so a loss reaches
 * the head one frame later.
 */
#include "engine/ai/AIPerceptionComponent.h"
#include "engine/ai/AISense.h"
#include "engine/ai/AISenseConfig_Sight.h"
#include "game/ai/BQ_AI.h"
#include "game/ai/CameraDetection.h"
#include "game/framework/BQ_00Character.h"
#include "tests/game/ai/CameraTestScene.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace
{
// An eighth of a second, so that the times add up exactly. The head turns 1.25 degrees a frame.
constexpr float Frame = 0.125f;
// In the base's view (along +X from the origin), to the camera's left (-Y) and right (+Y).
const FVector InSightLeft(500, -100, 0);
const FVector InSightRight(500, 100, 0);
const FVector Behind(-500, 0, 0);

class GameAICameraSight : public FCameraTest
{
protected:
    // The player starts out of sight, so the count towards a detection begins only when a test
    // moves it into view.
    void SetUp() override
    {
        FCameraTest::SetUp();
        Player = Spawn<ABQ_00Character>(Behind);
        Camera = SpawnCamera();
    }
    // Whether the camera counts as having detected, after each of those frames; the head's yaw in Yaws.
    TArray<bool> DetectedOverFrames(int32 Frames)
    {
        TArray<bool> Detected;
        // Emptied on each call, so Yaws covers the latest call's frames and lines up with the
        // flags returned.
        Yaws.Empty();
        for (int32 Index = 0; Index < Frames; ++Index)
        {
            Tick(Frame);
            Detected.Add(Camera->detected);
            Yaws.Add(Head(Camera).Yaw);
        }
        return Detected;
    }
    // Shows the player and ticks until the camera has detected it: five frames, the report coming in the
    // first.
    void DetectPlayerAt(const FVector& Location)
    {
        Player->SetActorLocation(Location);
        Tick(Frame, 5);
        ASSERT_TRUE(Camera->detected);
    }
    TArray<AActor*> Perceived() const
    {
        TArray<AActor*> Actors;
        Camera->aiPerception->GetCurrentlyPerceivedActors(nullptr, Actors);
        return Actors;
    }

    ABQ_00Character* Player = nullptr;
    ACameraDetection* Camera = nullptr;
    TArray<float> Yaws;
};

TEST_F(GameAICameraSight, TheSightIsSetOnceAtConstruction)
{
    // Changed after construction and expected to have no effect: the sense keeps its 30 degrees.
    Camera->peripheralVisionAngle = 60.0f;
    const auto* Sight = static_cast<const UAISenseConfig_Sight*>(
        Camera->aiPerception->GetSenseConfig(UAISense_Sight::StaticClass()));
    ASSERT_NE(Sight, nullptr);
    EXPECT_EQ(Sight->SightRadius, 1000.0f);
    EXPECT_EQ(Sight->LoseSightRadius, 1000.0f);
    EXPECT_EQ(Sight->PeripheralVisionAngleDegrees, 30.0f);
    EXPECT_TRUE(Sight->DetectionByAffiliation.bDetectEnemies);
    EXPECT_TRUE(Sight->DetectionByAffiliation.bDetectNeutrals);
    EXPECT_FALSE(Sight->DetectionByAffiliation.bDetectFriendlies);
    EXPECT_EQ(Camera->aiPerception->GetDominantSense().Get(), UAISense_Sight::StaticClass());
}

TEST_F(GameAICameraSight, PerceivesThePlayerTeamlessPawnsAndOtherCamerasButNotRobots)
{
    Player->SetActorLocation(InSightLeft);
    ACameraTestBystander* Bystander = Spawn<ACameraTestBystander>(InSightRight);
    // Straight ahead and well within the radius, so position cannot be what keeps the robot out of
    // the list. Its friendly attitude does.
    Spawn<ABQ_AI>(FVector(600, 0, 0));
    ACameraDetection* OtherCamera = SpawnCamera(FRotator::ZeroRotator, FVector(700, 200, 0));
    Tick(Frame);
    EXPECT_THAT(Perceived(), ElementsAre(Player, Bystander, OtherCamera));
}

TEST_F(GameAICameraSight, DetectsAfterHalfASecondInSightAndTracksInThatVeryFrame)
{
    Player->SetActorLocation(InSightLeft);
    // The report comes in the first frame and the delay of 0.5 seconds is four more frames, so the
    // fifth is the first to detect. It already turns back, from 5 to 3.75.
    EXPECT_THAT(DetectedOverFrames(6), ElementsAre(false, false, false, false, true, true));
    // Sweeping towards +45 until the detection, then turning towards the player's side.
    EXPECT_THAT(Yaws, ElementsAre(1.25f, 2.5f, 3.75f, 5.0f, 3.75f, 2.5f));
    EXPECT_THAT(DebugMessages(), ElementsAre("coucou"));
}

TEST_F(GameAICameraSight, LosingSightBeforeTheDelayStartsTheCountAgain)
{
    Player->SetActorLocation(InSightLeft);
    // Three frames are too few to detect. Had the count been kept over the gap, the second
    // approach would detect sooner than its fifth frame.
    Tick(Frame, 3);
    Player->SetActorLocation(Behind);
    EXPECT_THAT(DetectedOverFrames(1), ElementsAre(false));
    Player->SetActorLocation(InSightLeft);
    EXPECT_THAT(DetectedOverFrames(5), ElementsAre(false, false, false, false, true));
    EXPECT_THAT(DebugMessages(), ElementsAre("coucou", "salut", "coucou"));
}

TEST_F(GameAICameraSight, ALostReportAboutAnyActorEndsTheDetection)
{
    ACameraTestBystander* Bystander = Spawn<ACameraTestBystander>(InSightRight);
    DetectPlayerAt(InSightLeft);
    Bystander->SetActorLocation(Behind);
    Tick(Frame);
    EXPECT_FALSE(Camera->detected);
    // The player is still in sight, but brings no new report.
    EXPECT_THAT(DetectedOverFrames(16), ::testing::Each(false));
    EXPECT_THAT(Perceived(), ElementsAre(Player));

    // Leaving and coming back is what produces a new sight report and with it a new count.
    Player->SetActorLocation(Behind);
    Tick(Frame);
    DetectPlayerAt(InSightLeft);
}

TEST_F(GameAICameraSight, ADestroyedTargetStopsTheTrackingAndIsReportedLost)
{
    DetectPlayerAt(InSightLeft);
    const float YawAtDetection = Head(Camera).Yaw;
    Player->Destroy();
    // The camera ticks before its perception reports the loss: a target that is gone turns nothing.
    EXPECT_THAT(DetectedOverFrames(2), ElementsAre(false, false));
    // The first frame keeps the yaw, since the camera is still in detection but has no target. The
    // loss is then reported, and the second frame sweeps on by 1.25 degrees.
    EXPECT_THAT(Yaws, ElementsAre(YawAtDetection, YawAtDetection + 1.25f));
    EXPECT_THAT(DebugMessages(), ElementsAre("coucou", "salut"));
}

// Lateral is the player's offset along Y in units, and TurnPerFrame the expected turn in degrees.
// The zone includes its edges: 2 units give no turn, 2.01 give a full step.
struct FDeadZoneCase
{
    const char* Name;
    float Lateral;
    float TurnPerFrame;
};

class GameAICameraTracking : public GameAICameraSight, public ::testing::WithParamInterface<FDeadZoneCase>
{
};

TEST_P(GameAICameraTracking, TurnsTowardsTheTargetsSideOutsideTheDeadZone)
{
    DetectPlayerAt(FVector(500, GetParam().Lateral, 0));
    const float YawAtDetection = Head(Camera).Yaw;
    DetectedOverFrames(2);
    // The side is judged from the base and not from the head. With the player at 0 the head stands
    // at 5 degrees when it detects, and yet it stays there.
    EXPECT_FLOAT_EQ(Yaws[0], YawAtDetection + GetParam().TurnPerFrame);
    EXPECT_FLOAT_EQ(Yaws[1], YawAtDetection + 2 * GetParam().TurnPerFrame);
}

const FDeadZoneCase DeadZoneCases[] = {
    {"TwoUnitsLeft", -2.0f, 0.0f},       {"TwoUnitsRight", 2.0f, 0.0f},      {"OnThePlane", 0.0f, 0.0f},
    {"JustOutsideLeft", -2.01f, -1.25f}, {"JustOutsideRight", 2.01f, 1.25f},
};
INSTANTIATE_TEST_SUITE_P(GameAICameraDeadZone, GameAICameraTracking, ::testing::ValuesIn(DeadZoneCases),
                         [](const ::testing::TestParamInfo<FDeadZoneCase>& Info) { return Info.param.Name; });

TEST_F(GameAICameraSight, TrackingStopsAtTheLimitAndTheSweepGoesOnFromThere)
{
    // Past +45 the sweep turns back: it is heading for -45 when the player shows up on the right.
    EXPECT_THAT(DetectedOverFrames(40), ::testing::Each(false));
    // Frame 36 reaches 45, frame 37 is held there and turns the sweep round, and frames 38 to 40
    // take off 3.75.
    EXPECT_FLOAT_EQ(Yaws.Last(), 41.25f);
    Player->SetActorLocation(InSightRight);
    const TArray<bool> Detected = DetectedOverFrames(14);
    EXPECT_THAT(Detected, ElementsAre(false, false, false, false, true, true, true, true, true, true, true,
                                      true, true, true));
    EXPECT_THAT(Yaws, ElementsAre(40.0f, 38.75f, 37.5f, 36.25f, 37.5f, 38.75f, 40.0f, 41.25f, 42.5f, 43.75f,
                                  45.0f, 45.0f, 45.0f, 45.0f));

    Player->SetActorLocation(Behind);
    EXPECT_THAT(DetectedOverFrames(3), ElementsAre(false, false, false));
    // The first frame still tracks and is held at the limit. After the loss the sweep resumes
    // towards -45, the direction it had before the detection.
    EXPECT_THAT(Yaws, ElementsAre(45.0f, 43.75f, 42.5f));
}

TEST_F(GameAICameraSight, DeactivationStopsEverythingForGood)
{
    DetectPlayerAt(InSightLeft);
    Camera->DeactivateCamera();
    EXPECT_FALSE(Camera->detected);
    EXPECT_FALSE(Camera->aiPerception->OnTargetPerceptionUpdated.IsBound());
    const FRotator Stopped = Head(Camera);

    Player->SetActorLocation(Behind);
    Tick(Frame, 2);
    Player->SetActorLocation(InSightLeft);
    EXPECT_THAT(DetectedOverFrames(8), ::testing::Each(false));
    Camera->DeactivateCamera();
    EXPECT_THAT(DetectedOverFrames(2), ::testing::Each(false));
    EXPECT_EQ(Head(Camera), Stopped);
    EXPECT_FALSE(Camera->aiPerception->IsComponentTickEnabled());
    // No "salut" follows the first "deactive", although the player left sight afterwards: the
    // perception handler is no longer bound. A second call changes nothing but repeats its
    // message.
    EXPECT_THAT(DebugMessages(), ElementsAre("coucou", "deactive", "deactive"));
}
} // namespace
