// The robot tree's tasks for its orders and its attack: which order the robot carries out, the next point
// of its squad's search, the player's position for the squad, and firing at the cool-down.

#include "content/BrindleQuarry/AI/RobotContent.h"

#include "engine/ai/BehaviorTreeComponent.h"
#include "engine/ai/BehaviorTreeTaskParams.h"
#include "engine/ai/BehaviorTreeTasks.h"
#include "engine/ai/BlackboardComponent.h"
#include "engine/world/World.h"
#include "game/ai/AIHelper.h"
#include "game/ai/BQ_AI.h"
#include "game/ai/BQ_AIController.h"

namespace
{
// What "TypeKey" holds while the robot has no order.
constexpr int32 NoOrder = -1;

const char* DescribeOrder(int32 Type)
{
    static const char* const Names[] = {"SEEK", "TRACK", "GOTO", "CHECK"};
    return Type >= 0 && Type < 4 ? Names[Type] : "no order";
}

ABQ_AIController* GetRobotController(const FBehaviorTreeTaskContext& Context)
{
    return Cast<ABQ_AIController>(Context.AIOwner);
}

// "WatchOrders", a service: the type of the robot's current order into the Int key "TypeKey" (-1 without
// one), and a TRACK order's position into the Vector key "TrackPosKey", for the tree's conditions.
EBTNodeResult::Type WatchOrders(const FBehaviorTreeTaskContext& Context)
{
    const ABQ_AIController* Controller = GetRobotController(Context);
    const ABQ_AI* Robot = GetControlledRobot(Context.AIOwner);
    if (!Controller || !Robot || !Context.Blackboard)
    {
        return EBTNodeResult::Failed;
    }
    const FAIOrder Order = Controller->GetCurrentOrder();
    const int32 Type = Controller->HasOrder() ? int32(Order.type.GetIntValue()) : NoOrder;
    const FName TypeKey = GetKeyParam(Context, "TypeKey");
    if (Context.Blackboard->GetValueAsInt(TypeKey) != Type)
    {
        RecordRobotEvent(*Robot, FString("order ") + DescribeOrder(Type));
    }
    Context.Blackboard->SetValueAsInt(TypeKey, Type);
    if (Type == TRACK)
    {
        Context.Blackboard->SetValueAsVector(GetKeyParam(Context, "TrackPosKey"), Order.trackPos);
    }
    return EBTNodeResult::Succeeded;
}

bool CheckWatchOrders(FBehaviorTreeTaskParams& Params)
{
    return Params.ExpectFields({"TypeKey", "TrackPosKey"}) &&
           Params.CheckKey("TypeKey", true, {EBlackboardKeyType::Int}) &&
           Params.CheckKey("TrackPosKey", true, {EBlackboardKeyType::Vector});
}

// "ChooseNextSeekPos": the search point of the robot's squad nearest to it into the Vector key "Key", with
// how many points the zone has left, so that the log shows it shrink. Once the squad's zone is finished, the
// robot's SEEK order is done: it is removed and the task fails.
EBTNodeResult::Type ChooseNextSeekPos(const FBehaviorTreeTaskContext& Context)
{
    ABQ_AIController* Controller = GetRobotController(Context);
    const ABQ_AI* Robot = GetControlledRobot(Context.AIOwner);
    AAIHelper* Helper = GetSquadCoordinator();
    if (!Controller || !Robot || !Helper || !Context.Blackboard)
    {
        return EBTNodeResult::Failed;
    }
    if (Helper->IsSearchZoneFinished(Robot->squad))
    {
        if (Controller->HasOrder() && Controller->GetCurrentOrder().type == SEEK)
        {
            Controller->RemoveCurrentOrder();
            RecordRobotEvent(*Robot, "search finished");
        }
        return EBTNodeResult::Failed;
    }
    Context.Blackboard->SetValueAsVector(GetKeyParam(Context, "Key"),
                                         Helper->ChooseNextSeekPos(Robot->squad, Robot->GetActorLocation()));
    RecordRobotEvent(*Robot,
                     FString::Printf("%d search points left", Helper->searchZones.Find(Robot->squad)->Num()));
    return EBTNodeResult::Succeeded;
}

bool CheckChooseNextSeekPos(FBehaviorTreeTaskParams& Params)
{
    return Params.ExpectFields({"Key"}) && Params.CheckKey("Key", true, {EBlackboardKeyType::Vector});
}

// "UpdatePlayerPos", a service: the position of the actor in the Object key "Key" (the player in sight)
// becomes the squad's last known position of the player.
EBTNodeResult::Type UpdatePlayerPos(const FBehaviorTreeTaskContext& Context)
{
    AAIHelper* Helper = GetSquadCoordinator();
    const AActor* Player =
        Context.Blackboard ? Cast<AActor>(Context.Blackboard->GetValueAsObject(GetKeyParam(Context, "Key")))
                           : nullptr;
    if (!Helper || !Player)
    {
        return EBTNodeResult::Failed;
    }
    Helper->UpdatePlayerPos(Player->GetActorLocation());
    return EBTNodeResult::Succeeded;
}

bool CheckUpdatePlayerPos(FBehaviorTreeTaskParams& Params)
{
    return Params.ExpectFields({"Key"}) && Params.CheckKey("Key", true, {EBlackboardKeyType::Object});
}

// "Fire": the robot fires when the time in the Float key "NextFireKey" has come, and the next shot may come
// the robot's cool-down (the Float key "CoolDownKey") later. It succeeds whether or not it fired.
EBTNodeResult::Type FireAtCoolDown(const FBehaviorTreeTaskContext& Context)
{
    ABQ_AI* Robot = GetControlledRobot(Context.AIOwner);
    const UWorld* World = Robot ? Robot->GetWorld() : nullptr;
    if (!World || !Context.Blackboard)
    {
        return EBTNodeResult::Failed;
    }
    const FName NextFireKey = GetKeyParam(Context, "NextFireKey");
    const float Now = World->GetTimeSeconds();
    if (Now >= Context.Blackboard->GetValueAsFloat(NextFireKey))
    {
        Robot->Fire();
        Context.Blackboard->SetValueAsFloat(
            NextFireKey, Now + Context.Blackboard->GetValueAsFloat(GetKeyParam(Context, "CoolDownKey")));
    }
    return EBTNodeResult::Succeeded;
}

bool CheckFireAtCoolDown(FBehaviorTreeTaskParams& Params)
{
    return Params.ExpectFields({"CoolDownKey", "NextFireKey"}) &&
           Params.CheckKey("CoolDownKey", true, {EBlackboardKeyType::Float}) &&
           Params.CheckKey("NextFireKey", true, {EBlackboardKeyType::Float});
}
} // namespace

IMPLEMENT_BEHAVIOR_TREE_TASK(WatchOrders, FBehaviorTreeTask(&WatchOrders, nullptr, &CheckWatchOrders))
IMPLEMENT_BEHAVIOR_TREE_TASK(ChooseNextSeekPos,
                             FBehaviorTreeTask(&ChooseNextSeekPos, nullptr, &CheckChooseNextSeekPos))
IMPLEMENT_BEHAVIOR_TREE_TASK(UpdatePlayerPos,
                             FBehaviorTreeTask(&UpdatePlayerPos, nullptr, &CheckUpdatePlayerPos))
IMPLEMENT_BEHAVIOR_TREE_TASK(Fire, FBehaviorTreeTask(&FireAtCoolDown, nullptr, &CheckFireAtCoolDown))
