/*
 * Checks how an AAIController gains a brain and a blackboard when it is handed a tree or a
 * blackboard asset, how it answers for its team, and which perception component counts as its own.
 * The fixture writes two blackboards and two trees into temporary content, spawns a controller
 * into a playing world and clears the shared task record. Tests then load an asset by name, call
 * the controller, tick the world where a tree has to run, and read the outcome from the controller
 * or from the labels that the tasks left in the record.
 */
#include "engine/framework/AIController.h"
#include "engine/ai/AIPerceptionComponent.h"
#include "engine/ai/BehaviorTree.h"
#include "engine/ai/BehaviorTreeComponent.h"
#include "engine/ai/BlackboardComponent.h"
#include "engine/object/ObjectGlobals.h"
#include "tests/engine/ai/AITestWorld.h"
#include "tests/engine/ai/BehaviorTreeTestTasks.h"
#include "tests/support/engine/PerceptionTestScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace
{
class AIController : public FAITestWorld
{
protected:
    void SetUp() override
    {
        FAITestWorld::SetUp();
        // The record is one object shared by the tests of the process, so labels left by an
        // earlier test would break the exact call lists expected here.
        FBehaviorTreeTestRecord::Get().Reset();
        WriteAsset("BB_Robot", R"({"Kind": "Blackboard", "Keys": [{"Name": "CoolDown", "Type": "Float"}]})");
        WriteAsset("BB_Other", R"({"Kind": "Blackboard", "Keys": [{"Name": "Alerted", "Type": "Bool"}]})");
        // Both trees name BB_Robot, so a switch between them keeps the blackboard asset; the label
        // their task records, "Robot" or "Other", tells which one ran.
        WriteAsset("BT_Robot", R"({"Kind": "BehaviorTree", "Blackboard": "/Game/AI/BB_Robot",
            "Root": {"Type": "Task", "Task": "AITestRecordContext", "Params": {"Label": "Robot"}}})");
        WriteAsset("BT_Other", R"({"Kind": "BehaviorTree", "Blackboard": "/Game/AI/BB_Robot",
            "Root": {"Type": "Task", "Task": "AITestRecordContext", "Params": {"Label": "Other"}}})");
        Controller = Spawn<AAIController>();
    }

    AAIController* Controller = nullptr;
};

TEST_F(AIController, RunBehaviorTreeWithoutATreeFailsAndMakesNoBrain)
{
    EXPECT_FALSE(Controller->RunBehaviorTree(nullptr));

    EXPECT_EQ(Controller->GetBrainComponent(), nullptr);
    EXPECT_EQ(Controller->GetBlackboardComponent(), nullptr);
}

TEST_F(AIController, RunBehaviorTreeGivesTheControllerABrainThatRunsTheTreeWithItsBlackboard)
{
    UBehaviorTree* Tree = Load<UBehaviorTree>("BT_Robot");

    ASSERT_TRUE(Controller->RunBehaviorTree(Tree));
    // RunBehaviorTree only starts the brain; the task that fills the record runs in a world tick.
    Tick(0.1f);

    const auto* Brain = Cast<UBehaviorTreeComponent>(Controller->GetBrainComponent());
    // Fatal, because the next lines read through the pointer, which is null when the brain is of
    // another class.
    ASSERT_NE(Brain, nullptr);
    EXPECT_EQ(Brain->GetCurrentTree(), Tree);
    EXPECT_EQ(Brain->GetOwner(), Controller);
    ASSERT_NE(Controller->Blackboard, nullptr);
    EXPECT_EQ(Controller->Blackboard->GetBlackboardAsset(), Tree->BlackboardAsset);
    EXPECT_EQ(Controller->Blackboard->GetOwner(), Controller);
    EXPECT_THAT(FBehaviorTreeTestRecord::Get().Calls, ElementsAre("Robot"));
    EXPECT_EQ(FBehaviorTreeTestRecord::Get().AIOwner, Controller);
    EXPECT_EQ(FBehaviorTreeTestRecord::Get().Blackboard, Controller->Blackboard);
}

TEST_F(AIController, ASecondTreeRunsInTheSameBrainWithTheSameBlackboardValues)
{
    ASSERT_TRUE(Controller->RunBehaviorTree(Load<UBehaviorTree>("BT_Robot")));
    UBrainComponent* Brain = Controller->GetBrainComponent();
    Controller->Blackboard->SetValueAsFloat(FName("CoolDown"), 2.0f);

    // No tick lies between the two starts, so the first tree's task has no chance to run and
    // "Other" is the single label expected below.
    ASSERT_TRUE(Controller->RunBehaviorTree(Load<UBehaviorTree>("BT_Other")));
    Tick(0.1f);

    EXPECT_EQ(Controller->GetBrainComponent(), Brain);
    EXPECT_EQ(Controller->Blackboard->GetValueAsFloat(FName("CoolDown")), 2.0f);
    EXPECT_THAT(FBehaviorTreeTestRecord::Get().Calls, ElementsAre("Other"));
}

TEST_F(AIController, UseBlackboardWithoutAnAssetFailsAndLeavesTheReference)
{
    UBlackboardComponent* Given = nullptr;

    EXPECT_FALSE(Controller->UseBlackboard(nullptr, Given));

    EXPECT_EQ(Given, nullptr);
    EXPECT_EQ(Controller->Blackboard, nullptr);
}

TEST_F(AIController, UseBlackboardReturnsTheControllersBlackboardKeepingItsValuesForTheSameAsset)
{
    UBlackboardData* Robot = Load<UBlackboardData>("BB_Robot");
    UBlackboardComponent* Given = nullptr;
    ASSERT_TRUE(Controller->UseBlackboard(Robot, Given));
    ASSERT_NE(Given, nullptr);
    EXPECT_EQ(Given, Controller->GetBlackboardComponent());
    Given->SetValueAsFloat(FName("CoolDown"), 2.0f);

    // Again starts as null, so the match with Given shows that the call filled it in and made no
    // second component.
    UBlackboardComponent* Again = nullptr;
    ASSERT_TRUE(Controller->UseBlackboard(Robot, Again));
    EXPECT_EQ(Again, Given);
    EXPECT_EQ(Again->GetValueAsFloat(FName("CoolDown")), 2.0f);

    // A different asset keeps the component but changes its keys: CoolDown is no longer found, and
    // Alerted, not yet written, reads as false.
    ASSERT_TRUE(Controller->UseBlackboard(Load<UBlackboardData>("BB_Other"), Again));
    EXPECT_EQ(Again, Given);
    EXPECT_EQ(Again->GetKeyID(FName("CoolDown")), FBlackboard::InvalidKey);
    EXPECT_FALSE(Again->GetValueAsBool(FName("Alerted")));
}

TEST_F(AIController, UseBlackboardTakesTheBlackboardComponentTheControllerHas)
{
    // The component is made and registered on the controller before UseBlackboard is called, which
    // must adopt it instead of making another.
    UBlackboardComponent* Own = NewObject<UBlackboardComponent>(Controller);
    Own->RegisterComponent();
    UBlackboardComponent* Given = nullptr;

    ASSERT_TRUE(Controller->UseBlackboard(Load<UBlackboardData>("BB_Robot"), Given));

    EXPECT_EQ(Given, Own);
    EXPECT_EQ(Controller->Blackboard, Own);
}

TEST_F(AIController, StopLogicStopsTheTreeTheControllerRuns)
{
    ASSERT_TRUE(Controller->RunBehaviorTree(Load<UBehaviorTree>("BT_Robot")));
    Tick(0.1f);

    Controller->BrainComponent->StopLogic("isDead");
    // A finished tree starts over at the next tick, so two more ticks would add two more "Robot"
    // labels if the logic were still running.
    Tick(0.1f, 2);

    EXPECT_FALSE(Controller->BrainComponent->IsRunning());
    EXPECT_THAT(FBehaviorTreeTestRecord::Get().Calls, ElementsAre("Robot"));
}

// The answer follows possession: NoTeam at first, 2 from the pawn while it is possessed although
// the controller was given 3, and 3 again after UnPossess.
TEST_F(AIController, TheControllerAnswersItsPawnsTeamAndItsOwnWithoutOne)
{
    APerceptionTestPawn* Robot = Spawn<APerceptionTestPawn>();
    Robot->Team = FGenericTeamId(2);
    IGenericTeamAgentInterface* Agent = Cast<IGenericTeamAgentInterface>(Controller);
    ASSERT_EQ(Agent, Controller);
    EXPECT_EQ(Agent->GetGenericTeamId(), FGenericTeamId::NoTeam);

    Controller->SetGenericTeamId(FGenericTeamId(3));
    Controller->Possess(Robot);
    EXPECT_EQ(Agent->GetGenericTeamId(), FGenericTeamId(2));
    // Both sides answer team 2 here, hence friendly; with the controller's own 3 they would be on
    // different teams.
    EXPECT_EQ(FGenericTeamId::GetAttitude(Robot, Controller), ETeamAttitude::Friendly);

    Controller->UnPossess();
    EXPECT_EQ(Agent->GetGenericTeamId(), FGenericTeamId(3));
}

TEST_F(AIController, APerceptionComponentRegisteredOnTheControllerBecomesItsOwn)
{
    UAIPerceptionComponent* First = NewObject<UAIPerceptionComponent>(Controller);
    First->RegisterComponent();
    // The first component to register keeps its place, so this second one must not replace it.
    NewObject<UAIPerceptionComponent>(Controller)->RegisterComponent();
    EXPECT_EQ(Controller->GetPerceptionComponent(), First);

    UAIPerceptionComponent* Chosen = NewObject<UAIPerceptionComponent>(Controller);
    // An explicit choice does replace it, even with a component that has not been registered.
    Controller->SetPerceptionComponent(*Chosen);
    EXPECT_EQ(Controller->GetPerceptionComponent(), Chosen);
}
} // namespace
