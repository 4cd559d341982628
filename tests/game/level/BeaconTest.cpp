/*
 * Checks a beacon whose mesh and spot light turn at a set speed and which can be switched off and
 * on. SpawnBeacon sets the speed and any other property before play begins; tests then tick the
 * world and compare the angles reached. Switching acts on both the light's visibility and the
 * actor's tick, so a beacon that is off keeps its angle. A beacon started with its light off has
 * no light component at all and ignores switching.
 */
#include "game/level/Beacon.h"

#include "engine/world/LightComponents.h"
#include "engine/world/StaticMeshComponent.h"
#include "tests/engine/core/CoreTestHelpers.h"
#include "tests/support/engine/PlayingWorldTest.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
class GameBeacon : public FPlayingWorldTest
{
protected:
    // A beacon placed with that speed; BeforeBeginPlay sees it constructed.
    ABeacon* SpawnBeacon(
        const FRotator& Rotation, const std::function<void(ABeacon&)>& BeforeBeginPlay = [](ABeacon&) {})
    {
        // Deferred spawning leaves a gap between construction and the beginning of play, where
        // Rotation and the callback's changes are made; FinishSpawning then starts the beacon with
        // them.
        ABeacon* Beacon = World->SpawnActorDeferred<ABeacon>(ABeacon::StaticClass(), FTransform::Identity);
        Beacon->Rotation = Rotation;
        BeforeBeginPlay(*Beacon);
        Beacon->FinishSpawning(FTransform::Identity);
        return Beacon;
    }

    static float MeshYaw(const ABeacon& Beacon) { return Beacon.BeaconMesh->GetComponentRotation().Yaw; }
};

TEST_F(GameBeacon, TheMeshBecomesTheRootWithTheLightOnItAndTheBeaconTicksFromTheStart)
{
    const ABeacon* Beacon = SpawnBeacon(FRotator::ZeroRotator);
    EXPECT_EQ(Beacon->GetRootComponent(), Beacon->BeaconMesh)
        << "the first scene component attached to nothing";
    ASSERT_NE(Beacon->spotLightComponent, nullptr);
    EXPECT_EQ(Beacon->spotLightComponent->GetAttachParent(), Beacon->BeaconMesh);
    EXPECT_TRUE(Beacon->spotLightComponent->IsVisible());
    EXPECT_TRUE(Beacon->IsActorTickEnabled());
}

// Rotation is the speed in degrees per second, so Expected is Rotation times DeltaSeconds times
// Frames.
struct FSpinCase
{
    const char* Name;
    FRotator Rotation;
    float DeltaSeconds;
    int32 Frames;
    FRotator Expected;
};

// Makes GoogleTest show the case by name in its messages.
void PrintTo(const FSpinCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class GameBeaconSpin : public GameBeacon, public ::testing::WithParamInterface<FSpinCase>
{
};

TEST_P(GameBeaconSpin, TheMeshAndTheLightTurnByTheSpeedTimesTheTimePassed)
{
    const FSpinCase& Case = GetParam();
    const ABeacon* Beacon = SpawnBeacon(Case.Rotation);
    Tick(Case.DeltaSeconds, Case.Frames);
    EXPECT_TRUE(NearlyEquals(Beacon->BeaconMesh->GetComponentRotation(), Case.Expected, 1e-2f));
    // The light is attached to the mesh and turns with it, so its world rotation has to be the
    // same.
    EXPECT_TRUE(NearlyEquals(Beacon->spotLightComponent->GetComponentRotation(), Case.Expected, 1e-2f));
}

// The two quarter turns cover one second in 1 and in 10 frames and must end alike, so the turn
// cannot depend on the frame rate. The half turn is 90 x 0.25 x 8 = 180 degrees. The names become
// parts of test names, so they have to be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Game, GameBeaconSpin,
    ::testing::Values(FSpinCase{"Still", FRotator::ZeroRotator, 0.5f, 4, FRotator::ZeroRotator},
                      FSpinCase{"QuarterTurnInOneFrame", FRotator(0, 90, 0), 1.0f, 1, FRotator(0, 90, 0)},
                      FSpinCase{"QuarterTurnInTenFrames", FRotator(0, 90, 0), 0.1f, 10, FRotator(0, 90, 0)},
                      FSpinCase{"HalfTurnInTwoSeconds", FRotator(0, 90, 0), 0.25f, 8, FRotator(0, 180, 0)},
                      FSpinCase{"PitchOnly", FRotator(30, 0, 0), 0.5f, 2, FRotator(30, 0, 0)}),
    [](const ::testing::TestParamInfo<FSpinCase>& Info) { return std::string(Info.param.Name); });

TEST_F(GameBeacon, SwitchedOffItStopsFromTheNextFrameAndHidesTheLightSwitchedOnItResumes)
{
    ABeacon* Beacon = SpawnBeacon(FRotator(0, 90, 0));
    Tick(0.5f);
    Beacon->SetBeaconActive(false);
    EXPECT_FALSE(Beacon->spotLightComponent->IsVisible());
    EXPECT_FALSE(Beacon->IsActorTickEnabled());
    Tick(0.5f, 3);
    // Half a second at 90 degrees per second gives 45; the three frames switched off would have
    // added 135 more.
    EXPECT_NEAR(MeshYaw(*Beacon), 45.0f, 1e-2f);

    Beacon->SetBeaconActive(true);
    EXPECT_TRUE(Beacon->spotLightComponent->IsVisible());
    Tick(0.5f);
    // Another 45 degrees on top of the 45 kept, with no catching up for the time spent off.
    EXPECT_NEAR(MeshYaw(*Beacon), 90.0f, 1e-2f) << "from where it stopped";
}

TEST_F(GameBeacon, WithItsLightOffAtStartItHasNoLightAndCannotBeSwitched)
{
    // Set before play begins, since the flag decides at the start whether the beacon keeps a
    // light.
    ABeacon* Beacon = SpawnBeacon(FRotator(0, 90, 0), [](ABeacon& Placed) { Placed.lightOffAtStart = true; });
    EXPECT_EQ(Beacon->spotLightComponent, nullptr);
    TArray<USpotLightComponent*> Lights;
    Beacon->GetComponents(Lights);
    EXPECT_TRUE(Lights.IsEmpty());

    // Without a light the call changes nothing, so the tick stays on and the mesh makes its full
    // 90 degrees in the second below.
    Beacon->SetBeaconActive(false);
    EXPECT_TRUE(Beacon->IsActorTickEnabled());
    Tick(1.0f);
    EXPECT_NEAR(MeshYaw(*Beacon), 90.0f, 1e-2f) << "it keeps spinning";
}
} // namespace
