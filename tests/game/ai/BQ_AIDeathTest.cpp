/*
 * Checks what damage does to a robot and how its death unfolds over time. Tests spawn a robot
 * through the shared scene, hit it with ReceiveDamage and read the outcome from its health, light,
 * mesh, controller and body material. The rest of the sequence is driven by ticks: a wait, then a
 * fade of the FadeInElectric parameter, after which the actor stops ticking. That parameter serves
 * as the clock of the sequence: 0 while alive, 1 from death on, and falling back to 0.
 */
#include "engine/ai/BrainComponent.h"
#include "engine/animation/AnimSingleNodeInstance.h"
#include "engine/animation/AnimationAsset.h"
#include "engine/assets/MaterialInstanceDynamic.h"
#include "engine/framework/CharacterMovementComponent.h"
#include "engine/world/LightComponents.h"
#include "engine/world/SkeletalMeshComponent.h"
#include "game/ai/BQ_AI.h"
#include "game/ai/BQ_AIController.h"
#include "tests/game/ai/RobotTestScene.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

using ::testing::ElementsAre;

namespace
{
class GameAIRobotDeath : public FRobotTest
{
protected:
    static float FadeInElectric(const ABQ_AI& Robot)
    {
        return Robot.GetBodyMaterial()->K2_GetScalarParameterValue(FName("FadeInElectric"));
    }
    // Searches the components instead of reading the robot's own pointer, so it shows that the
    // light is really gone and not just forgotten.
    static bool HasLight(const ABQ_AI& Robot)
    {
        return Robot.FindComponentByClass<USpotLightComponent>() != nullptr;
    }
};

// The expected state after a single hit on a fresh robot, which starts with 100 health.
struct FDamageCase
{
    const char* Name;
    int32 Damage;
    int32 HP;
    bool bDies;
};

void PrintTo(const FDamageCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class GameAIRobotDamage : public GameAIRobotDeath, public ::testing::WithParamInterface<FDamageCase>
{
};

TEST_P(GameAIRobotDamage, HealthFallsByTheAmountAndTheRobotDiesAtZero)
{
    const FDamageCase& Case = GetParam();
    ABQ_AI* Robot = SpawnRobot();
    Robot->ReceiveDamage(Case.Damage);
    EXPECT_EQ(Robot->HP, Case.HP);
    EXPECT_EQ(Robot->HasDied(), Case.bDies);
    EXPECT_EQ(HasLight(*Robot), !Case.bDies);
    EXPECT_EQ(FadeInElectric(*Robot), Case.bDies ? 1.0f : 0.0f);
}

// Health is held within 0 and the int32 maximum: 100 - 250 gives 0, not -150. Negative damage
// heals, and past the starting value too: 100 + 50 = 150. Taking the int32 minimum from 100 would
// give 2147483748, one hundred and one above the maximum, so the result stays at 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Amounts, GameAIRobotDamage,
    ::testing::Values(FDamageCase{"Wound", 25, 75, false}, FDamageCase{"Nothing", 0, 100, false},
                      FDamageCase{"ExactlyLethal", 100, 0, true}, FDamageCase{"Overkill", 250, 0, true},
                      FDamageCase{"NegativeHeals", -50, 150, false},
                      FDamageCase{"HealingSaturates", std::numeric_limits<int32>::min(),
                                  std::numeric_limits<int32>::max(), false}),
    [](const ::testing::TestParamInfo<FDamageCase>& Info) { return std::string(Info.param.Name); });

TEST_F(GameAIRobotDeath, DeathPlaysItsAnimationDestroysTheLightAndStopsTheController)
{
    ABQ_AI* Robot = SpawnRobot();
    ABQ_AIController* Controller = GetAIController(*Robot);
    ASSERT_NE(Controller, nullptr);
    ASSERT_TRUE(Controller->GetBrainComponent()->IsRunning());
    Robot->GetCharacterMovement()->Velocity = FVector(100, 0, 0);

    // The first hit leaves 100 - 60 = 40 and must not start the death; the second brings the
    // health to 0 and does.
    Robot->ReceiveDamage(60);
    Robot->ReceiveDamage(60);

    EXPECT_THAT(DebugMessages(), ElementsAre("AI Agent has died"));
    USkeletalMeshComponent* Mesh = Robot->GetMesh();
    EXPECT_EQ(Mesh->GetAnimationMode(), EAnimationMode::AnimationSingleNode);
    const UAnimSingleNodeInstance* Death = Mesh->GetSingleNodeInstance();
    ASSERT_NE(Death, nullptr);
    EXPECT_EQ(Death->GetAnimationAsset(), Robot->deathAnim);
    EXPECT_FALSE(Death->IsLooping());
    EXPECT_TRUE(Mesh->IsPlaying());
    EXPECT_EQ(Robot->spotLightComponent, nullptr);
    EXPECT_FALSE(HasLight(*Robot));
    EXPECT_FALSE(Controller->GetBrainComponent()->IsRunning());
    EXPECT_EQ(Robot->GetCharacterMovement()->Velocity, FVector::ZeroVector);

    // A later lethal hit only keeps the health at 0; the light stays gone for the colours.
    Robot->ReceiveDamage(10);
    EXPECT_EQ(Robot->HP, 0);
    // Still one message, so a hit on a dead robot does not start the sequence again.
    EXPECT_EQ(DebugMessages().Num(), 1);
    // The state change still has to set the colour on the body material, although there is no
    // light left to colour.
    Robot->SwitchAIState(RobotAI_State::Attack);
    EXPECT_EQ(Robot->GetBodyMaterial()->K2_GetScalarParameterValue(FName("EmissiveIntensity")), 8.0f);
}

TEST_F(GameAIRobotDeath, WithoutAControllerTheRestOfTheSequenceRuns)
{
    // With automatic possession off no controller takes the robot, so death has nobody to notify
    // and must carry on with the light and the fade.
    ABQ_AI* Robot = SpawnRobot(FVector::ZeroVector,
                               [](ABQ_AI& Placed) { Placed.AutoPossessAI = EAutoPossessAI::Disabled; });
    Robot->ReceiveDamage(100);
    EXPECT_TRUE(Robot->HasDied());
    EXPECT_FALSE(HasLight(*Robot));
    EXPECT_EQ(FadeInElectric(*Robot), 1.0f);
}

struct FFadeSample
{
    float SecondsAfterDeath;
    float FadeInElectric;
};

TEST_F(GameAIRobotDeath, TheBodyWaitsTwoSecondsThenFadesOverOneAndTheTickStops)
{
    ABQ_AI* Robot = SpawnRobot();
    Robot->ReceiveDamage(100);
    // The value stays at 1 for the two seconds of waiting, then falls as 1 - (t - 2): 0.9 at 2.1
    // s, 0.5 at 2.5 s and 0 from 3 s on.
    const FFadeSample Samples[] = {{1.0f, 1.0f}, {2.0f, 1.0f}, {2.1f, 0.9f}, {2.5f, 0.5f},
                                   {2.9f, 0.1f}, {3.0f, 0.0f}, {4.0f, 0.0f}};
    float Elapsed = 0.0f;
    for (const FFadeSample& Sample : Samples)
    {
        // Adding 0.1f repeatedly gathers rounding errors. The small tolerance keeps a sum just
        // below the sample time from causing one tick too many.
        while (Elapsed < Sample.SecondsAfterDeath - 1e-4f)
        {
            Tick(0.1f);
            Elapsed += 0.1f;
        }
        EXPECT_NEAR(FadeInElectric(*Robot), Sample.FadeInElectric, 1e-4f) << Sample.SecondsAfterDeath << " s";
        // The limit of 2.95 lies between two samples: the tick must still be on at 2.9 s and off
        // at 3.0 s.
        EXPECT_EQ(Robot->IsActorTickEnabled(), Sample.SecondsAfterDeath < 2.95f) << Sample.SecondsAfterDeath;
    }
    EXPECT_EQ(FadeInElectric(*Robot), 0.0f) << "the last fading frame writes exactly 0";
}

TEST_F(GameAIRobotDeath, AFrameLongerThanTheWaitCarriesNothingIntoTheFade)
{
    ABQ_AI* Robot = SpawnRobot();
    Robot->ReceiveDamage(100);
    // This frame overshoots the two second wait by half a second, which is discarded. The fade
    // starts with the next frame, so 0.25 s gives 0.75; with the rest carried over it would be
    // 0.25.
    Tick(2.5f);
    EXPECT_EQ(FadeInElectric(*Robot), 1.0f);
    Tick(0.25f);
    EXPECT_NEAR(FadeInElectric(*Robot), 0.75f, 1e-5f);
}

class GameAIRobotFadeWithoutDuration : public GameAIRobotDeath, public ::testing::WithParamInterface<float>
{
};

TEST_P(GameAIRobotFadeWithoutDuration, IsOverInItsFirstFrame)
{
    // GetParam is a static member, so the lambda can call it without capturing anything.
    ABQ_AI* Robot =
        SpawnRobot(FVector::ZeroVector, [](ABQ_AI& Placed) { Placed.deathSequenceFadeOut = GetParam(); });
    Robot->ReceiveDamage(100);
    // Uses up exactly the wait, so the tick after it is the first frame of the fade.
    Tick(2.0f);
    EXPECT_EQ(FadeInElectric(*Robot), 1.0f);
    Tick(0.1f);
    EXPECT_EQ(FadeInElectric(*Robot), 0.0f);
    // Dividing by a duration of zero could put an infinity or NaN into the material, so the end
    // value has to be a plain 0.
    EXPECT_FALSE(std::isnan(FadeInElectric(*Robot)));
    EXPECT_FALSE(Robot->IsActorTickEnabled());
}

INSTANTIATE_TEST_SUITE_P(ZeroOrNegative, GameAIRobotFadeWithoutDuration, ::testing::Values(0.0f, -1.0f));

TEST_F(GameAIRobotDeath, AnAliveRobotsTickChangesNothing)
{
    ABQ_AI* Robot = SpawnRobot();
    // Ten ticks of 0.5 s make 5 s, longer than the wait and the fade together, so a sequence
    // started without a death would show.
    Tick(0.5f, 10);
    EXPECT_TRUE(Robot->IsActorTickEnabled());
    EXPECT_EQ(FadeInElectric(*Robot), 0.0f);
    EXPECT_TRUE(HasLight(*Robot));
}
} // namespace
