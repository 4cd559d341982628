/*
 * Checks a robot in three stages: the defaults and reflection flags it is built with, what it does
 * as it begins play, and how later state switches and eye point queries behave. The settings tests
 * read the class or a bare spawn, while the start tests go through SpawnRobot, whose callback
 * edits the robot before play begins. Order carries much of the meaning: way points are spawned
 * first, then the coordinator that scans them, then the robot that takes its path from it. Results
 * are read from the blackboard, the body material, the light and the event log.
 */
#include "game/ai/BQ_AI.h"
#include "engine/ai/BlackboardComponent.h"
#include "engine/ai/BlackboardData.h"
#include "engine/assets/MaterialInstanceDynamic.h"
#include "engine/content/ContentFunctions.h"
#include "engine/log/EventLog.h"
#include "engine/object/CoreTypeProperties.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/Property.h"
#include "engine/object/ScriptCall.h"
#include "engine/world/LightComponents.h"
#include "engine/world/SkeletalMeshComponent.h"
#include "game/ai/AIHelper.h"
#include "game/ai/BQ_AIController.h"
#include "tests/game/ai/GameAIWorldTest.h"
#include "tests/game/ai/RobotTestScene.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Content's eye point, 60 units above the robot; the rotation it is given goes back untouched.
IMPLEMENT_CONTENT_FUNCTION(GameAITestRaisedEyePoint,
                           [](UObject* Self, FScriptParams& Params)
                           {
                               *Params.Get<FVector>(FName("OutLocation")) =
                                   static_cast<ABQ_AI*>(Self)->GetActorLocation() + FVector(0, 0, 60);
                           })

namespace
{
class GameAIRobotSettings : public FGameAIWorldTest
{
};

TEST_F(GameAIRobotSettings, ARobotPlacedWithoutEditsPatrolsAtRandomAndTakesPartInEverything)
{
    const ABQ_AI* Robot = Spawn<ABQ_AI>();
    EXPECT_TRUE(Robot->squad.IsNone());
    EXPECT_TRUE(Robot->areas.IsEmpty());
    EXPECT_FALSE(Robot->usePathOrder);
    EXPECT_EQ(Robot->pathIndex, 0);
    EXPECT_TRUE(Robot->trackPlayer);
    EXPECT_TRUE(Robot->activateSearchZone);
    EXPECT_EQ(Cast<IGenericTeamAgentInterface>(Robot)->GetGenericTeamId(), FGenericTeamId(2));
}

TEST_F(GameAIRobotSettings, TheConstructorSetsTheTuningDefaultsAndTheLightAtThePerceptionSocket)
{
    // The class default object holds what the constructor left, with no spawn, callback or start
    // of play in between. That is why the state is still Patrol_Default here, while a robot that
    // has begun play is in Idle_Default.
    const ABQ_AI* Robot = Cast<ABQ_AI>(ABQ_AI::StaticClass()->GetDefaultObject());
    EXPECT_EQ(Robot->HP, 100);
    EXPECT_EQ(Robot->FireCooldown, 1.0f);
    EXPECT_EQ(Robot->DistanceToStop, 200.0f);
    EXPECT_EQ(Robot->StopPurchase, 5.0f);
    EXPECT_EQ(Robot->WarnDelay, 2.0f);
    EXPECT_EQ(Robot->deathSequenceTimer, 2.0f);
    EXPECT_EQ(Robot->deathSequenceFadeOut, 1.0f);
    EXPECT_EQ(Robot->currentState, RobotAI_State::Patrol_Default);
    EXPECT_EQ(Robot->colorStateAttack, FLinearColor(0, 0, 0, 0));
    EXPECT_EQ(Robot->colorLightIntensityStateDefault, 0.0f);
    EXPECT_TRUE(Robot->PrimaryActorTick.bCanEverTick);
    ASSERT_NE(Robot->spotLightComponent, nullptr);
    EXPECT_EQ(Robot->spotLightComponent->GetFName(), FName("BeaconSpotLight"));
    EXPECT_EQ(Robot->spotLightComponent->GetAttachParent(), Robot->GetMesh());
    EXPECT_EQ(Robot->spotLightComponent->GetAttachSocketName(), FName("PerceptionSocket"));
}

// One expected row: a property's name and the exact access it must have.
struct FSettingAccess
{
    const char* Name;
    EPropertyFlags Flags;
};

TEST_F(GameAIRobotSettings, LevelDesignersAndBlueprintsReachWhatTheyMay)
{
    constexpr EPropertyFlags Edit = UP::EditAnywhere;
    const FSettingAccess Settings[] = {
        {"areas", Edit | UP::BlueprintReadWrite},
        {"squad", Edit | UP::BlueprintReadWrite},
        {"usePathOrder", Edit},
        {"activateSearchZone", Edit},
        {"trackPlayer", Edit | UP::BlueprintReadOnly},
        {"ProjectileClass", UP::EditDefaultsOnly},
        {"HP", Edit},
        {"FireCooldown", Edit},
        {"DistanceToStop", Edit},
        {"StopPurchase", Edit},
        {"WarnDelay", Edit},
        {"FireSound", Edit | UP::BlueprintReadWrite},
        {"FireAM", Edit | UP::BlueprintReadWrite},
        {"currentState", UP::BlueprintReadWrite},
        {"isSuspicious", UP::BlueprintReadWrite},
        {"deathAnim", UP::EditDefaultsOnly},
        {"deathSequenceTimer", Edit},
        {"aimAngle", UP::BlueprintReadWrite},
        {"deathSequenceFadeOut", Edit},
        {"spotLightComponent", Edit},
        {"colorStateDefault", Edit},
        {"colorIntensityStateDefault", Edit},
        {"colorLightIntensityStateDefault", Edit},
        {"colorStateSuspicious", Edit},
        {"colorIntensityStateSuspicious", Edit},
        {"colorLightIntensityStateSuspicious", Edit},
        {"colorStateAttack", Edit},
        {"colorIntensityStateAttack", Edit},
        {"colorLightIntensityStateAttack", Edit},
    };
    for (const FSettingAccess& Setting : Settings)
    {
        const FProperty* Property = ABQ_AI::StaticClass()->FindPropertyByName(FName(Setting.Name));
        ASSERT_NE(Property, nullptr) << Setting.Name;
        // Only these five bits are compared, so a property may carry other flags freely. Within
        // the five the match is exact: an extra bit fails just as a missing one does, which
        // catches a setting that has become more open as well as one that has been closed.
        constexpr EPropertyFlags Access = CPF_Edit | CPF_EditConst | CPF_DisableEditOnInstance |
                                          CPF_BlueprintVisible | CPF_BlueprintReadOnly;
        EXPECT_EQ(Property->GetPropertyFlags() & Access, Setting.Flags) << Setting.Name;
    }
    // Reflection must not find these names, so content cannot reach them by name. They are the
    // robot's running state; C++ can still read pathIndex directly, as the first test does.
    for (const char* Unreflected : {"pathIndex", "aiController", "pathPoints", "hasDied", "fadeStarted",
                                    "deathTimer", "fadeTimer", "bodyMaterial"})
    {
        EXPECT_EQ(ABQ_AI::StaticClass()->FindPropertyByName(FName(Unreflected)), nullptr) << Unreflected;
    }
}

TEST_F(GameAIRobotSettings, TheStateEnumIsRegisteredWithQualifiedNames)
{
    const UEnum* States = StaticEnum<RobotAI_State>();
    EXPECT_EQ(States->GetCppForm(), UEnum::ECppForm::EnumClass);
    EXPECT_EQ(States->GetNameByValue(0), FName("RobotAI_State::Patrol_Default"));
    EXPECT_EQ(States->GetNameByValue(5), FName("RobotAI_State::Attack"));
    // The largest value is one above Attack's 5, so 6 is registered but is no state.
    // AValuePastTheLastStateIsRecordedAndShowsNothing uses that same 6.
    EXPECT_EQ(States->GetMaxEnumValue(), 6);
}

TEST_F(GameAIRobotSettings, GetHelperIsTheCoordinatorsProcessWidePointer)
{
    ABQ_AI* Robot = Spawn<ABQ_AI>();
    // A start value that is not null and is never dereferenced. If the call left the result
    // unwritten, the null check below would fail instead of passing by accident.
    AAIHelper* Found = reinterpret_cast<AAIHelper*>(1);
    ASSERT_TRUE(CallFunctionByNameWithResult(Robot, FName("GetHelper"), Found));
    EXPECT_EQ(Found, nullptr) << "before any coordinator has started play";
    AAIHelper* Helper = Spawn<AAIHelper>();
    // The robot was spawned before the coordinator and is told nothing about it, so the answer has
    // to be looked up at the time of the call and not kept from the robot's own start.
    EXPECT_EQ(Robot->GetHelper(), Helper);
}

// Adds way points and a coordinator to the robot scene. Tests that want a path must call
// SpawnCoordinator before SpawnRobot, because a robot takes its path once, as it begins play.
class GameAIRobotStart : public FRobotTest
{
protected:
    // Way points of the coordinator's patrol zones, which it scans as it begins play.
    AAIHelper* SpawnCoordinator(const std::vector<std::pair<const char*, FVector>>& WayPoints)
    {
        // The points are spawned in list order, and the tests rely on that order within an area:
        // of two Dock points, the one listed first comes first in the robot's path.
        for (const auto& [Area, Location] : WayPoints)
        {
            World->SpawnActor<AAIWayPoint>(AAIWayPoint::StaticClass(), FTransform(Location))->area = Area;
        }
        // The way points' areas are set after they were spawned: the coordinator spawned now scans them.
        return Spawn<AAIHelper>();
    }
    static TArray<FVector> PathPositions(const ABQ_AI& Robot)
    {
        // Keeps just the positions, so that a path can be compared with a plain list of vectors.
        TArray<FVector> Positions;
        for (const FAIWayPointData& Record : Robot.GetPathPoints())
        {
            Positions.Add(Record.pos);
        }
        return Positions;
    }
};

TEST_F(GameAIRobotStart, PublishesTheTuningValuesAndTheFirstWayPointOfItsAreasInOrder)
{
    SpawnCoordinator({{"Dock", FVector(1, 0, 0)},
                      {"Hangar", FVector(2, 0, 0)},
                      {"Dock", FVector(3, 0, 0)},
                      {"Roof", FVector(4, 0, 0)}});
    const ABQ_AI* Robot = SpawnRobot(FVector::ZeroVector,
                                     [](ABQ_AI& Placed)
                                     {
                                         // The path follows the order of this list, not the order
                                         // of spawning: Roof gives 4, Nowhere has no way points
                                         // and adds nothing, and Dock gives 1 and then 3. Hangar's
                                         // point at 2 is left out because the robot does not name
                                         // that area.
                                         Placed.areas = {"Roof", "Nowhere", "Dock"};
                                         Placed.FireCooldown = 0.75f;
                                         Placed.WarnDelay = 3.0f;
                                     });
    EXPECT_THAT(PathPositions(*Robot), ElementsAre(FVector(4, 0, 0), FVector(1, 0, 0), FVector(3, 0, 0)));
    const UBlackboardComponent* Blackboard = GetBlackboard(*Robot);
    ASSERT_NE(Blackboard, nullptr);
    EXPECT_EQ(Blackboard->GetValueAsFloat(FName("CoolDown")), 0.75f);
    // The callback leaves this value and StopPurchase alone, so the constructor's 200 and 5 must
    // arrive. The cooldown and the warn delay must arrive as edited, which shows that publishing
    // happens after the callback.
    EXPECT_EQ(Blackboard->GetValueAsFloat(FName("DistanceToStop")), 200.0f);
    EXPECT_EQ(Blackboard->GetValueAsFloat(FName("StopPurchase")), 5.0f);
    EXPECT_EQ(Blackboard->GetValueAsFloat(FName("WarnDelay")), 3.0f);
    EXPECT_EQ(Blackboard->GetValueAsVector(FName("NextWayPoint")), FVector(4, 0, 0));
    // An area without way points is no error, and the robot's own blackboard has a key for each
    // value written.
    EXPECT_TRUE(FEventLog::Get().GetEventsOfKind(FName("Error")).IsEmpty());
}

TEST_F(GameAIRobotStart, TheFirstWayPointComesFromTheFirstAreaThatHasAny)
{
    SpawnCoordinator({{"Dock", FVector(1, 0, 0)}});
    const ABQ_AI* Robot = SpawnRobot(FVector::ZeroVector,
                                     [](ABQ_AI& Placed) {
                                         // The empty area stands first on purpose: a robot that
                                         // looked for its next way point in the first area alone
                                         // would find none.
                                         Placed.areas = {"Nowhere", "Dock"};
                                     });
    EXPECT_EQ(GetBlackboard(*Robot)->GetValueAsVector(FName("NextWayPoint")), FVector(1, 0, 0));
}

TEST_F(GameAIRobotStart, WithoutACoordinatorTheRobotHasNoPathAndNoNextWayPoint)
{
    const ABQ_AI* Robot = SpawnRobot(FVector::ZeroVector, [](ABQ_AI& Placed) { Placed.areas = {"Dock"}; });
    // A coordinator that begins play after the robot comes too late for it.
    SpawnCoordinator({{"Dock", FVector(1, 0, 0)}});
    EXPECT_TRUE(Robot->GetPathPoints().IsEmpty());
    const UBlackboardComponent* Blackboard = GetBlackboard(*Robot);
    // Asks whether the key was written at all, since reading the vector could not tell an unset
    // key from a way point at the origin. The cooldown below still arrives with its default of 1,
    // so a missing coordinator costs the robot its path and not its tuning values.
    EXPECT_FALSE(Blackboard->IsVectorValueSet(FName("NextWayPoint")));
    EXPECT_EQ(Blackboard->GetValueAsFloat(FName("CoolDown")), 1.0f);
}

TEST_F(GameAIRobotStart, WithoutAnAIControllerNothingIsPublished)
{
    SpawnCoordinator({{"Dock", FVector(1, 0, 0)}});
    const ABQ_AI* Robot = SpawnRobot(FVector::ZeroVector,
                                     [](ABQ_AI& Placed)
                                     {
                                         Placed.areas = {"Dock"};
                                         Placed.AutoPossessAI = EAutoPossessAI::Disabled;
                                     });
    EXPECT_EQ(Robot->GetController(), nullptr);
    // The path stays empty although the coordinator and a matching area are there, so filling it
    // depends on the controller too. The state still moves on to Idle_Default, which needs no
    // controller.
    EXPECT_TRUE(Robot->GetPathPoints().IsEmpty());
    EXPECT_EQ(Robot->currentState, RobotAI_State::Idle_Default);
}

TEST_F(GameAIRobotStart, TheValuesAreWrittenInTheirOrderThenTheWayPoint)
{
    SpawnCoordinator({{"Dock", FVector(1, 0, 0)}});
    // A blackboard without the robot's keys reports each write by its key, in the order of the writes.
    ABQ_AIController* Controller = Spawn<ABQ_AIController>();
    UBlackboardData* Unrelated = NewObject<UBlackboardData>();
    // This key is none of the five searched for below, so each of the robot's writes misses and
    // leaves an error behind.
    Unrelated->Keys.Add({FName("Other"), EBlackboardKeyType::Bool});
    UBlackboardComponent* Blackboard = nullptr;
    ASSERT_TRUE(Controller->UseBlackboard(Unrelated, Blackboard));
    const ABQ_AI* Robot = SpawnRobot(FVector::ZeroVector,
                                     [Controller](ABQ_AI& Placed)
                                     {
                                         Placed.areas = {"Dock"};
                                         Placed.AutoPossessAI = EAutoPossessAI::Disabled;
                                         // Possessing inside the callback puts the prepared
                                         // blackboard in place before the robot begins play and
                                         // publishes. Automatic possession is off, so that no
                                         // second controller with the usual keys takes over.
                                         Controller->Possess(&Placed);
                                     });
    ASSERT_EQ(Robot->GetController(), Controller);
    TArray<FString> Keys;
    for (const FLogEvent& Error : FEventLog::Get().GetEventsOfKind(FName("Error")))
    {
        for (const char* Key : {"CoolDown", "DistanceToStop", "StopPurchase", "WarnDelay", "NextWayPoint"})
        {
            // The quotes make the match cover the whole key name. Errors about anything else match
            // no key and are passed over, so Keys holds just the writes, in the order they were
            // logged.
            if (Error.Text.Contains(FString("'") + Key + "'"))
            {
                Keys.Add(Key);
            }
        }
    }
    EXPECT_THAT(Keys, ElementsAre("CoolDown", "DistanceToStop", "StopPurchase", "WarnDelay", "NextWayPoint"));
}

TEST_F(GameAIRobotStart, EntersIdleDefaultShowingNoColoursAndGivesTheBodyItsOwnMaterial)
{
    const ABQ_AI* Robot = SpawnRobot();
    EXPECT_EQ(Robot->currentState, RobotAI_State::Idle_Default);
    UMaterialInstanceDynamic* Body = Robot->GetBodyMaterial();
    ASSERT_NE(Body, nullptr);
    EXPECT_EQ(Robot->GetMesh()->GetMaterial(0), Body);
    // The instance belongs to this robot, so changing its colours does not recolour other robots
    // that share the parent material. The parent must remain the content's material, from which
    // the unchanged values below come.
    EXPECT_EQ(Body->GetOuter(), Robot);
    EXPECT_EQ(Body->Parent->GetName(), FString("MAT_TestRobotBody"));
    // The material's and the light's own values.
    EXPECT_EQ(Body->K2_GetVectorParameterValue(FName("EmissiveColor")), FLinearColor(1, 1, 1, 1));
    EXPECT_EQ(Body->K2_GetScalarParameterValue(FName("EmissiveIntensity")), 1.0f);
    EXPECT_EQ(Robot->spotLightComponent->LightColor, FColor::White);
    EXPECT_EQ(Robot->spotLightComponent->Intensity, 5000.0f);
}

TEST_F(GameAIRobotStart, TheLightFollowsThePerceptionSocket)
{
    ABQ_AI* Robot = SpawnRobot(FVector(100, 0, 0));
    EXPECT_TRUE(Robot->spotLightComponent->GetComponentLocation().Equals(
        Robot->GetMesh()->GetSocketLocation(FName("PerceptionSocket")), 1e-3f));
    // No tick follows the move: the attachment alone has to carry the light along with the socket.
    Robot->SetActorLocation(FVector(300, 50, 0));
    EXPECT_TRUE(Robot->spotLightComponent->GetComponentLocation().Equals(
        Robot->GetMesh()->GetSocketLocation(FName("PerceptionSocket")), 1e-3f));
}

struct FColorSetCase
{
    RobotAI_State State;
    FLinearColor Color;
    float BodyIntensity;
    float LightIntensity;
};

// GoogleTest finds this function by its name and prints a failing case as the state's name instead
// of raw bytes.
void PrintTo(const FColorSetCase& Case, std::ostream* Out)
{
    *Out << *StaticEnum<RobotAI_State>()->GetNameStringByValue(int64(Case.State));
}

class GameAIRobotStateColors : public GameAIRobotStart, public ::testing::WithParamInterface<FColorSetCase>
{
};

// The test robot's three sets.
const FLinearColor Blue(0, 0, 1, 1), Orange(1, 0.5f, 0, 1), Red(1, 0, 0, 1);

TEST_P(GameAIRobotStateColors, ShowTheStatesSetOnTheBodyAndTheLight)
{
    const FColorSetCase& Case = GetParam();
    ABQ_AI* Robot = SpawnRobot();
    // SpawnRobot has already entered Idle_Default without showing its colours, so the Idle_Default
    // case switches to the state the robot is in and must still change both the body and the
    // light.
    Robot->SwitchAIState(Case.State);
    EXPECT_EQ(Robot->currentState, Case.State);
    const UMaterialInstanceDynamic* Body = Robot->GetBodyMaterial();
    EXPECT_EQ(Body->K2_GetVectorParameterValue(FName("EmissiveColor")), Case.Color);
    EXPECT_EQ(Body->K2_GetScalarParameterValue(FName("EmissiveIntensity")), Case.BodyIntensity);
    // The body takes the linear colour, but the light stores bytes in sRGB, so the expected value
    // needs the same conversion: Orange's green of 0.5 becomes about 188, not 128.
    EXPECT_EQ(Robot->spotLightComponent->LightColor, Case.Color.ToFColor(true));
    EXPECT_EQ(Robot->spotLightComponent->Intensity, Case.LightIntensity);
}

// Six states share three sets: the default states and Idle_LookAround use the blue one, both
// suspicious states the orange one, and Attack the red one. The intensities differ between sets,
// so a mix-up shows even where the colour is right.
INSTANTIATE_TEST_SUITE_P(EveryState, GameAIRobotStateColors,
                         ::testing::Values(FColorSetCase{RobotAI_State::Patrol_Default, Blue, 2, 500},
                                           FColorSetCase{RobotAI_State::Patrol_Suspicious, Orange, 4, 1500},
                                           FColorSetCase{RobotAI_State::Idle_Default, Blue, 2, 500},
                                           FColorSetCase{RobotAI_State::Idle_LookAround, Blue, 2, 500},
                                           FColorSetCase{RobotAI_State::Idle_Suspicious, Orange, 4, 1500},
                                           FColorSetCase{RobotAI_State::Attack, Red, 8, 3000}));

TEST_F(GameAIRobotStart, AValuePastTheLastStateIsRecordedAndShowsNothing)
{
    ABQ_AI* Robot = SpawnRobot();
    // Attack comes first so that there is something distinct to keep: after the switch to 6, red
    // and 3000 must remain, which neither a reset nor another state's set would give.
    Robot->SwitchAIState(RobotAI_State::Attack);
    Robot->SwitchAIState(static_cast<RobotAI_State>(6));
    EXPECT_EQ(uint8(Robot->currentState), 6);
    EXPECT_EQ(Robot->GetBodyMaterial()->K2_GetVectorParameterValue(FName("EmissiveColor")), Red);
    EXPECT_EQ(Robot->spotLightComponent->Intensity, 3000.0f);

    // Through reflection, as content calls it, with a byte no enumerator has.
    ASSERT_TRUE(CallFunctionByName(Robot, FName("SwitchAIState"), static_cast<RobotAI_State>(200)));
    EXPECT_EQ(uint8(Robot->currentState), 200);
    EXPECT_EQ(Robot->spotLightComponent->Intensity, 3000.0f);
}

TEST_F(GameAIRobotStart, SwitchingToTheSameStateShowsItsColoursAgain)
{
    ABQ_AI* Robot = SpawnRobot();
    Robot->SwitchAIState(RobotAI_State::Attack);
    // Edited while the robot is in Attack. The second switch must read the field again, so an
    // early return for an unchanged state would leave the body red.
    Robot->colorStateAttack = Orange;
    Robot->SwitchAIState(RobotAI_State::Attack);
    EXPECT_EQ(Robot->GetBodyMaterial()->K2_GetVectorParameterValue(FName("EmissiveColor")), Orange);
}

TEST_F(GameAIRobotStart, BeforeItsStartOfPlayTheStateIsRecordedAndOnlyTheLightShowsIt)
{
    SpawnRobot(FVector::ZeroVector,
               [](ABQ_AI& Placed)
               {
                   Placed.SwitchAIState(RobotAI_State::Attack);
                   // The checks sit inside the callback because start of play moves the robot on
                   // to Idle_Default. The body is not checked here: it gets its own material only
                   // as play begins.
                   EXPECT_EQ(Placed.currentState, RobotAI_State::Attack);
                   EXPECT_EQ(Placed.spotLightComponent->Intensity, 3000.0f);
               });
}

TEST_F(GameAIRobotStart, TheEyePointIsTheActorsUnlessContentOverridesIt)
{
    ABQ_AI* Robot = SpawnRobot(FVector(10, 20, 30));
    Robot->SetActorRotation(FRotator(0, 90, 0));
    // Values unlike the expected ones, so an output left unwritten would show.
    FVector Location(1, 1, 1);
    FRotator Rotation(5, 5, 5);
    Robot->GetActorEyesViewPoint(Location, Rotation);
    EXPECT_EQ(Location, FVector(10, 20, 30)) << "no eye height";
    EXPECT_TRUE(Rotation.Equals(FRotator(0, 90, 0), 1e-3f));

    ABQ_AI* Raised = SpawnRobot(FVector(10, 20, 30), {},
                                LoadClass("/Game/Robot/BP_TestRobotRaisedEyes", ABQ_AI::StaticClass()));
    // Set afresh, because the first call overwrote Rotation. The content function writes only the
    // location, 30 + 60 = 90 in height, so this value must survive the round trip.
    Rotation = FRotator(5, 6, 7);
    Raised->GetActorEyesViewPoint(Location, Rotation);
    EXPECT_EQ(Location, FVector(10, 20, 90));
    EXPECT_EQ(Rotation, FRotator(5, 6, 7)) << "the value that went in comes back";
}
} // namespace
