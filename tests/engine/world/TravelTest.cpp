/*
 * Tests moving play from one map to another. OpenLevel only leaves a request; the engine's next
 * Tick plays its frame to the end and then carries it out, so a typical test here is one request,
 * one Tick and a look at the outcome. The evidence comes from three places: the journal the test
 * actors share gives the order of steps, the event log holds the Travel and Error events, and weak
 * pointers show whether old objects were freed. SetUp starts the engine, loads the origin map,
 * plays one frame and then empties the journal, so what a test reads there happened after that
 * frame.
 */
#include "engine/content/ContentRegistry.h"
#include "engine/content/MapLoader.h"
#include "engine/framework/Pawn.h"
#include "engine/framework/PlayerController.h"
#include "engine/log/EventLog.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/Reflection.h"
#include "engine/world/Engine.h"
#include "engine/world/GameplayStatics.h"
#include "tests/engine/world/WorldTestActors.h"

#include <gmock/gmock.h>

#include <algorithm>

// Holds a process-wide pointer as a level's coordinator does: the first witness to begin play takes it, and
// the destruction of any witness clears it.
class ATravelTestWitness : public AActor
{
    GENERATED_BODY(ATravelTestWitness, AActor)
public:
    static ATravelTestWitness* Current;
    // Whether the pointer was free when this witness began play.
    bool bFoundItFree = false;

    void PreInitializeComponents() override
    {
        Super::PreInitializeComponents();
        Note("PreInitializeComponents");
    }
    void EndPlay(EEndPlayReason Reason) override
    {
        Super::EndPlay(Reason);
        Note("EndPlay");
    }

protected:
    void BeginPlay() override
    {
        Super::BeginPlay();
        // Read before the next line claims the pointer; the other way round the answer would be
        // false for every witness.
        bFoundItFree = Current == nullptr;
        Current = Current ? Current : this;
        Note("BeginPlay");
    }
    void BeginDestroy() override
    {
        // Cleared whoever holds it, so an old witness freed after a new one had begun play would
        // wipe out the new one's claim, and the test's check that Current is set would fail.
        Current = nullptr;
        // A template, such as a class default object, takes no part in a world, so its destruction
        // stays out of the journal.
        if (!IsTemplate())
        {
            Note("BeginDestroy");
        }
        Super::BeginDestroy();
    }

private:
    // Uses the same journal and the same name.step form as AWorldTestActor, so the two kinds of
    // entry can be put in order against each other. EndPlay is noted here without its reason.
    void Note(const char* Step) { WorldTestJournal().push_back(GetName().ToStd() + "." + Step); }
};
ATravelTestWitness* ATravelTestWitness::Current = nullptr;
IMPLEMENT_CLASS(ATravelTestWitness, "/Script/EngineTests")
void ATravelTestWitness::RegisterReflection(TClassBuilder<ATravelTestWitness>& /*Builder*/) {}

namespace
{
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The engine plays "/Game/Maps/Streaming/TravelOrigin" (a witness, a keeper and the streamed Lobby, in play
// after the first frame), from which the tests travel.
class WorldTravel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UEngine::Init(std::make_unique<FContentRegistry>(BQ_TEST_FIXTURES_DIR "/content"));
        FEventLog::Get().Clear();
        FString Error;
        Origin = LoadMap(*GEngine->GetContent(), "/Game/Maps/Streaming/TravelOrigin", Error);
        ASSERT_NE(Origin, nullptr) << Error;
        // Frame 1 in the event log's count, which the frame and time checks of the tests build on.
        GEngine->Tick(0.1f);
        // JournalIndex finds the first match, so entries left from loading and from the first
        // frame would be taken for steps of the travel.
        WorldTestJournal().clear();
    }
    void TearDown() override { UEngine::Shutdown(); }

    // Searches the origin world by actor name on each call and gives null if there is none or it
    // is of another class. It reads through Origin, so call it before a travel or after one that
    // failed; a travel that succeeds frees that world.
    AWorldTestActor* OriginKeeper() const
    {
        AActor* const* Found = Origin->GetActors().FindByPredicate(
            [](const AActor* Actor) { return Actor->GetFName() == FName("OriginKeeper"); });
        return Found ? Cast<AWorldTestActor>(*Found) : nullptr;
    }
    // Copies the texts of the Error events logged since SetUp cleared the log.
    static TArray<FString> Errors()
    {
        TArray<FString> Texts;
        for (const FLogEvent& Event : FEventLog::Get().GetEventsOfKind(FName("Error")))
        {
            Texts.Add(Event.Text);
        }
        return Texts;
    }
    // Gives the position of the first matching entry, or -1 if the step was not noted. A smaller
    // index means an earlier step, but -1 is smaller than all of them, so a comparison must also
    // rule it out.
    static int32 JournalIndex(const std::string& Entry)
    {
        const std::vector<std::string>& Journal = WorldTestJournal();
        const auto Found = std::find(Journal.begin(), Journal.end(), Entry);
        return Found == Journal.end() ? -1 : int32(Found - Journal.begin());
    }

    // A plain pointer that a successful travel leaves dangling; after one, use a weak pointer
    // taken beforehand instead.
    UWorld* Origin = nullptr;
};

TEST_F(WorldTravel, TheOldWorldEndsAndIsFreedWholeBeforeTheNewMapIsBuiltAtTheEndOfTheFrame)
{
    // Weak pointers are taken while both objects live, because a raw pointer cannot tell
    // afterwards whether its object was freed.
    const TWeakObjectPtr<UWorld> OldWorld(Origin);
    const TWeakObjectPtr<ATravelTestWitness> OldWitness(ATravelTestWitness::Current);
    ASSERT_TRUE(OldWitness.IsValid());
    // The request comes from inside an actor's tick, in the middle of a frame, where ending the
    // world at once would pull it from under the actors still to tick.
    OriginKeeper()->OnTick = [](AWorldTestActor& Self)
    {
        UGameplayStatics::OpenLevel(&Self, FName("TravelDestination"));
        Self.OnTick = nullptr;
    };
    GEngine->Tick(0.1f);

    UWorld* Destination = GEngine->GetWorld();
    ASSERT_NE(Destination, nullptr);
    EXPECT_EQ(Destination->GetFName(), FName("TravelDestination"));
    EXPECT_FALSE(OldWorld.IsValid());
    EXPECT_FALSE(OldWitness.IsValid());
    ASSERT_NE(ATravelTestWitness::Current, nullptr);
    EXPECT_EQ(ATravelTestWitness::Current->GetWorld(), Destination);
    EXPECT_TRUE(ATravelTestWitness::Current->bFoundItFree)
        << "the old witness was gone before the new began play";

    // The whole frame ran first, then the old world ended, was freed, and the new one was built.
    const int32 LastOldTick = JournalIndex("LobbyKeeper.Tick");
    const int32 OldEnd = JournalIndex("LobbyKeeper.EndPlay LevelTransition");
    const int32 OldFreed = JournalIndex("OriginWitness.BeginDestroy");
    const int32 NewBuilt = JournalIndex("DestinationWitness.PreInitializeComponents");
    // Checking the first index against -1 is enough for all four: each must exceed the one before
    // it, so a missing entry breaks the chain. The first LobbyKeeper.Tick is also the last, as the
    // old world plays one frame after the journal is cleared.
    EXPECT_TRUE(LastOldTick >= 0 && LastOldTick < OldEnd && OldEnd < OldFreed && OldFreed < NewBuilt)
        << LastOldTick << " " << OldEnd << " " << OldFreed << " " << NewBuilt;
    EXPECT_GT(JournalIndex("OriginKeeper.EndPlay LevelTransition"), LastOldTick);
    EXPECT_GT(JournalIndex("DestinationWitness.BeginPlay"), NewBuilt);
}

TEST_F(WorldTravel, TheNewMapPlaysWithItsGameModeAndThePlayersLogin)
{
    UGameplayStatics::OpenLevel(OriginKeeper(), FName("TravelDestination"), true, FString());
    GEngine->Tick(0.1f);

    UWorld* Destination = GEngine->GetWorld();
    ASSERT_NE(Destination, nullptr);
    EXPECT_TRUE(Destination->HasBegunPlay());
    ASSERT_NE(Destination->GetAuthGameMode(), nullptr);
    EXPECT_EQ(Destination->GetAuthGameMode()->GetClass(), AWorldTestGameMode::StaticClass());
    APlayerController* Player = Destination->GetFirstPlayerController();
    ASSERT_NE(Player, nullptr);
    ASSERT_NE(Player->GetPawn(), nullptr);
    EXPECT_EQ(Player->GetPawn()->GetWorld(), Destination);
    // The message after the check is evaluated only when the check fails, so the first error is
    // read only if there is one.
    EXPECT_TRUE(Errors().IsEmpty()) << *Errors()[0];
}

TEST_F(WorldTravel, TheEventLogRecordsTheTravelAndCountsFramesAcrossIt)
{
    UGameplayStatics::OpenLevel(OriginKeeper(), FName("TravelDestination"));
    GEngine->Tick(0.1f);
    const TArray<FLogEvent> Travels = FEventLog::Get().GetEventsOfKind(FName("Travel"));
    ASSERT_EQ(Travels.Num(), 1);
    // The request gave the short name, while the event records the full content path it was
    // resolved to.
    EXPECT_TRUE(Travels[0].Text.Equals("/Game/Maps/Streaming/TravelDestination")) << *Travels[0].Text;
    ASSERT_NE(Travels[0].FindField("From"), nullptr);
    EXPECT_TRUE(Travels[0].FindField("From")->Equals("TravelOrigin"));
    // SetUp played frame 1 and the travel happens at the end of frame 2, still under that number.
    EXPECT_EQ(Travels[0].Frame, 2);

    GEngine->Tick(0.1f);
    // The world's counter starts afresh while the log's runs on: after this third Tick they read 1
    // and 3, and the log's time is 3 x 0.1 = 0.3 seconds. The time is compared with a tolerance
    // since 0.1f is not exact.
    EXPECT_EQ(GEngine->GetWorld()->GetFrameCounter(), 1) << "the new world counts its own frames";
    FEventLog::Get().Record(FName("Probe"), "after");
    EXPECT_EQ(FEventLog::Get().GetEvents().Last().Frame, 3);
    EXPECT_NEAR(FEventLog::Get().GetEvents().Last().Time, 0.3, 1e-6);
}

// The first request would end in an error if it were tried, so an empty error list shows that the
// second replaced it. The second also shows that a full path is accepted as well as a short name.
TEST_F(WorldTravel, TheLastRequestOfAFrameIsTheOneCarriedOut)
{
    UGameplayStatics::OpenLevel(OriginKeeper(), FName("Nowhere"));
    UGameplayStatics::OpenLevel(OriginKeeper(), FName("/Game/Maps/Streaming/TravelDestination"));
    GEngine->Tick(0.1f);
    EXPECT_EQ(GEngine->GetWorld()->GetFName(), FName("TravelDestination"));
    EXPECT_TRUE(Errors().IsEmpty());
}

// One travel that must fail: the name handed to OpenLevel and a part of the error text it must
// leave in the log.
struct FFailedTravelCase
{
    const char* LevelName;
    const char* ErrorPart;
};

// GoogleTest finds this by argument-dependent lookup and shows the level name in place of the
// struct's raw bytes.
void PrintTo(const FFailedTravelCase& Case, std::ostream* Out)
{
    *Out << Case.LevelName;
}

class WorldTravelFailure : public WorldTravel, public ::testing::WithParamInterface<FFailedTravelCase>
{
};

TEST_P(WorldTravelFailure, IsReportedAndPlayStaysWhereItIs)
{
    UGameplayStatics::OpenLevel(OriginKeeper(), FName(GetParam().LevelName));
    GEngine->Tick(0.1f);
    EXPECT_EQ(GEngine->GetWorld(), Origin);
    const TArray<FString> Reported = Errors();
    // Stops the test here if nothing was reported, since Last needs an element.
    ASSERT_FALSE(Reported.IsEmpty());
    EXPECT_THAT(Reported.Last().ToStd(), HasSubstr(GetParam().ErrorPart));
    EXPECT_THAT(Reported.Last().ToStd(), HasSubstr("play stays in TravelOrigin"));
    EXPECT_TRUE(FEventLog::Get().GetEventsOfKind(FName("Travel")).IsEmpty());

    // Shows that the old world is still played and not merely kept: one more frame must raise the
    // keeper's count by exactly one.
    const int32 TicksBefore = OriginKeeper()->TickCount;
    GEngine->Tick(0.1f);
    EXPECT_EQ(OriginKeeper()->TickCount, TicksBefore + 1);
}

// The cases fail at different points: a short name that matches no map, a path with no file behind
// it, a map file that is reported by its path with the detail left open, and a name that belongs
// to an asset of another type.
INSTANTIATE_TEST_SUITE_P(
    Maps, WorldTravelFailure,
    ::testing::Values(FFailedTravelCase{"Nowhere",
                                        "OpenLevel Nowhere: the content has no map named 'Nowhere'"},
                      FFailedTravelCase{"/Game/Maps/Nowhere", "content/Maps/Nowhere.json: no such file"},
                      FFailedTravelCase{"BrokenActors", "content/Maps/BrokenActors.json: "},
                      FFailedTravelCase{"DoorOpening", "'/Game/Sounds/DoorOpening' is a Sound, not a Map"}),
    [](const ::testing::TestParamInfo<FFailedTravelCase>& Info)
    {
        // Test names may hold only letters, digits and underscores, so "/Game/Maps/Nowhere"
        // becomes "_Game_Maps_Nowhere".
        FString Name(Info.param.LevelName);
        return std::string(*Name.Replace("/", "_"));
    });

// The actor passed to OpenLevel decides which world is meant. A request from a second world is
// refused with a single error, and the Tick that follows neither travels nor adds another.
TEST_F(WorldTravel, OnlyTheEnginesWorldTravels)
{
    UWorld* Other = UWorld::CreateWorld(FName("Elsewhere"));
    AWorldTestActor* Stranger = SpawnTestActor(Other, "Stranger");
    UGameplayStatics::OpenLevel(Stranger, FName("TravelDestination"));
    GEngine->Tick(0.1f);
    EXPECT_EQ(GEngine->GetWorld(), Origin);
    ASSERT_EQ(Errors().Num(), 1);
    EXPECT_THAT(Errors()[0].ToStd(), HasSubstr("world Elsewhere is not the one the engine plays"));
    // The test made this world beside the engine's, so it also destroys it.
    Other->DestroyWorld();
}

TEST(WorldTravelWithoutEngine, IsReported)
{
    // No fixture starts an engine here, so the test registers the reflected classes itself before
    // it makes a world.
    ProcessRegisteredReflection();
    FEventLog::Get().Clear();
    UWorld* World = UWorld::CreateWorld(FName("Alone"));
    UGameplayStatics::OpenLevel(SpawnTestActor(World, "A"), FName("TravelDestination"));
    // Read without any Tick in between: with no engine to carry out the request, the error is
    // logged by the OpenLevel call itself.
    const TArray<FLogEvent> Errors = FEventLog::Get().GetEventsOfKind(FName("Error"));
    ASSERT_EQ(Errors.Num(), 1);
    EXPECT_THAT(Errors[0].Text.ToStd(), HasSubstr("no engine runs to travel"));
    DestroyAllObjects();
}
} // namespace
