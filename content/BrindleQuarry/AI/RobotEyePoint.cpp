// The robot's eye point for its sight: the perception socket of its mesh, where its spot light shines from,
// looking the way the robot faces.

#include "engine/content/ContentFunctions.h"
#include "engine/object/CoreTypeProperties.h"
#include "engine/world/SkeletalMeshComponent.h"
#include "game/ai/BQ_AI.h"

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
