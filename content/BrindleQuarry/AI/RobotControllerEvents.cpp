// The robot controller's events: at its start of play it gives itself the robot's sight, whose reports tell
// the squad coordinator when the robot sees the player and when it has lost it.

#include "content/BrindleQuarry/AI/RobotContent.h"

#include "engine/ai/AIPerceptionComponent.h"
#include "engine/ai/AISenseConfig_Sight.h"
#include "engine/ai/AIStimulus.h"
#include "engine/ai/BlackboardComponent.h"
#include "engine/content/ContentFunctions.h"
#include "engine/object/CoreTypeProperties.h"
#include "engine/object/ObjectGlobals.h"
#include "game/ai/AIHelper.h"
#include "game/ai/BQ_AI.h"
#include "game/ai/BQ_AIController.h"
#include "game/framework/BQ_00Character.h"

namespace
{
// The robot's sight: it spots the player within 1500 units in a cone of 60 degrees to each side, and keeps
// it in sight up to 2000.
constexpr float SightRadius = 1500.0f;
constexpr float LoseSightRadius = 2000.0f;
constexpr float PeripheralVisionAngle = 60.0f;
// The controller Blueprint's custom event that the sight's reports reach.
const FName SightEvent("OnRobotSight");

void GiveSight(AAIController& Controller)
{
    UAIPerceptionComponent* Perception = NewObject<UAIPerceptionComponent>(&Controller, FName("RobotSight"));
    UAISenseConfig_Sight* Sight = NewObject<UAISenseConfig_Sight>(Perception, FName("Sight"));
    Sight->SightRadius = SightRadius;
    Sight->LoseSightRadius = LoseSightRadius;
    Sight->PeripheralVisionAngleDegrees = PeripheralVisionAngle;
    Perception->ConfigureSense(*Sight);
    Perception->SetDominantSense(Sight->GetSenseImplementation());
    Perception->RegisterComponent();
    Perception->OnTargetPerceptionUpdated.AddBinding(&Controller, SightEvent);
}

// After the robot's loss: when no robot of its squad sees the player any more, the squad has a new zone.
void RecordSearchZone(const AAIHelper& Helper, const ABQ_AI& Robot)
{
    const TArray<TWeakObjectPtr<ABQ_AI>>* Seers = Helper.squadSeers.Find(Robot.squad);
    const TArray<FVector>* Zone = Helper.searchZones.Find(Robot.squad);
    const bool bSquadStillSees = Seers && Seers->ContainsByPredicate([](const TWeakObjectPtr<ABQ_AI>& Seer)
                                                                     { return Seer.IsValid(); });
    if (!bSquadStillSees && Zone)
    {
        RecordRobotEvent(
            Robot, FString::Printf("squad %s searches %d points", *Robot.squad.ToString(), Zone->Num()));
    }
}
} // namespace

IMPLEMENT_CONTENT_FUNCTION(RobotControllerBeginPlay, [](UObject* Self, FScriptParams& /*Params*/)
                           { GiveSight(*static_cast<AAIController*>(Self)); })

// Sensed: the robot sees the player, where it is. Lost: it no longer does; the coordinator may then send
// the squad to search. Reports of other actors than the player are not the robot's business, and a dead
// robot sees nothing new (its sight still tells when the player leaves it).
IMPLEMENT_CONTENT_FUNCTION(RobotSightUpdated,
                           [](UObject* Self, FScriptParams& Params)
                           {
                               auto* Controller = static_cast<AAIController*>(Self);
                               ABQ_AI* Robot = GetControlledRobot(Controller);
                               AAIHelper* Helper = GetSquadCoordinator();
                               AActor* const* Actor = Params.Get<AActor*>(FName("Actor"));
                               const FAIStimulus* Stimulus = Params.Get<FAIStimulus>(FName("Stimulus"));
                               UBlackboardComponent* Blackboard = Controller->GetBlackboardComponent();
                               ABQ_00Character* Player = Actor ? Cast<ABQ_00Character>(*Actor) : nullptr;
                               if (!Robot || !Helper || !Stimulus || !Blackboard || !Player)
                               {
                                   return;
                               }
                               if (Stimulus->bSuccessfullySensed && !Robot->HasDied())
                               {
                                   Helper->EntitySeesPlayer(Robot);
                                   Helper->UpdatePlayerPos(Player->GetActorLocation());
                                   Blackboard->SetValueAsObject(RobotKeys::TargetActor, Player);
                                   Blackboard->SetValueAsBool(RobotKeys::CanSeePlayer, true);
                                   RecordRobotEvent(*Robot, "sees the player");
                                   return;
                               }
                               if (Stimulus->bSuccessfullySensed)
                               {
                                   return;
                               }
                               Blackboard->SetValueAsBool(RobotKeys::CanSeePlayer, false);
                               Blackboard->ClearValue(RobotKeys::TargetActor);
                               RecordRobotEvent(*Robot, "lost the player");
                               Helper->EntityLostPlayer(Robot);
                               RecordSearchZone(*Helper, *Robot);
                           })
