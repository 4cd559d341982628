// The robot Blueprint's events: at its start of play it joins its squad with the squad coordinator, and it
// looks from the perception socket of its mesh, where its spot light shines from, the way the robot faces.

#include "content/BrindleQuarry/AI/RobotContent.h"

#include "engine/content/ContentFunctions.h"
#include "engine/object/CoreTypeProperties.h"
#include "engine/world/SkeletalMeshComponent.h"
#include "game/ai/AIHelper.h"
#include "game/ai/BQ_AI.h"

// The robot's own start of play, not its controller's: a robot placed in a level streamed in during play has
// its controller begin play as it is spawned, before the level's coordinator has begun play, while the robot
// begins play after it in the level's order.
IMPLEMENT_CONTENT_FUNCTION(RobotBeginPlay,
                           [](UObject* Self, FScriptParams& /*Params*/)
                           {
                               if (AAIHelper* Helper = GetSquadCoordinator())
                               {
                                   Helper->AddEntity(static_cast<ABQ_AI*>(Self));
                               }
                           })

IMPLEMENT_CONTENT_FUNCTION(RobotEyesAtPerceptionSocket,
                           [](UObject* Self, FScriptParams& Params)
                           {
                               const auto* Robot = static_cast<const ABQ_AI*>(Self);
                               FVector* Location = Params.Get<FVector>(FName("OutLocation"));
                               FRotator* Rotation = Params.Get<FRotator>(FName("OutRotation"));
                               if (Location && Rotation)
                               {
                                   *Location = Robot->GetMesh()->GetSocketLocation(FName("PerceptionSocket"));
                                   *Rotation = Robot->GetActorRotation();
                               }
                           })
