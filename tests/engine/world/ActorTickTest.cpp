/*
 * Checks which actors and components tick in a frame, and in what order. Each test switches,
 * spawns, destroys or registers something, often from A's OnTick handler in the middle of a frame,
 * then reads tick counts or the journal. Two rules run through the tests: the order is that of
 * creation, each actor followed by its components, and switching on or spawning waits for the next
 * frame while destruction counts at once. Some tests look at the tick list directly.
 */
#include "engine/object/ObjectGlobals.h"
#include "engine/object/Reflection.h"
#include "engine/world/Level.h"
#include "tests/engine/world/WorldTestActors.h"
#include "tests/support/engine/TickingScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;
using ::testing::Key;
using ::testing::Not;

namespace
{
// Gives both members their base pointer types, so that Pair(A, nullptr) compares with an entry; a
// plain std::pair would take the types of its arguments.
std::pair<AActor*, UActorComponent*> Pair(AActor* Actor, UActorComponent* Component)
{
    return {Actor, Component};
}

// Entries as (actor, component) pairs, for readable failures.
std::vector<std::pair<AActor*, UActorComponent*>> EntriesOf(const FTickList& Ticks)
{
    std::vector<std::pair<AActor*, UActorComponent*>> Entries;
    for (const FTickList::FEntry& Entry : Ticks.GetEntries())
    {
        Entries.emplace_back(Entry.Actor, Entry.Component);
    }
    return Entries;
}
} // namespace

// Starts with its tick switched off.
class AWorldLateTicker : public AWorldTestActor
{
    GENERATED_BODY(AWorldLateTicker, AWorldTestActor)
public:
    // Clears just the starting state. The class can still tick, so a later
    // SetActorTickEnabled(true) works.
    AWorldLateTicker() { PrimaryActorTick.bStartWithTickEnabled = false; }
};
IMPLEMENT_CLASS(AWorldLateTicker, "/Script/EngineTests")
void AWorldLateTicker::RegisterReflection(TClassBuilder<AWorldLateTicker>& /*Builder*/) {}

class WorldActorTick : public FWorldTest
{
protected:
    // Spawns the actors in the order given, which is also their tick order, and writes each to the
    // member whose address was passed. Names are matched by position, so there must be at least as
    // many names as actors.
    void StartWithActors(std::initializer_list<AWorldTestActor**> Actors,
                         std::initializer_list<const char*> Names)
    {
        const char* const* Name = Names.begin();
        for (AWorldTestActor** Actor : Actors)
        {
            *Actor = SpawnTestActor(World, *Name++);
        }
        World->BeginPlay();
        // Drops what the start of play wrote, leaving the journal to the frames that follow.
        WorldTestJournal().clear();
    }

    AWorldTestActor* A = nullptr;
    AWorldTestActor* B = nullptr;
    AWorldTestActor* C = nullptr;
};

TEST_F(WorldActorTick, ActorsThenTheirComponentsTickInSpawnOrderWithTheFrameDelta)
{
    StartWithActors({&A, &B}, {"A", "B"});

    World->Tick(0.25f);

    EXPECT_THAT(WorldTestJournal(), ElementsAre("A.Tick", "A.Ticker.Tick", "B.Tick", "B.Ticker.Tick"));
    EXPECT_FLOAT_EQ(B->Ticker->LastDeltaTime, 0.25f);
    EXPECT_FLOAT_EQ(World->GetDeltaSeconds(), 0.25f);
}

TEST_F(WorldActorTick, SwitchingATickDuringAFrameTakesEffectFromTheNextFrame)
{
    StartWithActors({&A, &B, &C}, {"A", "B", "C"});
    B->SetActorTickEnabled(false);
    // A was spawned first, so its handler runs before the turns of B and C and could affect them
    // in this very frame.
    A->OnTick = [this](AWorldTestActor&)
    {
        B->SetActorTickEnabled(true);
        C->SetActorTickEnabled(false);
    };

    World->Tick(0.1f);
    // B stays still although it was switched on before its turn, and C ticks although it was
    // switched off: the switches as they stood when the frame began decide.
    EXPECT_EQ(B->TickCount, 0);
    EXPECT_EQ(C->TickCount, 1);
    // The switch itself reads as changed at once; just its effect on ticking waits.
    EXPECT_TRUE(B->IsActorTickEnabled());

    A->OnTick = nullptr;
    World->Tick(0.1f);
    EXPECT_EQ(B->TickCount, 1);
    EXPECT_EQ(C->TickCount, 1);
}

TEST_F(WorldActorTick, TheClassDecidesWhetherItCanTickAndWhetherItStartsTicking)
{
    StartWithActors({&A}, {"A"});
    // Changed after play has begun and still obeyed by the next frame.
    A->PrimaryActorTick.bCanEverTick = false;
    AWorldLateTicker* Late =
        World->SpawnActor<AWorldLateTicker>(AWorldLateTicker::StaticClass(), FTransform::Identity);

    World->Tick(0.1f);
    EXPECT_EQ(A->TickCount, 0);
    EXPECT_EQ(Late->TickCount, 0);
    EXPECT_FALSE(Late->IsActorTickEnabled());

    Late->SetActorTickEnabled(true);
    World->Tick(0.1f);
    EXPECT_EQ(A->TickCount, 0);
    EXPECT_EQ(Late->TickCount, 1);
}

TEST_F(WorldActorTick, AnActorSpawnedDuringTheTickPhaseTicksFromTheNextFrame)
{
    StartWithActors({&A}, {"A"});
    A->OnTick = [this](AWorldTestActor& Self)
    {
        B = SpawnTestActor(World, "B");
        // The handler removes itself, or the second frame would spawn another B.
        Self.OnTick = nullptr;
    };

    World->Tick(0.1f);
    ASSERT_NE(B, nullptr);
    // In a playing world the spawned actor begins play straight away, inside A's tick, but its
    // first tick waits a frame.
    EXPECT_TRUE(B->HasActorBegunPlay());
    EXPECT_EQ(B->TickCount, 0);

    World->Tick(0.1f);
    EXPECT_EQ(B->TickCount, 1);
}

TEST_F(WorldActorTick, AnActorDestroyedDuringTheFrameIsSkippedWithItsComponents)
{
    StartWithActors({&A, &B}, {"A", "B"});
    A->OnTick = [this](AWorldTestActor&) { B->Destroy(); };

    World->Tick(0.1f);

    // B's end falls inside A's tick, so its entries stand between "A.Tick" and "A.Ticker.Tick".
    // Neither B nor its component ticks afterwards, although both were due in this frame.
    EXPECT_THAT(WorldTestJournal(), ElementsAre("A.Tick", "B.Ticker.EndPlay Destroyed", "B.EndPlay Destroyed",
                                                "B.Destroyed", "A.Ticker.Tick"));
}

TEST_F(WorldActorTick, NothingTicksBeforePlayBegins)
{
    A = SpawnTestActor(World, "A");

    // The world runs a frame without BeginPlay having been called, so neither the actor nor its
    // component may tick.
    World->Tick(0.1f);

    EXPECT_EQ(A->TickCount, 0);
    EXPECT_EQ(A->Ticker->TickCount, 0);
}

TEST_F(WorldActorTick, APausedWorldTicksNothingAndItsClockStandsStill)
{
    StartWithActors({&A}, {"A"});
    World->Tick(0.5f);
    World->bIsPaused = true;

    World->Tick(0.5f);
    EXPECT_EQ(A->TickCount, 1);
    EXPECT_FLOAT_EQ(World->GetTimeSeconds(), 0.5f);

    World->bIsPaused = false;
    World->Tick(0.25f);
    EXPECT_EQ(A->TickCount, 2);
    EXPECT_FLOAT_EQ(World->GetTimeSeconds(), 0.75f);
    // The paused frame counts as a frame but adds no time: three frames, and 0.5 + 0.25 = 0.75
    // seconds.
    EXPECT_EQ(World->GetFrameCounter(), 3);
}

TEST_F(WorldActorTick, EveryActorOfALargeSceneTicksEachFrame)
{
    // This is a world of its own beside the fixture's, so the test ticks it directly.
    UWorld* Scene = CreateWorldWithTickingActors(FName("Scene"), 500);

    Scene->Tick(0.1f);
    Scene->Tick(0.1f);

    for (AActor* Actor : Scene->GetActors())
    {
        const ATickingSceneActor* Ticking = Cast<ATickingSceneActor>(Actor);
        ASSERT_NE(Ticking, nullptr);
        EXPECT_EQ(Ticking->TickCount, 2);
        EXPECT_EQ(Ticking->Spinner->TickCount, 2);
    }
    // Without this count the loop above would also pass on a scene with too few actors or none.
    EXPECT_EQ(Scene->GetActors().Num(), 500);
}

TEST_F(WorldActorTick, ATickListKeepsTheOrderOfCreationWhateverTheOrderOfRegistration)
{
    A = SpawnTestActor(World, "A");
    B = SpawnTestActor(World, "B");
    FTickList Ticks;

    // The entries go in out of order and A goes in twice; the list must sort them by creation and
    // keep one entry for each pair.
    Ticks.Register(*B, B->Ticker);
    Ticks.Register(*A);
    Ticks.Register(*B);
    Ticks.Register(*A, A->Ticker);
    Ticks.Register(*A);
    EXPECT_THAT(EntriesOf(Ticks),
                ElementsAre(Pair(A, nullptr), Pair(A, A->Ticker), Pair(B, nullptr), Pair(B, B->Ticker)));

    Ticks.Unregister(*A);
    Ticks.Unregister(*A);
    // B with A's component is no entry, so nothing is removed: an entry is matched by actor and
    // component together. Removing A a second time above has no effect either.
    Ticks.Unregister(*B, A->Ticker);
    EXPECT_THAT(EntriesOf(Ticks), ElementsAre(Pair(A, A->Ticker), Pair(B, nullptr), Pair(B, B->Ticker)));
}

TEST_F(WorldActorTick, ActorsThatCannotTickAreInNoTickList)
{
    UWorld* Scene = CreateWorldWithPlacedActors(FName("Placed"), 50);
    ATickingSceneActor* Ticking =
        Scene->SpawnActor<ATickingSceneActor>(ATickingSceneActor::StaticClass(), FTransform::Identity);
    const FTickList& Ticks = Scene->PersistentLevel->TickList;

    // The list may hold further entries, so the test requires just these two and then checks that
    // none belongs to a placed actor.
    EXPECT_THAT(EntriesOf(Ticks), IsSupersetOf({Pair(Ticking, nullptr), Pair(Ticking, Ticking->Spinner)}));
    for (const auto& [Actor, Component] : EntriesOf(Ticks))
    {
        EXPECT_FALSE(Actor->IsA<APlacedSceneActor>()) << Actor->GetName();
    }
    Ticking->Destroy();
    // Key looks at the actor of each pair, so this rules out the entries of its components as well
    // as its own.
    EXPECT_THAT(EntriesOf(Ticks), Not(Contains(Key(Ticking))));
}

class WorldComponentTick : public WorldActorTick
{
};

TEST_F(WorldComponentTick, AComponentTicksWhileItsActorDoesNot)
{
    StartWithActors({&A}, {"A"});
    // An actor's switch covers the actor alone; its components keep their own.
    A->SetActorTickEnabled(false);

    World->Tick(0.1f);

    EXPECT_THAT(WorldTestJournal(), ElementsAre("A.Ticker.Tick"));
}

TEST_F(WorldComponentTick, SwitchingItOffDuringAFrameTakesEffectFromTheNextFrame)
{
    StartWithActors({&A}, {"A"});
    A->OnTick = [](AWorldTestActor& Self) { Self.Ticker->SetComponentTickEnabled(false); };

    World->Tick(0.1f);
    World->Tick(0.1f);

    // The one tick is from the first frame, where the component was switched off just before its
    // turn.
    EXPECT_EQ(A->Ticker->TickCount, 1);
    EXPECT_FALSE(A->Ticker->IsComponentTickEnabled());
}

TEST_F(WorldComponentTick, AComponentMadeDuringPlayTicksInTheOrderItWasMadeNotRegistered)
{
    StartWithActors({&A, &B}, {"A", "B"});
    // Made after B and B's ticker, so an order of registration would put it last. It has to tick
    // among A's components instead, after the older Ticker.
    UWorldTestComponent* Late =
        NewObject<UWorldTestComponent>(A, UWorldTestComponent::StaticClass(), FName("Late"));
    Late->RegisterComponent();
    WorldTestJournal().clear();

    World->Tick(0.1f);

    EXPECT_THAT(WorldTestJournal(),
                ElementsAre("A.Tick", "A.Ticker.Tick", "A.Late.Tick", "B.Tick", "B.Ticker.Tick"));
}

TEST_F(WorldComponentTick, AComponentRegisteredAgainDuringPlayTicksAgainInItsPlace)
{
    StartWithActors({&A, &B}, {"A", "B"});
    A->Ticker->UnregisterComponent();
    World->Tick(0.1f);
    // The journal was not cleared after unregistering, so this also shows that unregistering
    // writes no entry.
    EXPECT_THAT(WorldTestJournal(), ElementsAre("A.Tick", "B.Tick", "B.Ticker.Tick"));

    A->Ticker->RegisterComponent();
    WorldTestJournal().clear();
    World->Tick(0.1f);
    EXPECT_THAT(WorldTestJournal(), ElementsAre("A.Tick", "A.Ticker.Tick", "B.Tick", "B.Ticker.Tick"));
}

TEST_F(WorldComponentTick, ADestroyedOrUnregisteredComponentDoesNotTick)
{
    StartWithActors({&A, &B}, {"A", "B"});
    A->OnTick = [](AWorldTestActor& Self) { Self.Ticker->DestroyComponent(); };
    B->Ticker->UnregisterComponent();

    World->Tick(0.1f);

    // Destroying a component stops it within the same frame, unlike switching its tick off, and
    // ends its play. Unregistering B's just keeps it from ticking, with no EndPlay entry.
    EXPECT_THAT(WorldTestJournal(), ElementsAre("A.Tick", "A.Ticker.EndPlay Destroyed", "B.Tick"));
}
