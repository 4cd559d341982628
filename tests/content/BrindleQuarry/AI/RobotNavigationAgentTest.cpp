// The project's navigation mesh is built for the robots that walk it: its agent is the robot Blueprint's
// capsule and movement, so that every path the mesh gives is one a robot can walk, and no place a robot
// can stand is left off it.

#include "engine/content/ContentRegistry.h"
#include "engine/core/MathUtility.h"
#include "engine/framework/CharacterMovementComponent.h"
#include "engine/world/CapsuleComponent.h"
#include "engine/world/Engine.h"
#include "game/ai/BQ_AI.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
TEST(ContentRobotNavigationAgent, IsTheRobotBlueprintsCapsuleAndMovement)
{
    UEngine::Init();
    FContentRegistry Registry(BQ_CONTENT_DIR);
    FString Error;
    const FProjectConfig* Config = Registry.GetProjectConfig(Error);
    ASSERT_NE(Config, nullptr) << Error;
    UClass* RobotClass =
        Registry.LoadClass("/Game/BrindleQuarry/AI/Robot/BP_Robot", ABQ_AI::StaticClass(), Error);
    ASSERT_NE(RobotClass, nullptr) << Error;
    const ABQ_AI* Robot = RobotClass->GetDefaultObject<ABQ_AI>();
    const UCapsuleComponent* Capsule = Robot->GetCapsuleComponent();
    const UCharacterMovementComponent* Movement = Robot->GetCharacterMovement();
    ASSERT_EQ(Movement->MaxWalkSpeed, 300.0f) << "the Blueprint's own settings apply";

    const FNavMeshBuildSettings& Agent = Config->Navigation;
    EXPECT_EQ(Agent.AgentRadius, Capsule->GetScaledCapsuleRadius());
    EXPECT_EQ(Agent.AgentHeight, 2.0f * Capsule->GetScaledCapsuleHalfHeight());
    EXPECT_EQ(Agent.AgentMaxStepHeight, Movement->MaxStepHeight);
    // A slope the mesh takes as walkable must be one the robot walks up.
    EXPECT_LE(Agent.AgentMaxSlope, FMath::RadiansToDegrees(std::acos(Movement->WalkableFloorZ)));
}
} // namespace
