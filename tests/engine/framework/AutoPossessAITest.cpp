/*
 * Checks which pawns get an AI controller of their own accord, and that they have it before they
 * begin play. The fixture finishes spawning a pawn either before or after the world begins play,
 * which is what makes it placed or spawned. The pawn notes its controller in BeginPlay, and the
 * parameterised test compares that note with the controller it has afterwards. Two plain tests on
 * the same fixture cover a missing controller class and a second request for a controller.
 */
#include "engine/framework/AIController.h"
#include "engine/object/Reflection.h"
#include "engine/world/GameplayStatics.h"
#include "tests/engine/framework/FrameworkTestActors.h"

#include <gtest/gtest.h>

namespace
{
// Remembers the controller it had when it began play.
class AAutoPossessTestPawn : public AFrameworkTestPawn
{
    GENERATED_BODY(AAutoPossessTestPawn, AFrameworkTestPawn)

public:
    // Null both before play begins and when no controller was there, so a test has to check that
    // play has begun before it reads this.
    AController* ControllerAtBeginPlay = nullptr;

protected:
    void BeginPlay() override
    {
        Super::BeginPlay();
        // Taken once, after the parent's BeginPlay: a controller that comes later shows as a
        // difference from GetController().
        ControllerAtBeginPlay = Controller;
    }
};

IMPLEMENT_CLASS(AAutoPossessTestPawn, "/Script/EngineTests")
void AAutoPossessTestPawn::RegisterReflection(TClassBuilder<AAutoPossessTestPawn>& /*Builder*/) {}

struct FAutoPossessCase
{
    const char* Name;
    EAutoPossessAI AutoPossessAI;
    bool bPlacedInWorld;
    // Whether an AAIController is expected to have the pawn once it has begun play.
    bool bPossessed;
};

// gtest finds this overload by the argument's type and prints the case's name in failures instead
// of its bytes.
void PrintTo(const FAutoPossessCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class FrameworkAutoPossessAI : public FFrameworkTest, public ::testing::WithParamInterface<FAutoPossessCase>
{
protected:
    // A pawn of the map (spawned before play starts), or one spawned during play.
    AAutoPossessTestPawn* SpawnPawn(bool bPlacedInWorld, EAutoPossessAI AutoPossessAI,
                                    TSubclassOf<AController> ControllerClass = AAIController::StaticClass())
    {
        // One branch or the other begins play, so each call does it once.
        if (!bPlacedInWorld)
        {
            World->BeginPlay();
        }
        // The spawn is deferred so that both settings below are written before the pawn is
        // finished; set afterwards, they would come too late for a pawn spawned during play.
        AAutoPossessTestPawn* Pawn = World->SpawnActorDeferred<AAutoPossessTestPawn>(
            AAutoPossessTestPawn::StaticClass(), FTransform(FRotator(0, 30, 0), FVector(10, 20, 30)));
        Pawn->AutoPossessAI = AutoPossessAI;
        Pawn->AIControllerClass = ControllerClass;
        UGameplayStatics::FinishSpawningActor(Pawn, FTransform(FRotator(0, 30, 0), FVector(10, 20, 30)));
        if (bPlacedInWorld)
        {
            World->BeginPlay();
        }
        return Pawn;
    }
};

TEST_P(FrameworkAutoPossessAI, ThePawnsAdmittedByTheSettingAreTakenBeforeTheyBeginPlay)
{
    const FAutoPossessCase& Case = GetParam();
    const AAutoPossessTestPawn* Pawn = SpawnPawn(Case.bPlacedInWorld, Case.AutoPossessAI);
    // Without this, a pawn that never began play would pass the cases without a controller, null
    // being equal to null.
    ASSERT_TRUE(Pawn->HasActorBegunPlay());
    const AAIController* Controller = Pawn->GetController<AAIController>();
    EXPECT_EQ(Controller != nullptr, Case.bPossessed);
    EXPECT_EQ(Pawn->ControllerAtBeginPlay, Pawn->GetController());
    if (Controller)
    {
        EXPECT_EQ(Controller->GetPawn(), Pawn);
        EXPECT_EQ(Controller->GetInstigator(), Pawn);
    }
}

// PlacedInWorldSpawned, for example, begins play first and spawns afterwards, so a setting that
// admits only placed pawns must leave it without a controller. The names become part of the test
// names and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Settings, FrameworkAutoPossessAI,
    ::testing::Values(FAutoPossessCase{"DisabledPlaced", EAutoPossessAI::Disabled, true, false},
                      FAutoPossessCase{"DisabledSpawned", EAutoPossessAI::Disabled, false, false},
                      FAutoPossessCase{"PlacedInWorldPlaced", EAutoPossessAI::PlacedInWorld, true, true},
                      FAutoPossessCase{"PlacedInWorldSpawned", EAutoPossessAI::PlacedInWorld, false, false},
                      FAutoPossessCase{"SpawnedPlaced", EAutoPossessAI::Spawned, true, false},
                      FAutoPossessCase{"SpawnedSpawned", EAutoPossessAI::Spawned, false, true},
                      FAutoPossessCase{"EitherPlaced", EAutoPossessAI::PlacedInWorldOrSpawned, true, true},
                      FAutoPossessCase{"EitherSpawned", EAutoPossessAI::PlacedInWorldOrSpawned, false, true}),
    [](const ::testing::TestParamInfo<FAutoPossessCase>& Info) { return std::string(Info.param.Name); });

TEST_F(FrameworkAutoPossessAI, NoControllerClassMeansNoController)
{
    // The same setting and placement give a controller in the case PlacedInWorldPlaced, so only
    // the null class can account for its absence here.
    const AAutoPossessTestPawn* Without = SpawnPawn(true, EAutoPossessAI::PlacedInWorld, nullptr);
    EXPECT_EQ(Without->GetController(), nullptr);
}

TEST_F(FrameworkAutoPossessAI, APawnWithAControllerGetsNoOther)
{
    AAutoPossessTestPawn* Possessed = SpawnPawn(false, EAutoPossessAI::Spawned);
    AController* First = Possessed->GetController();
    // Counting actors also catches a second controller that is spawned but never takes the pawn.
    const int32 ActorsBefore = World->GetActors().Num();
    Possessed->SpawnDefaultController();
    EXPECT_EQ(Possessed->GetController(), First);
    EXPECT_EQ(World->GetActors().Num(), ActorsBefore);
}
} // namespace
