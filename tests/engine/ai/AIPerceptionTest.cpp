/*
 * Checks what an AI perception component with a sight sense reports and when: distance, view
 * angle, blocking geometry, affiliation, ageing and the destruction of a seen actor. The fixture
 * spawns a watcher with known sight settings; a test places targets, ticks the world and compares
 * the recorder's list of gained and lost reports, in order, with the one it expects. Sight is
 * worked out during the tick, so a move or a spawn shows up in the reports only after the next
 * Tick. Two tests destroy the fixture's watcher and use a camera or a controller in its place.
 */
#include "engine/ai/AIPerceptionComponent.h"
#include "engine/ai/AISense.h"
#include "engine/ai/AISenseConfig_Sight.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/Package.h"
#include "tests/engine/ai/AITestWorld.h"
#include "tests/support/engine/CollisionTestScene.h"
#include "tests/support/engine/PerceptionTestScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// Builds the report expected when an actor comes into sight; Lost below differs only in the flag,
// so a list of both reads as the history of what was seen.
FPerceptionTestReport Gained(AActor* Actor)
{
    return {Actor, true};
}

FPerceptionTestReport Lost(AActor* Actor)
{
    return {Actor, false};
}

// A watcher at the origin looking along +X: sight 1000, lost beyond 1500, 45 degrees to each side.
class AIPerception : public FAITestWorld
{
protected:
    void SetUp() override
    {
        FAITestWorld::SetUp();
        Watcher = Spawn<APerceptionTestWatcher>();
        Configure(*Watcher->Sight);
    }

    // Static and apart from SetUp so that tests which spawn another kind of watcher can give it
    // the same numbers.
    static void Configure(UAISenseConfig_Sight& Sight)
    {
        Sight.SightRadius = 1000.0f;
        Sight.LoseSightRadius = 1500.0f;
        Sight.PeripheralVisionAngleDegrees = 45.0f;
    }
    // Refers to the recorder's own list, which grows with the ticks, so each call sees the reports
    // up to that moment.
    const std::vector<FPerceptionTestReport>& Reports() const { return Watcher->Recorder->Reports; }
    // Asks the component itself for the actors sensed by sight now, as a second view beside the
    // history in Reports().
    TArray<AActor*> CurrentlyPerceived() const
    {
        TArray<AActor*> Actors;
        Watcher->Perception->GetCurrentlyPerceivedActors(UAISense_Sight::StaticClass(), Actors);
        return Actors;
    }

    APerceptionTestWatcher* Watcher = nullptr;
};

TEST_F(AIPerception, AnActorComesIntoSightWithinTheSightRadiusAndLeavesBeyondTheLoseRadius)
{
    // At 1200 the target lies between the two radii: too far to be noticed for the first time,
    // though near enough to be kept once seen.
    APerceptionTestPawn* Target = Spawn<APerceptionTestPawn>(FVector(1200.0f, 0.0f, 0.0f));
    Tick(0.1f);
    EXPECT_THAT(Reports(), IsEmpty());

    Target->SetActorLocation(FVector(900.0f, 0.0f, 0.0f));
    Tick(0.1f);
    // Beyond 1000 but within 1500, so the target seen at 900 stays in sight and adds no report.
    Target->SetActorLocation(FVector(1400.0f, 0.0f, 0.0f));
    Tick(0.1f);
    EXPECT_THAT(Reports(), ElementsAre(Gained(Target)));

    // 1600 passes the lose radius and ends the sighting. Back at 1200 the target is within 1500
    // but not within 1000, so it stays lost until it reaches 950.
    Target->SetActorLocation(FVector(1600.0f, 0.0f, 0.0f));
    Tick(0.1f);
    Target->SetActorLocation(FVector(1200.0f, 0.0f, 0.0f));
    Tick(0.1f);
    EXPECT_THAT(Reports(), ElementsAre(Gained(Target), Lost(Target)));

    Target->SetActorLocation(FVector(950.0f, 0.0f, 0.0f));
    Tick(0.1f);
    EXPECT_THAT(Reports(), ElementsAre(Gained(Target), Lost(Target), Gained(Target)));
}

TEST_F(AIPerception, ASensedActorIsReportedOnceAndItsStimulusTellsWhereFromWhere)
{
    APerceptionTestPawn* Target = Spawn<APerceptionTestPawn>(FVector(500.0f, 100.0f, 0.0f));

    // Five ticks with the target in view must give one report, since reports mark changes and not
    // every sensing.
    Tick(0.1f, 5);

    ASSERT_THAT(Reports(), ElementsAre(Gained(Target)));
    const FAIStimulus& Stimulus = Watcher->Recorder->LastStimulus;
    EXPECT_TRUE(Stimulus.WasSuccessfullySensed());
    EXPECT_EQ(Stimulus.StimulusLocation, FVector(500.0f, 100.0f, 0.0f));
    EXPECT_EQ(Stimulus.ReceiverLocation, FVector::ZeroVector);
    EXPECT_EQ(Stimulus.Type.Get(), UAISense_Sight::StaticClass());
    EXPECT_EQ(Stimulus.Strength, 1.0f);
    EXPECT_EQ(Stimulus.Age, 0.0f);
    EXPECT_THAT(CurrentlyPerceived(), ElementsAre(Target));
}

struct FConeCase
{
    float Yaw;
    float Pitch;
    bool bSeen;
};

void PrintTo(const FConeCase& Case, std::ostream* Stream)
{
    *Stream << "yaw " << Case.Yaw << " pitch " << Case.Pitch;
}

// Combines the fixture's watcher with a parameter, so each case below runs in a fresh world of its
// own.
class AIPerceptionCone : public AIPerception, public ::testing::WithParamInterface<FConeCase>
{
};

TEST_P(AIPerceptionCone, HoldsWhatLiesWithinTheHalfAngleOfTheViewDirection)
{
    // The rotation gives a unit vector, scaled to 500 so that distance cannot decide the case. Yaw
    // 44 gives about (360, 347, 0) and pitch 44 about (360, 0, 347).
    const FVector Location = FRotator(GetParam().Pitch, GetParam().Yaw, 0.0f).Vector() * 500.0f;
    APerceptionTestPawn* Target = Spawn<APerceptionTestPawn>(Location);

    Tick(0.1f);

    // The history and the current query must agree, so a case fails if just one of them follows
    // the cone.
    EXPECT_EQ(!Reports().empty(), GetParam().bSeen);
    EXPECT_EQ(CurrentlyPerceived().Contains(Target), GetParam().bSeen);
}

// 44 and 46 degrees lie on either side of the 45 degree limit. Pitch is tested as well as yaw,
// because the limit is an angle around the view direction and not just a horizontal one.
INSTANTIATE_TEST_SUITE_P(Edges, AIPerceptionCone,
                         ::testing::Values(FConeCase{0.0f, 0.0f, true}, FConeCase{44.0f, 0.0f, true},
                                           FConeCase{-44.0f, 0.0f, true}, FConeCase{46.0f, 0.0f, false},
                                           FConeCase{-46.0f, 0.0f, false}, FConeCase{0.0f, 44.0f, true},
                                           FConeCase{0.0f, -46.0f, false}, FConeCase{180.0f, 0.0f, false}));

TEST_F(AIPerception, AWideConeSeesBehind)
{
    // The angle is measured to each side, so 180 takes in every direction, including the target
    // straight behind.
    Watcher->Sight->PeripheralVisionAngleDegrees = 180.0f;
    APerceptionTestPawn* Target = Spawn<APerceptionTestPawn>(FVector(-500.0f, 0.0f, 0.0f));

    Tick(0.1f);

    EXPECT_THAT(Reports(), ElementsAre(Gained(Target)));
}

TEST_F(AIPerception, AWallThatBlocksVisibilityHidesWhatIsBehindIt)
{
    APerceptionTestPawn* Target = Spawn<APerceptionTestPawn>(FVector(800.0f, 0.0f, 0.0f));
    ACollisionTestBox* Wall =
        SpawnCollisionTestBox(*World, FVector(400.0f, 0.0f, 0.0f), FVector(10.0f, 200.0f, 200.0f));
    // This box also stands on the line of sight, but with the OverlapAll profile. It stays for the
    // whole test, so the sighting after the wall is gone shows that it does not block.
    SpawnCollisionTestBox(*World, FVector(200.0f, 0.0f, 0.0f), FVector(10.0f, 200.0f, 200.0f),
                          FName("OverlapAll"));
    Tick(0.1f);
    EXPECT_THAT(Reports(), IsEmpty());

    Wall->Destroy();
    Tick(0.1f);
    EXPECT_THAT(Reports(), ElementsAre(Gained(Target)));

    // A wall that appears between watcher and target ends the sighting, although the target has
    // not moved and is still in range.
    SpawnCollisionTestBox(*World, FVector(600.0f, 0.0f, 0.0f), FVector(10.0f, 200.0f, 200.0f));
    Tick(0.1f);
    EXPECT_THAT(Reports(), ElementsAre(Gained(Target), Lost(Target)));
}

TEST_F(AIPerception, ATargetsOwnBodyDoesNotHideItButHidesWhatIsBehindIt)
{
    // Both pawns stand on the watcher's view axis. The ray to the nearer one meets that pawn's own
    // body, which must not count as an obstacle, while the same body must block the ray to the
    // pawn at 800.
    APerceptionTestBulkyPawn* Target = Spawn<APerceptionTestBulkyPawn>(FVector(500.0f, 0.0f, 0.0f));
    APerceptionTestBulkyPawn* Behind = Spawn<APerceptionTestBulkyPawn>(FVector(800.0f, 0.0f, 0.0f));

    Tick(0.1f);

    EXPECT_THAT(Reports(), ElementsAre(Gained(Target)));
    EXPECT_FALSE(CurrentlyPerceived().Contains(Behind));
}

enum class ETargetKind
{
    SameTeam,
    OtherTeam,
    NoTeamAgent,
};

// One row: who stands in front of the watcher, which attitudes its filter lets through, and
// whether a report must follow.
struct FAffiliationCase
{
    ETargetKind Target;
    FAISenseAffiliationFilter Filter;
    bool bSeen;
};

// GoogleTest finds this overload by argument type and uses it to describe a failing case. The
// target shows as its number in the enum, so 0 is SameTeam and 2 is NoTeamAgent.
void PrintTo(const FAffiliationCase& Case, std::ostream* Stream)
{
    *Stream << int(Case.Target) << " enemies " << Case.Filter.bDetectEnemies << " neutrals "
            << Case.Filter.bDetectNeutrals << " friendlies " << Case.Filter.bDetectFriendlies;
}

class AIPerceptionAffiliation : public AIPerception, public ::testing::WithParamInterface<FAffiliationCase>
{
};

TEST_P(AIPerceptionAffiliation, FiltersByTheWatchersAttitudeTowardsTheActor)
{
    const FAffiliationCase& Case = GetParam();
    // The watcher is on team 1, so SameTeam targets get 1 and OtherTeam targets get 2. A
    // NoTeamAgent target is a plain pawn that is given no team at all.
    Watcher->Team = FGenericTeamId(1);
    Watcher->Sight->DetectionByAffiliation = Case.Filter;
    const FVector Location(500.0f, 0.0f, 0.0f);
    if (Case.Target == ETargetKind::NoTeamAgent)
    {
        Spawn<APerceptionTestPlainPawn>(Location);
    }
    else
    {
        Spawn<APerceptionTestPawn>(Location)->Team =
            FGenericTeamId(Case.Target == ETargetKind::SameTeam ? 1 : 2);
    }

    Tick(0.1f);

    EXPECT_EQ(Reports().size(), Case.bSeen ? 1u : 0u);
}

// The flags stand in the order enemies, neutrals, friendlies. Each constant lets one attitude
// through, so a report can have only one cause.
constexpr FAISenseAffiliationFilter Enemies{true, false, false};
constexpr FAISenseAffiliationFilter Neutrals{false, true, false};
constexpr FAISenseAffiliationFilter Friendlies{false, false, true};

// Each filter is tried with a target it must let through and at least one it must drop. An actor
// without a team counts as neutral, so it passes Neutrals and fails Enemies.
INSTANTIATE_TEST_SUITE_P(Attitudes, AIPerceptionAffiliation,
                         ::testing::Values(FAffiliationCase{ETargetKind::OtherTeam, Enemies, true},
                                           FAffiliationCase{ETargetKind::SameTeam, Enemies, false},
                                           FAffiliationCase{ETargetKind::NoTeamAgent, Enemies, false},
                                           FAffiliationCase{ETargetKind::NoTeamAgent, Neutrals, true},
                                           FAffiliationCase{ETargetKind::OtherTeam, Neutrals, false},
                                           FAffiliationCase{ETargetKind::SameTeam, Friendlies, true},
                                           FAffiliationCase{ETargetKind::OtherTeam, Friendlies, false}));

TEST_F(AIPerception, AWatcherWithAnAttitudeOfItsOwnIsFilteredByIt)
{
    // Removes the fixture's watcher so that the camera is the one perceiving; from here on
    // Reports() is of no use and the camera's own recorder is read.
    Watcher->Destroy();
    auto* Camera = Spawn<APerceptionTestCameraWatcher>();
    Configure(*Camera->Sight);
    // Lets enemies and neutrals through but not friendlies. The pawn of team 2 is therefore the
    // one missing from the expected list: the camera holds it to be friendly.
    Camera->Sight->DetectionByAffiliation = {true, true, false};
    APerceptionTestPawn* Player = Spawn<APerceptionTestPawn>(FVector(500.0f, -100.0f, 0.0f));
    Player->Team = FGenericTeamId(1);
    Spawn<APerceptionTestPawn>(FVector(500.0f, 0.0f, 0.0f))->Team = FGenericTeamId(2);
    APerceptionTestPlainPawn* Stranger = Spawn<APerceptionTestPlainPawn>(FVector(500.0f, 100.0f, 0.0f));
    // No team, like the camera itself: the engine's rule would call it friendly, the camera's calls it
    // hostile.
    APerceptionTestPawn* OtherCamera = Spawn<APerceptionTestPawn>(FVector(500.0f, 200.0f, 0.0f));

    Tick(0.1f);

    // The expected order is the order in which the actors were spawned.
    EXPECT_THAT(Camera->Recorder->Reports,
                ElementsAre(Gained(Player), Gained(Stranger), Gained(OtherCamera)));
}

TEST_F(AIPerception, PawnsAndActorsWithAStimuliSourceAreSensedOtherActorsAreNot)
{
    // The prop is in range and in view like the other two, so its absence from the reports can
    // only come from its being neither a pawn nor a stimuli source.
    Spawn<APerceptionTestProp>(FVector(500.0f, -100.0f, 0.0f));
    APerceptionTestSource* Source = Spawn<APerceptionTestSource>(FVector(500.0f, 0.0f, 0.0f));
    APerceptionTestPlainPawn* Pawn = Spawn<APerceptionTestPlainPawn>(FVector(500.0f, 100.0f, 0.0f));

    Tick(0.1f);

    EXPECT_THAT(Reports(), ElementsAre(Gained(Source), Gained(Pawn)));
}

TEST_F(AIPerception, WithItsTickOffThePerceptionReportsNothing)
{
    // Sensing happens in the component's own tick, so with that switched off a target in plain
    // view goes unnoticed however often the world ticks.
    Watcher->Perception->SetComponentTickEnabled(false);
    Tick(0.1f);
    Spawn<APerceptionTestPawn>(FVector(500.0f, 0.0f, 0.0f));

    Tick(0.1f, 3);

    EXPECT_THAT(Reports(), IsEmpty());
}

TEST_F(AIPerception, ASensedActorThatIsDestroyedIsReportedLostWithoutTheActor)
{
    APerceptionTestPawn* Target = Spawn<APerceptionTestPawn>(FVector(500.0f, 0.0f, 0.0f));
    // Stands behind the watcher and is never sensed, so its destruction must not produce a loss.
    APerceptionTestPawn* Unseen = Spawn<APerceptionTestPawn>(FVector(-500.0f, 0.0f, 0.0f));
    Tick(0.1f);

    Target->Destroy();
    Unseen->Destroy();
    Tick(0.1f, 2);

    // The loss is reported with a null actor, since the target no longer exists by then. Code that
    // handles reports has to expect null when the flag says lost.
    EXPECT_THAT(Reports(), ElementsAre(Gained(Target), Lost(nullptr)));
    EXPECT_TRUE(CurrentlyPerceived().IsEmpty());
}

TEST_F(AIPerception, ALostActorIsKnownUntilItsStimulusIsOlderThanTheMaxAge)
{
    // The target is last sensed in the first tick. Two ticks later its stimulus is at most 0.2
    // seconds old and the actor is still known; after two more it is at least 0.3 old, past the
    // limit of 0.25, and is forgotten.
    Watcher->Sight->SetMaxAge(0.25f);
    APerceptionTestPawn* Target = Spawn<APerceptionTestPawn>(FVector(500.0f, 0.0f, 0.0f));
    Tick(0.1f);
    Target->SetActorLocation(FVector(-500.0f, 0.0f, 0.0f));
    TArray<AActor*> Known;

    Tick(0.1f, 2);
    Watcher->Perception->GetKnownPerceivedActors(nullptr, Known);
    EXPECT_THAT(Known, ElementsAre(Target));
    EXPECT_TRUE(CurrentlyPerceived().IsEmpty());

    Tick(0.1f, 2);
    // Known still holds the target from the first query, so finding it empty also shows that the
    // call replaces the array's contents.
    Watcher->Perception->GetKnownPerceivedActors(nullptr, Known);
    EXPECT_TRUE(Known.IsEmpty());
    // Forgetting the actor adds no report of its own; the loss was reported once, when sight
    // ended.
    EXPECT_THAT(Reports(), ElementsAre(Gained(Target), Lost(Target)));
}

TEST_F(AIPerception, AControllersPerceptionLooksFromItsPawnsEyesWithItsPawnsTeam)
{
    // Leaves the controller as the only perceiver in the world.
    Watcher->Destroy();
    APerceptionTestPawn* Body =
        Spawn<APerceptionTestPawn>(FVector(0.0f, 0.0f, 0.0f), FRotator(0.0f, 90.0f, 0.0f));
    // Puts the eyes at (0, 0, 300), the point from which sight must start and which the stimulus
    // must give as the receiver's location.
    Body->BaseEyeHeight = 300.0f;
    Body->Team = FGenericTeamId(1);
    auto* Controller = Spawn<APerceptionTestController>();
    Configure(*Controller->Sight);
    Controller->Sight->DetectionByAffiliation = Enemies;
    Controller->Possess(Body);
    // Seen over the wall from the eyes, ahead of the pawn (which looks along +Y).
    SpawnCollisionTestBox(*World, FVector(0.0f, 300.0f, 0.0f), FVector(200.0f, 10.0f, 200.0f));
    // The one target that meets every rule: straight ahead along +Y, on the other team, and level
    // with the eyes, so the ray stays at height 300 as it crosses the wall.
    APerceptionTestPawn* Enemy = Spawn<APerceptionTestPawn>(FVector(0.0f, 600.0f, 300.0f));
    Enemy->Team = FGenericTeamId(2);
    // Each of the next two pawns breaks a single rule. This one is ahead but on the body's own
    // team; the one after it is an enemy, but 90 degrees off the view direction along +X.
    Spawn<APerceptionTestPawn>(FVector(0.0f, 600.0f, 250.0f))->Team = FGenericTeamId(1);
    Spawn<APerceptionTestPawn>(FVector(600.0f, 0.0f, 300.0f))->Team = FGenericTeamId(2);

    Tick(0.1f);

    EXPECT_EQ(Controller->GetPerceptionComponent(), Controller->Perception);
    EXPECT_THAT(Controller->Recorder->Reports, ElementsAre(Gained(Enemy)));
    EXPECT_EQ(Controller->Recorder->LastStimulus.ReceiverLocation, FVector(0.0f, 0.0f, 300.0f));
}

TEST_F(AIPerception, ASenseConfiguredAgainReplacesTheFirstConfiguration)
{
    // Only the angle and the filter are set on this configuration. A target at 180 degrees is
    // outside the first configuration's 45, so being seen proves that the new one is in force.
    UAISenseConfig_Sight* Wider = NewObject<UAISenseConfig_Sight>(Watcher);
    Wider->PeripheralVisionAngleDegrees = 180.0f;
    Wider->DetectionByAffiliation = {true, true, true};

    Watcher->Perception->ConfigureSense(*Wider);
    APerceptionTestPawn* Behind = Spawn<APerceptionTestPawn>(FVector(-500.0f, 0.0f, 0.0f));
    Tick(0.1f);

    EXPECT_EQ(Watcher->Perception->GetSenseConfig(UAISense_Sight::StaticClass()), Wider);
    EXPECT_EQ(Watcher->Perception->GetDominantSense().Get(), UAISense_Sight::StaticClass());
    EXPECT_THAT(Reports(), ElementsAre(Gained(Behind)));
}

TEST_F(AIPerception, TheStimulusAndTheDelegateAreReflectedInTheAIModule)
{
    const UScriptStruct* Stimulus = FAIStimulus::StaticStruct();
    // Looking the type up by its path must give the very object that StaticStruct returns, not an
    // equal copy.
    EXPECT_EQ(FindTypeByPath("/Script/AIModule.AIStimulus"), Stimulus);
    for (const char* Field :
         {"Age", "Strength", "StimulusLocation", "ReceiverLocation", "Type", "bSuccessfullySensed"})
    {
        // Streams the field's name, because the loop would otherwise not tell which of the six is
        // missing.
        EXPECT_NE(Stimulus->FindPropertyByName(FName(Field)), nullptr) << Field;
    }
    const UFunction* Signature = FActorPerceptionUpdatedDelegate::StaticSignature();
    EXPECT_EQ(Signature->GetFName(), FName("ActorPerceptionUpdatedDelegate__DelegateSignature"));
    EXPECT_EQ(Signature->GetPackage()->GetFName(), FName("/Script/AIModule"));
    EXPECT_EQ(FindTypeByPath("/Script/AIModule.AISenseConfig_Sight"), UAISenseConfig_Sight::StaticClass());
}
} // namespace
