/*
 * Checks how a world's game mode logs in its player: the controller, its camera manager, its HUD
 * and its pawn are spawned in that order, and the pawn is in place before the witness actor begins
 * play. A test gets its world either from LoadMap, which reads a fixture map, or from Play, which
 * builds one in code. Either way the world goes into World, which TearDown destroys. The spawn
 * order is read back from the shared event log, so the log has to be cleared before a world is
 * built.
 */
#include "engine/content/ContentRegistry.h"
#include "engine/content/MapLoader.h"
#include "engine/framework/GameModeBase.h"
#include "engine/framework/HUD.h"
#include "engine/framework/Pawn.h"
#include "engine/framework/PlayerCameraManager.h"
#include "engine/framework/PlayerController.h"
#include "engine/framework/PlayerStart.h"
#include "engine/log/EventLog.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/Reflection.h"
#include "engine/world/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

// The default pawn of the test game mode.
class AGameModeTestPawn : public APawn
{
    GENERATED_BODY(AGameModeTestPawn, APawn)
public:
    // A scene component as root holds the actor's transform, so the player start's location and
    // yaw can be read back from the pawn.
    AGameModeTestPawn() { RootComponent = CreateDefaultSubobject<USceneComponent>(FName("Root")); }
};
IMPLEMENT_CLASS(AGameModeTestPawn, "/Script/EngineTests")
void AGameModeTestPawn::RegisterReflection(TClassBuilder<AGameModeTestPawn>& /*Builder*/) {}

// Notes whether a player existed when it pre-initialised.
class AGameModeTestGameMode : public AGameModeBase
{
    GENERATED_BODY(AGameModeTestGameMode, AGameModeBase)
public:
    // Changes the pawn class alone; the controller and HUD classes stay as the base constructor
    // leaves them.
    AGameModeTestGameMode() { DefaultPawnClass = AGameModeTestPawn::StaticClass(); }

    // Starts as true, so the test that expects false also fails if PreInitializeComponents never
    // runs.
    bool bPlayerExistedAtPreInitialize = true;

    void PreInitializeComponents() override
    {
        Super::PreInitializeComponents();
        bPlayerExistedAtPreInitialize = GetWorld()->GetFirstPlayerController() != nullptr;
    }
};
IMPLEMENT_CLASS(AGameModeTestGameMode, "/Script/EngineTests")
void AGameModeTestGameMode::RegisterReflection(TClassBuilder<AGameModeTestGameMode>& /*Builder*/) {}

// Notes the player's pawn as play begins.
class AGameModeTestWitness : public AActor
{
    GENERATED_BODY(AGameModeTestWitness, AActor)
public:
    // Stays null if BeginPlay does not run, so a match with the real pawn proves both the call and
    // its timing.
    APawn* PlayerPawnAtBeginPlay = nullptr;

protected:
    void BeginPlay() override
    {
        Super::BeginPlay();
        APlayerController* Player = GetWorld()->GetFirstPlayerController();
        // A world may have no player, in which case null is noted instead of following a null
        // controller.
        PlayerPawnAtBeginPlay = Player ? Player->GetPawn() : nullptr;
    }
};
IMPLEMENT_CLASS(AGameModeTestWitness, "/Script/EngineTests")
void AGameModeTestWitness::RegisterReflection(TClassBuilder<AGameModeTestWitness>& /*Builder*/) {}

namespace
{
class GameModeLogin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ProcessRegisteredReflection();
        FEventLog::Get().Clear();
    }
    void TearDown() override
    {
        // World is null in a test that builds none, and no longer valid once a test has destroyed
        // it.
        if (IsValid(World))
        {
            World->DestroyWorld();
        }
        CollectGarbage();
    }

    // A world of that game mode, with player starts at those places, begun.
    void Play(UClass* GameModeClass, const TArray<FTransform>& PlayerStarts = {})
    {
        // Clears again because loading the game mode class, or an earlier Play in the same test,
        // may have logged events.
        FEventLog::Get().Clear();
        World = UWorld::CreateWorld(FName("LoginTestWorld"));
        // The starts must be in the world before BeginPlay, since the player logs in and looks for
        // one during that call.
        for (const FTransform& Start : PlayerStarts)
        {
            World->SpawnActor<APlayerStart>(APlayerStart::StaticClass(), Start);
        }
        World->SetGameModeClass(GameModeClass);
        World->BeginPlay();
    }
    UClass* LoadGameMode(const char* Path)
    {
        FString Error;
        UClass* Class = Registry.LoadClass(Path, AGameModeBase::StaticClass(), Error);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function that returns
        // void. A failed load is reported and null is returned.
        EXPECT_NE(Class, nullptr) << *Error;
        return Class;
    }
    // The classes of the actors spawned after the world's game mode, in order.
    TArray<FString> SpawnedAfterGameMode() const
    {
        TArray<FString> Classes;
        bool bAfterGameMode = false;
        for (const FLogEvent& Event : FEventLog::Get().GetEventsOfKind(FName("Spawn")))
        {
            if (bAfterGameMode)
            {
                Classes.Add(*Event.FindField("Class"));
            }
            // Updated after the Add above, so the game mode's own event is left out. Events for
            // the mode, a controller and a HUD give just the last two classes.
            bAfterGameMode = bAfterGameMode || Event.Text == World->GetAuthGameMode()->GetName();
        }
        return Classes;
    }

    UWorld* World = nullptr;
    // The macro must be a string literal, as the compiler joins it to "/content".
    FContentRegistry Registry{BQ_TEST_FIXTURES_DIR "/content"};
};

TEST_F(GameModeLogin, APlayerOfAMapLogsInBeforePlayBeginsAtItsFirstPlayerStart)
{
    FString Error;
    // No BeginPlay follows here: LoadMap returns a world that is already playing, with its player
    // logged in.
    World = LoadMap(Registry, "/Game/Maps/LoginMap", Error);
    ASSERT_NE(World, nullptr) << *Error;
    auto* GameMode = static_cast<AGameModeTestGameMode*>(World->GetAuthGameMode());
    APlayerController* Player = World->GetFirstPlayerController();
    ASSERT_NE(Player, nullptr);
    APawn* Pawn = Player->GetPawn();
    ASSERT_NE(Pawn, nullptr);

    EXPECT_FALSE(GameMode->bPlayerExistedAtPreInitialize);
    EXPECT_THAT(SpawnedAfterGameMode(),
                ElementsAre("PlayerController", "PlayerCameraManager", "HUD", "GameModeTestPawn"));
    EXPECT_TRUE(Pawn->IsA<AGameModeTestPawn>());
    EXPECT_EQ(Pawn->GetController(), Player);
    EXPECT_TRUE(Pawn->GetActorLocation().Equals(FVector(100.0f, 200.0f, 50.0f), 1e-3f));
    EXPECT_TRUE(Pawn->GetActorRotation().Equals(FRotator(0.0f, 90.0f, 0.0f), 1e-3f))
        << "only the start's yaw";
    ASSERT_NE(Player->GetHUD(), nullptr);
    EXPECT_EQ(Player->GetHUD()->GetClass(), AHUD::StaticClass());
    EXPECT_EQ(Player->GetHUD()->PlayerOwner, Player);
    // FindByPredicate returns a pointer to the array element, hence the double pointer, and null
    // when no witness is in the map.
    AActor* const* Witness = World->GetActors().FindByPredicate(
        [](const AActor* Actor) { return Actor->IsA<AGameModeTestWitness>(); });
    ASSERT_NE(Witness, nullptr);
    EXPECT_EQ(static_cast<AGameModeTestWitness*>(*Witness)->PlayerPawnAtBeginPlay, Pawn);
}

TEST_F(GameModeLogin, ThePlatformsDefaultClassesAreAPawnAHUDAndAPlayerController)
{
    // Read from the class default object, so no world is needed.
    const AGameModeBase* Defaults = AGameModeBase::StaticClass()->GetDefaultObject<AGameModeBase>();
    EXPECT_EQ(Defaults->DefaultPawnClass.Get(), APawn::StaticClass());
    EXPECT_EQ(Defaults->HUDClass.Get(), AHUD::StaticClass());
    EXPECT_EQ(Defaults->PlayerControllerClass.Get(), APlayerController::StaticClass());
}

TEST_F(GameModeLogin, WithoutAPlayerStartThePawnStartsAtTheOrigin)
{
    Play(AGameModeBase::StaticClass());
    APawn* Pawn = World->GetFirstPlayerController()->GetPawn();
    ASSERT_NE(Pawn, nullptr);
    EXPECT_EQ(Pawn->GetClass(), APawn::StaticClass());
    EXPECT_EQ(Pawn->GetActorLocation(), FVector::ZeroVector);
}

TEST_F(GameModeLogin, ClassesLeftEmptySkipTheirSteps)
{
    Play(LoadGameMode("/Game/GameModes/BP_NoPawnNoHUD"), {FTransform(FVector(10.0f, 0.0f, 0.0f))});
    APlayerController* Player = World->GetFirstPlayerController();
    ASSERT_NE(Player, nullptr);
    EXPECT_EQ(Player->GetPawn(), nullptr);
    EXPECT_EQ(Player->GetHUD(), nullptr);
    EXPECT_TRUE(FEventLog::Get().GetEventsOfKind(FName("Error")).IsEmpty());

    // Play overwrites World, so the first world is destroyed by hand; TearDown would reach only
    // the second.
    World->DestroyWorld();
    Play(LoadGameMode("/Game/GameModes/BP_NoPlayerController"));
    EXPECT_EQ(World->GetFirstPlayerController(), nullptr);
    EXPECT_TRUE(SpawnedAfterGameMode().IsEmpty());
}

TEST_F(GameModeLogin, ThePlayerStartChosenIsTheFirstInActorOrder)
{
    Play(AGameModeTestGameMode::StaticClass(),
         {FTransform(FVector(1.0f, 2.0f, 3.0f)), FTransform(FVector(-7.0f, 0.0f, 0.0f))});
    AGameModeBase* GameMode = World->GetAuthGameMode();

    AActor* Start = GameMode->ChoosePlayerStart(World->GetFirstPlayerController());

    ASSERT_NE(Start, nullptr);
    EXPECT_EQ(Start->GetActorLocation(), FVector(1.0f, 2.0f, 3.0f));
    Start->Destroy();
    // The destroyed start is passed over at once, before any garbage collection, and the choice
    // works without a controller.
    EXPECT_EQ(GameMode->ChoosePlayerStart(nullptr)->GetActorLocation(), FVector(-7.0f, 0.0f, 0.0f));
}
} // namespace
