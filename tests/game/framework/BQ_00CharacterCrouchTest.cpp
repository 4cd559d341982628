/*
 * Drives the player's crouch through presses, releases and frames and checks the state it ends in.
 * A press starts the way down, a release once crouched queries the space overhead, and Tick moves
 * crouchAlpha and with it the capsule. The query leaves a debug message, \"touche\" when blocked
 * and \"touche rien\" when free, which the tests use to count the attempts. A blocked attempt is
 * repeated by a timer until the head is free or crouch is pressed again.
 */
#include "engine/framework/CharacterMovementComponent.h"
#include "engine/framework/PlayerController.h"
#include "engine/world/BoxComponent.h"
#include "engine/world/CapsuleComponent.h"
#include "game/framework/Weapon.h"
#include "tests/support/engine/CollisionTestScene.h"
#include "tests/support/game/PlayerTestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace
{
// The inputs a case is written in; Run turns them into calls on the character.
enum class ECrouchStep
{
    Press,
    Release,
    // A frame of 0.1 s.
    Frame,
};

// The four fields of the character that together describe where it is between standing and
// crouched.
struct FCrouchState
{
    bool isCrouching;
    bool isCrouched;
    int32 crouchDirection;
    float crouchAlpha;
};

struct FCrouchCase
{
    const char* Name;
    TArray<ECrouchStep> Steps;
    FCrouchState Expected;
    // The results of the overhead queries in order; empty where a release came too early to query
    // or there was none.
    TArray<FString> Messages;
};

void PrintTo(const FCrouchCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// A power of ten, not of two, so the sums are inexact and crouchAlpha is compared with a
// tolerance.
constexpr float FrameSeconds = 0.1f;

// The test player, held by a player, standing still in the air (its movement does not run) at the origin.
class GameCharacterCrouch : public FPlayerWorldTest
{
protected:
    void SetUp() override
    {
        FPlayerWorldTest::SetUp();
        Character = SpawnPlayer();
        Character->GetCharacterMovement()->SetComponentTickEnabled(false);
        Player = PossessByPlayer(*Character);
        // The query excludes nothing: the player's own gun and vision box would block standing up, so they
        // do not collide here (as in the game's content).
        Character->weaponPlayer->SetCollisionEnabled(ECollisionEnabled::NoCollision);
        Character->postProcessVolumeBound->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    }

    // Calls the handlers directly, without key bindings. Steps between two frames happen at the
    // same game time.
    void Run(const TArray<ECrouchStep>& Steps)
    {
        for (const ECrouchStep Step : Steps)
        {
            switch (Step)
            {
            case ECrouchStep::Press:
                Character->CrouchPressed();
                break;
            case ECrouchStep::Release:
                Character->TryStandUp();
                break;
            case ECrouchStep::Frame:
                Tick(FrameSeconds);
                break;
            }
        }
    }

    void ExpectState(const FCrouchState& Expected) const
    {
        EXPECT_EQ(Character->isCrouching, Expected.isCrouching);
        EXPECT_EQ(Character->isCrouched, Expected.isCrouched);
        EXPECT_EQ(Character->crouchDirection, Expected.crouchDirection);
        EXPECT_NEAR(Character->crouchAlpha, Expected.crouchAlpha, 1e-4f);
    }

    float HalfHeight() const { return Character->GetCapsuleComponent()->GetUnscaledCapsuleHalfHeight(); }

    ABQ_00Character* Character = nullptr;
    APlayerController* Player = nullptr;
};

using ECrouchStep::Frame;
using ECrouchStep::Press;
using ECrouchStep::Release;

class GameCharacterCrouchTransitions : public GameCharacterCrouch,
                                       public ::testing::WithParamInterface<FCrouchCase>
{
};

TEST_P(GameCharacterCrouchTransitions, EndInTheExpectedState)
{
    Run(GetParam().Steps);

    ExpectState(GetParam().Expected);
    EXPECT_EQ(DebugMessages(), GetParam().Messages);
}

const FCrouchCase CrouchCases[] = {
    {"PressGoesDown", {Press, Frame}, {true, false, 1, 0.1f}, {}},
    {"GoingDownPastTheCrouchTimeIsCrouched",
     {Press, Frame, Frame, Frame, Frame, Frame},
     {false, true, 1, 0.4f},
     {}},
    {"ATapKeepsGoingDown", {Press, Frame, Release, Frame, Frame, Frame, Frame}, {false, true, 1, 0.4f}, {}},
    {"ReleaseWhenCrouchedUnderOpenSkyStandsUp",
     {Press, Frame, Frame, Frame, Frame, Frame, Release, Frame},
     {true, false, -2, 0.2f},
     {"touche rien"}},
    {"StandingUpBelowZeroIsStanding",
     {Press, Frame, Frame, Frame, Frame, Frame, Release, Frame, Frame, Frame},
     {false, false, -2, 0.0f},
     {"touche rien"}},
    {"PressWhileStandingUpGoesDownFromThere",
     {Press, Frame, Frame, Frame, Frame, Frame, Release, Frame, Press, Frame},
     {true, false, 1, 0.3f},
     {"touche rien"}},
    {"ReleaseWhileStandingUpChangesNothing",
     {Press, Frame, Frame, Frame, Frame, Frame, Release, Frame, Release},
     {true, false, -2, 0.2f},
     {"touche rien"}},
    {"PressWhenCrouchedGoesDownForAFrameThenIsCrouchedAgain",
     {Press, Frame, Frame, Frame, Frame, Frame, Press},
     {true, false, 1, 0.4f},
     {}},
    {"CrouchedAgainAfterThatFrame",
     {Press, Frame, Frame, Frame, Frame, Frame, Press, Frame},
     {false, true, 1, 0.4f},
     {}},
};

INSTANTIATE_TEST_SUITE_P(CrouchTable, GameCharacterCrouchTransitions, ::testing::ValuesIn(CrouchCases),
                         [](const ::testing::TestParamInfo<FCrouchCase>& Info) { return Info.param.Name; });

TEST_F(GameCharacterCrouch, TheCapsuleFollowsTheCrouchDownToItsRadius)
{
    const float Standing = HalfHeight();
    const float Radius = Character->GetCapsuleComponent()->GetUnscaledCapsuleRadius();

    Run({Press, Frame, Frame});
    // Two frames make an alpha of 0.2, half of the full 0.4. With 90 standing and 9 crouched that
    // is 90 - 81 * 0.5 = 49.5.
    EXPECT_NEAR(HalfHeight(), Standing + (Character->CapsuleHeightCrouched - Standing) * 0.5f, 1e-3f);

    Run({Frame, Frame, Frame});
    // A capsule's half-height cannot be less than its radius, so the larger of the two is where
    // the crouch ends.
    EXPECT_NEAR(HalfHeight(), std::max(Radius, Character->CapsuleHeightCrouched), 1e-3f);

    Run({Release, Frame, Frame, Frame});
    EXPECT_NEAR(HalfHeight(), Standing, 1e-3f);
}

TEST_F(GameCharacterCrouch, WithoutAControllerCrouchAndStandUpDoNothing)
{
    Player->UnPossess();

    Run({Press, Frame});
    ExpectState({false, false, 0, 0.0f});

    // Set by hand, since without a controller the press above did not get the character down;
    // otherwise the release would have nothing to stand up from.
    Character->isCrouched = true;
    Run({Release});
    EXPECT_TRUE(Character->isCrouched);
    // No message at all: the query overhead was not even made.
    EXPECT_TRUE(DebugMessages().IsEmpty());
}

TEST_F(GameCharacterCrouch, UnderALowCeilingStandingUpIsRetriedUntilTheHeadIsFree)
{
    ACollisionTestBox* Ceiling =
        SpawnCollisionTestBox(*World, FVector(0.0f, 0.0f, 125.0f), FVector(100.0f, 100.0f, 10.0f));
    // The release makes the first attempt at once, without waiting for a frame.
    Run({Press, Frame, Frame, Frame, Frame, Frame, Release});
    EXPECT_THAT(DebugMessages(), ElementsAre("touche"));

    // These 0.4 s hold one retry. Being blocked leaves the character crouched.
    Tick(0.2f, 2);
    EXPECT_THAT(DebugMessages(), ElementsAre("touche", "touche"));
    EXPECT_TRUE(Character->isCrouched);

    Ceiling->Destroy();
    // The next retry finds the ceiling gone and starts the way up, which clears isCrouched at once
    // although the capsule is still low.
    Tick(0.2f, 2);
    EXPECT_THAT(DebugMessages(), ElementsAre("touche", "touche", "touche rien"));
    EXPECT_EQ(Character->crouchDirection, -2);
    EXPECT_FALSE(Character->isCrouched);
}

TEST_F(GameCharacterCrouch, ACollidingComponentOfTheCharacterItselfBlocksStandingUp)
{
    // Undoes the fixture's setting for the box and puts it above the head, where it counts as an
    // obstacle like a ceiling.
    Character->postProcessVolumeBound->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
    Character->postProcessVolumeBound->SetWorldLocation(Character->GetActorLocation() +
                                                        FVector(0.0f, 0.0f, 90.0f));

    Run({Press, Frame, Frame, Frame, Frame, Frame, Release});

    EXPECT_THAT(DebugMessages(), ElementsAre("touche"));
}

TEST_F(GameCharacterCrouch, PressingCrouchCancelsThePendingRetry)
{
    SpawnCollisionTestBox(*World, FVector(0.0f, 0.0f, 125.0f), FVector(100.0f, 100.0f, 10.0f));
    // The release is blocked and leaves a retry pending; the press right after it must clear the
    // timer.
    Run({Press, Frame, Frame, Frame, Frame, Frame, Release, Press});
    EXPECT_FALSE(Character->standUpRetryTimer.IsValid());

    // Twice the 0.4 s in which the test above sees a retry, so one still pending would add a
    // message.
    Tick(0.2f, 4);
    EXPECT_THAT(DebugMessages(), ElementsAre("touche"));
}
} // namespace
