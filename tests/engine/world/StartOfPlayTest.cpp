/*
 * Checks the order in which actors and their components are initialised and begin play, by
 * comparing a shared journal of calls with an exact expected sequence. Actors spawned before the
 * world is initialised wait for it, while later ones catch up with the steps the world has already
 * reached. The tests move the world through InitializeActorsForPlay and BeginPlay, and clear the
 * journal where just the next step matters. Deferred spawns, late components and actors spawned in
 * the middle of a step are covered too.
 */
#include "engine/object/ObjectGlobals.h"
#include "engine/object/Reflection.h"
#include "engine/world/GameplayStatics.h"
#include "tests/engine/world/WorldTestActors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class WorldStartOfPlay : public FWorldTest
{
};

// Spawns an actor of its own while it pre-initialises.
class AWorldSpawningGameMode : public AGameModeBase
{
    GENERATED_BODY(AWorldSpawningGameMode, AGameModeBase)
public:
    void PreInitializeComponents() override
    {
        // The base step runs first, and the helper is then spawned while the world is still
        // working through its pre-initialise step.
        Super::PreInitializeComponents();
        SpawnTestActor(GetWorld(), "Helper");
    }
};
IMPLEMENT_CLASS(AWorldSpawningGameMode, "/Script/EngineTests")
void AWorldSpawningGameMode::RegisterReflection(TClassBuilder<AWorldSpawningGameMode>& /*Builder*/) {}

TEST_F(WorldStartOfPlay, TheGameModePreInitialisesFirstThenEveryActorRunsEachStepInSpawnOrder)
{
    World->SetGameModeClass(AWorldTestGameMode::StaticClass());
    AWorldTestActor* A = SpawnTestActor(World, "A");
    SpawnTestActor(World, "B");
    // Spawning into a world that is not yet initialised runs no start-up step and leaves the
    // components unregistered.
    EXPECT_THAT(WorldTestJournal(), IsEmpty());
    EXPECT_FALSE(A->Ticker->IsRegistered());

    World->InitializeActorsForPlay();
    // Pre-initialising is a full pass over the actors before any component is initialised. In the
    // second pass each actor initialises its components and then itself. The game mode leads the
    // first pass but comes last in the second.
    EXPECT_THAT(WorldTestJournal(),
                ElementsAre("GameMode.PreInitializeComponents", "A.PreInitializeComponents",
                            "B.PreInitializeComponents", "A.Ticker.InitializeComponent",
                            "A.PostInitializeComponents", "B.Ticker.InitializeComponent",
                            "B.PostInitializeComponents", "GameMode.PostInitializeComponents"));
    EXPECT_TRUE(A->IsActorInitialized());
    EXPECT_TRUE(A->Ticker->IsActive());
    EXPECT_FALSE(World->HasBegunPlay());

    WorldTestJournal().clear();
    World->BeginPlay();
    EXPECT_THAT(WorldTestJournal(), ElementsAre("A.Ticker.BeginPlay", "A.BeginPlay", "B.Ticker.BeginPlay",
                                                "B.BeginPlay", "GameMode.BeginPlay"));
    EXPECT_TRUE(World->HasBegunPlay());
    ASSERT_NE(World->GetAuthGameMode(), nullptr);
    EXPECT_TRUE(World->GetAuthGameMode()->HasActorBegunPlay());
}

TEST_F(WorldStartOfPlay, WithoutAGameModeTheActorsBeginPlayDirectly)
{
    AWorldTestActor* A = SpawnTestActor(World, "A");

    // InitializeActorsForPlay was not called, and BeginPlay still brings the actor into play.
    World->BeginPlay();

    EXPECT_EQ(World->GetAuthGameMode(), nullptr);
    EXPECT_TRUE(A->HasActorBegunPlay());
    EXPECT_TRUE(World->HasBegunPlay());
}

TEST_F(WorldStartOfPlay, AnActorSpawnedDuringPlayRunsTheWholeSequenceAtOnce)
{
    World->BeginPlay();

    AWorldTestActor* A = SpawnTestActor(World, "A");

    EXPECT_THAT(WorldTestJournal(),
                ElementsAre("A.PreInitializeComponents", "A.Ticker.InitializeComponent",
                            "A.PostInitializeComponents", "A.Ticker.BeginPlay", "A.BeginPlay"));
    EXPECT_TRUE(A->HasActorBegunPlay());
}

TEST_F(WorldStartOfPlay, AnActorSpawnedBeforePlayBeginsIsInitialisedAtOnceAndBeginsWithTheWorld)
{
    // The world is now initialised but not playing, so the spawn below runs the three initialising
    // steps at once and leaves BeginPlay to the world.
    World->InitializeActorsForPlay();

    AWorldTestActor* A = SpawnTestActor(World, "A");
    EXPECT_THAT(WorldTestJournal(), ElementsAre("A.PreInitializeComponents", "A.Ticker.InitializeComponent",
                                                "A.PostInitializeComponents"));
    EXPECT_FALSE(A->HasActorBegunPlay());

    World->BeginPlay();
    EXPECT_TRUE(A->HasActorBegunPlay());
}

TEST_F(WorldStartOfPlay, ADeferredSpawnStartsWhenFinishedAtTheTransformItIsGiven)
{
    World->BeginPlay();
    AWorldTestActor* A = World->SpawnActorDeferred<AWorldTestActor>(AWorldTestActor::StaticClass(),
                                                                    FTransform(FVector(1.0f, 2.0f, 3.0f)));
    ASSERT_NE(A, nullptr);
    // The deferred actor already has its location but has run no start-up step. This gap is where
    // a caller can set it up before finishing the spawn.
    EXPECT_THAT(WorldTestJournal(), IsEmpty());
    EXPECT_EQ(A->GetActorLocation(), FVector(1.0f, 2.0f, 3.0f));

    // The transform given here replaces the one from the deferred call, and finishing returns the
    // same actor. As the world is playing, the actor has begun play by the time this returns.
    EXPECT_EQ(UGameplayStatics::FinishSpawningActor(A, FTransform(FVector(4.0f, 5.0f, 6.0f))), A);

    EXPECT_EQ(A->GetActorLocation(), FVector(4.0f, 5.0f, 6.0f));
    EXPECT_TRUE(A->HasActorBegunPlay());
}

TEST_F(WorldStartOfPlay, AComponentRegisteredOnAPlayingActorJoinsItsPlayAtOnce)
{
    World->BeginPlay();
    AWorldTestActor* A = SpawnTestActor(World, "A");
    WorldTestJournal().clear();

    // Making A the outer is enough to make it the owner, but the component runs nothing until it
    // is registered. The search by class still gives Ticker, the earlier of the two.
    UWorldTestComponent* Extra = NewObject<UWorldTestComponent>(A, FName("Extra"));
    EXPECT_EQ(Extra->GetOwner(), A);
    EXPECT_EQ(A->FindComponentByClass(UWorldTestComponent::StaticClass()), A->Ticker);
    EXPECT_THAT(WorldTestJournal(), IsEmpty());

    Extra->RegisterComponent();

    EXPECT_THAT(WorldTestJournal(), ElementsAre("A.Extra.InitializeComponent", "A.Extra.BeginPlay"));
    EXPECT_TRUE(Extra->IsActive());
    TArray<UWorldTestComponent*> Components;
    A->GetComponents(Components);
    EXPECT_THAT(Components, ElementsAre(A->Ticker, Extra));
}

TEST_F(WorldStartOfPlay, AnActorThatTheGameModeSpawnsWhilePreInitialisingJoinsTheSameSteps)
{
    World->SetGameModeClass(AWorldSpawningGameMode::StaticClass());
    SpawnTestActor(World, "A");

    World->BeginPlay();

    // The helper is spawned during the game mode's turn, before A's, yet its entry follows A's. It
    // is thus not started on the spot but takes its place in spawn order, once per step. This game
    // mode writes no entries of its own. BeginPlay alone ran the initialising steps as well.
    EXPECT_THAT(WorldTestJournal(),
                ElementsAre("A.PreInitializeComponents", "Helper.PreInitializeComponents",
                            "A.Ticker.InitializeComponent", "A.PostInitializeComponents",
                            "Helper.Ticker.InitializeComponent", "Helper.PostInitializeComponents",
                            "A.Ticker.BeginPlay", "A.BeginPlay", "Helper.Ticker.BeginPlay",
                            "Helper.BeginPlay"));
}
