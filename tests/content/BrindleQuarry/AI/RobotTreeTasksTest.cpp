// The robot tree's tasks check their parameters as a tree loads: a tree that names a state the robot does
// not have, or a key of the wrong type, does not load.

#include "engine/content/ContentRegistry.h"
#include "engine/log/EventLog.h"
#include "tests/support/engine/TemporaryContent.h"

#include <gtest/gtest.h>

namespace
{
// Node is the JSON of the tree's root. Error is the expected message after the file name, starting
// with the path of the field at fault.
struct FBrokenTask
{
    const char* Node;
    const char* Error;
};

// GoogleTest finds this by argument-dependent lookup and shows the expected error as the
// parameter's value in place of a dump of the struct. It has to stay in the struct's namespace.
void PrintTo(const FBrokenTask& Case, std::ostream* Out)
{
    *Out << Case.Error;
}

class ContentRobotTreeTasks : public ::testing::TestWithParam<FBrokenTask>
{
protected:
    // The event log is shared by the whole process, so events of an earlier test are dropped.
    void SetUp() override { FEventLog::Get().Clear(); }
};

TEST_P(ContentRobotTreeTasks, RefuseBrokenParametersNamingTheField)
{
    FTemporaryContent Content;
    // The real project folder is linked in so that the blackboard the tree names can be found; the
    // tree itself is then the one broken part.
    Content.Link("BrindleQuarry", BQ_CONTENT_DIR "/BrindleQuarry");
    Content.Write(
        "AI/BT_Broken.json",
        FString(R"({"Kind": "BehaviorTree", "Blackboard": "/Game/BrindleQuarry/AI/Controller/BB_Robot",
                              "Root": )") +
            GetParam().Node + "}");
    FContentRegistry Registry(Content.GetRoot());
    FString Error;
    EXPECT_EQ(Registry.LoadObject("/Game/AI/BT_Broken", nullptr, Error), nullptr);
    // The whole text is compared, so a further message or a different field path fails the case.
    EXPECT_EQ(Error, FString("content/AI/BT_Broken.json: ") + GetParam().Error);
}

// The cases cover an unknown enumerator, missing fields, a key of the wrong type, a key the
// blackboard lacks and a field the task does not know. The two services have a valid Wait child,
// which leaves their parameters as the reason for the refusal. In the last case Key is accepted
// and Every is what gets reported.
INSTANTIATE_TEST_SUITE_P(
    Nodes, ContentRobotTreeTasks,
    ::testing::Values(
        FBrokenTask{R"({"Type": "Task", "Task": "SwitchAIState", "Params": {"State": "Dancing"}})",
                    "Root.Params.State: RobotAI_State has no enumerator 'Dancing'"},
        FBrokenTask{R"({"Type": "Task", "Task": "SwitchAIState"})", "Root.Params.State: missing"},
        FBrokenTask{R"({"Type": "Task", "Task": "ChooseNextPatrolPos", "Params": {"Key": "PatrolWait"}})",
                    "Root.Params.Key: key 'PatrolWait' holds a Float, not a Vector"},
        FBrokenTask{R"({"Type": "Task", "Task": "Fire", "Params": {"CoolDownKey": "CoolDown"}})",
                    "Root.Params.NextFireKey: missing"},
        FBrokenTask{R"({"Type": "Task", "Task": "ChooseNextSeekPos", "Params": {"Key": "Nowhere"}})",
                    "Root.Params.Key: blackboard BB_Robot has no key 'Nowhere'"},
        FBrokenTask{R"({"Type": "Service", "Task": "WatchOrders", "Params": {"TypeKey": "OrderType"},
                        "Child": {"Type": "Task", "Task": "Wait"}})",
                    "Root.Params.TrackPosKey: missing"},
        FBrokenTask{
            R"({"Type": "Service", "Task": "UpdatePlayerPos", "Params": {"Key": "TargetActor", "Every": 1},
                        "Child": {"Type": "Task", "Task": "Wait"}})",
            "Root.Params.Every: unknown field"}));
} // namespace
