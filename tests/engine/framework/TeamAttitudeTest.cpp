/*
 * Checks how one actor judges another by team, and how team ids and the team-agent interface
 * appear in reflection. A table of team pairs is run through the engine's default rule and through
 * a watcher pawn that overrides it. The other tests cover the edges: an agent with no team set, an
 * observer that is no agent, and no other actor at all.
 */
#include "engine/object/Reflection.h"
#include "tests/engine/framework/FrameworkTestActors.h"

#include <gtest/gtest.h>

// A team of NoTeamAgent means an actor that lacks the team-agent interface.
constexpr int32 NoTeamAgent = -1;

struct FAttitudeCase
{
    // Plain ints, so that NoTeamAgent can stand beside the whole range of ids from 0 to 255.
    int32 ObserverTeam;
    int32 OtherTeam;
    ETeamAttitude::Type Engine;
    ETeamAttitude::Type Watcher;
};

class FrameworkTeamAttitude : public FFrameworkTest, public ::testing::WithParamInterface<FAttitudeCase>
{
protected:
    AActor* SpawnMember(int32 Team)
    {
        // Must be tested before the cast below, since uint8(-1) is 255, which is the id of NoTeam
        // and a different case.
        if (Team == NoTeamAgent)
        {
            return Spawn<AFrameworkTestPawn>();
        }
        ATeamTestPawn* Member = Spawn<ATeamTestPawn>();
        Member->Team = FGenericTeamId(uint8(Team));
        return Member;
    }
};

TEST_P(FrameworkTeamAttitude, TheEngineDefaultAndAnOverrideJudgeTheOtherActorsTeam)
{
    const FAttitudeCase& Case = GetParam();
    ATeamTestPawn* Observer = Spawn<ATeamTestPawn>();
    Observer->Team = FGenericTeamId(uint8(Case.ObserverTeam));
    // No team is set on the watcher, as its expected answers depend on the other actor's team
    // alone.
    AWatcherTestPawn* Watcher = Spawn<AWatcherTestPawn>();
    const AActor* Other = SpawnMember(Case.OtherTeam);

    EXPECT_EQ(Observer->GetTeamAttitudeTowards(*Other), Case.Engine);
    // The static function must give the same answer as the observer's own method, and for the
    // watcher it must reach the override.
    EXPECT_EQ(FGenericTeamId::GetAttitude(Observer, Other), Case.Engine);
    EXPECT_EQ(FGenericTeamId::GetAttitude(Watcher, Other), Case.Watcher);
}

// By default equal ids are friendly, even 255 with 255, and different ids are hostile. The watcher
// is friendly to team 2 only, so a pair of 1 and 2 gives opposite answers. An actor that is no
// agent is neutral to both.
INSTANTIATE_TEST_SUITE_P(
    Teams, FrameworkTeamAttitude,
    ::testing::Values(FAttitudeCase{1, NoTeamAgent, ETeamAttitude::Neutral, ETeamAttitude::Neutral},
                      FAttitudeCase{1, 1, ETeamAttitude::Friendly, ETeamAttitude::Hostile},
                      FAttitudeCase{1, 2, ETeamAttitude::Hostile, ETeamAttitude::Friendly},
                      FAttitudeCase{2, 2, ETeamAttitude::Friendly, ETeamAttitude::Friendly},
                      FAttitudeCase{1, 255, ETeamAttitude::Hostile, ETeamAttitude::Hostile},
                      FAttitudeCase{255, 255, ETeamAttitude::Friendly, ETeamAttitude::Hostile}));

class FrameworkTeamId : public FFrameworkTest
{
};

TEST_F(FrameworkTeamId, ATeamAgentHasNoTeamUntilItSaysOtherwiseAndKeepsIt)
{
    ATeamTestPawn* Agent = Spawn<ATeamTestPawn>();
    IGenericTeamAgentInterface* AsAgent = Cast<IGenericTeamAgentInterface>(Agent);
    ASSERT_EQ(AsAgent, Agent);
    EXPECT_EQ(AsAgent->GetGenericTeamId(), FGenericTeamId::NoTeam);
    EXPECT_EQ(FGenericTeamId::NoTeam.GetId(), 255);
    EXPECT_EQ(FGenericTeamId().GetId(), 255);

    // The call through the interface leaves the agent's team as it was, so the id read back is
    // still NoTeam.
    AsAgent->SetGenericTeamId(FGenericTeamId(3));

    EXPECT_EQ(AsAgent->GetGenericTeamId(), FGenericTeamId::NoTeam);
    EXPECT_EQ(Cast<IGenericTeamAgentInterface>(Spawn<AFrameworkTestPawn>()), nullptr);
}

TEST_F(FrameworkTeamId, WithoutAnObserverTeamAgentOrAnOtherActorTheAttitudeIsNeutral)
{
    ATeamTestPawn* Agent = Spawn<ATeamTestPawn>();
    Agent->Team = FGenericTeamId(1);
    const AActor* Plain = Spawn<AFrameworkTestPawn>();

    // The observer is the one without the interface here; the table covers an other actor that
    // lacks it.
    EXPECT_EQ(FGenericTeamId::GetAttitude(Plain, Agent), ETeamAttitude::Neutral);
    EXPECT_EQ(FGenericTeamId::GetAttitude(Agent, nullptr), ETeamAttitude::Neutral);
}

TEST_F(FrameworkTeamId, TheTeamIdAndTheInterfaceAreReflectedInTheAIModule)
{
    const UScriptStruct* Struct = FGenericTeamId::StaticStruct();
    EXPECT_EQ(FindTypeByPath("/Script/AIModule.GenericTeamId"), Struct);
    // The id takes a single byte, which matches its range of 0 to 255.
    EXPECT_EQ(Struct->GetValueType().GetSize(), 1u);
    EXPECT_NE(Struct->FindPropertyByName(FName("TeamID")), nullptr);
    EXPECT_EQ(FindTypeByPath("/Script/AIModule.GenericTeamAgentInterface"),
              UGenericTeamAgentInterface::StaticClass());
    EXPECT_TRUE(ATeamTestPawn::StaticClass()->ImplementsInterface(UGenericTeamAgentInterface::StaticClass()));
}
