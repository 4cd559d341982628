#pragma once

#include "engine/framework/Character.h"
#include "engine/framework/GenericTeamAgentInterface.h"

// The robot enemy. Content's behaviour tree and Blueprints decide what it does; the class supplies what the
// squad coordinator reads of it: its squad, its patrol zones and how it takes part in tracking and searching.
// It is on team 2, which security cameras treat as friendly.
class ABQ_AI : public ACharacter, public IGenericTeamAgentInterface
{
    GENERATED_BODY(ABQ_AI, ACharacter)

public:
    // The names of the patrol zones (way-point areas) the robot patrols.
    TArray<FString> areas;
    FName squad;
    // Patrol the first area's way points in path order instead of at random.
    bool usePathOrder = false;
    // Step of the path point last chosen for the robot; advanced by the coordinator.
    int32 pathIndex = 0;
    // An alerted squad takes the robot's CHECK and SEEK orders away.
    bool activateSearchZone = true;
    // The robot gets TRACK orders when its squad is alerted.
    bool trackPlayer = true;

    FGenericTeamId GetGenericTeamId() const override;
};
