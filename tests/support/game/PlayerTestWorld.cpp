/*
 * Runs the player's tests in a playing world and gathers what the player's content reports.
 * Content functions registered here turn a widget's ammunition update into an entry of a static
 * list, and a death into a record of the event log; the fixture's helpers read both back. The list
 * outlives a test, so set-up empties it, while the log is cleared by the base set-up.
 */
#include "tests/support/game/PlayerTestWorld.h"

#include "engine/content/ContentFunctions.h"
#include "engine/framework/PlayerController.h"
#include "engine/log/EventLog.h"
#include "engine/world/CameraComponent.h"
#include "engine/world/Engine.h"
#include "game/framework/weaponWidget.h"

namespace
{
// Shared by the function that records deaths and the one that counts them, which must agree on it.
const FName DeathEventKind("TestPlayerDeathHandle");
} // namespace

IMPLEMENT_CONTENT_FUNCTION(
    GameTestShowMunitionInfo,
    [](UObject* Self, FScriptParams& Params)
    {
        const int32* Amount = Params.Get<int32>(FName("currentAmount"));
        const float* Fraction = Params.Get<float>(FName("currentMunitionPercentage"));
        // An update that lacks either parameter leaves no entry, so a test sees it as missing
        // rather than as zeros.
        if (Amount && Fraction)
        {
            FPlayerWorldTest::MunitionUpdates().Add({Cast<UweaponWidget>(Self), *Amount, *Fraction});
        }
    })
IMPLEMENT_CONTENT_FUNCTION(GameTestCountPlayerDeath, [](UObject* Self, FScriptParams& /*Params*/)
                           { FEventLog::Get().Record(DeathEventKind, Self->GetName()); })

void FPlayerWorldTest::SetUp()
{
    UEngine::Init();
    FPlayingWorldTest::SetUp();
    MunitionUpdates().Empty();
}

UClass* FPlayerWorldTest::GetTestPlayerClass()
{
    return LoadClass("/Game/Player/BP_TestPlayer", ABQ_00Character::StaticClass());
}

ABQ_00Character* FPlayerWorldTest::SpawnPlayer(const FTransform& Transform, UClass* Class,
                                               const std::function<void(ABQ_00Character&)>& BeforeBeginPlay)
{
    // Deferred, so that the callback can change the character before FinishSpawning. A null Class
    // means the test player.
    auto* Character =
        World->SpawnActorDeferred<ABQ_00Character>(Class ? Class : GetTestPlayerClass(), Transform);
    // This check does not end the test: after a failed spawn the caller gets null.
    EXPECT_NE(Character, nullptr);
    if (Character)
    {
        // The default argument is an empty function, and calling one would throw.
        if (BeforeBeginPlay)
        {
            BeforeBeginPlay(*Character);
        }
        Character->FinishSpawning(Transform);
    }
    return Character;
}

APlayerController* FPlayerWorldTest::PossessByPlayer(ABQ_00Character& Character)
{
    auto* PlayerController =
        World->SpawnActor<APlayerController>(APlayerController::StaticClass(), FTransform::Identity);
    PlayerController->Possess(&Character);
    return PlayerController;
}

UCameraComponent* FPlayerWorldTest::GetCamera(const ABQ_00Character& Character)
{
    return Character.FindComponentByClass<UCameraComponent>();
}

int32 FPlayerWorldTest::GetHP(const ABQ_00Character& Character)
{
    // Private to the class: read as content reads it.
    const FProperty* HP = ABQ_00Character::StaticClass()->FindPropertyByName(FName("HP"));
    // The property must be registered as an int32 under this name. The cast only satisfies the
    // accessor's signature: the value is copied out and the character is not changed.
    return *HP->ContainerPtrToValuePtr<int32>(const_cast<ABQ_00Character*>(&Character));
}

TArray<FPlayerWorldTest::FMunitionInfo>& FPlayerWorldTest::MunitionUpdates()
{
    // Static, because the content function that fills it has no fixture instance to reach.
    static TArray<FMunitionInfo> Updates;
    return Updates;
}

int32 FPlayerWorldTest::CountDeathEvents(const ABQ_00Character& Character)
{
    int32 Count = 0;
    for (const FLogEvent& Event : FEventLog::Get().GetEventsOfKind(DeathEventKind))
    {
        // Deaths are told apart by object name, the text that the content function recorded.
        Count += Event.Text == Character.GetName() ? 1 : 0;
    }
    return Count;
}

TArray<FString> FPlayerWorldTest::DebugMessages()
{
    TArray<FString> Texts;
    for (const FLogEvent& Event : FEventLog::Get().GetEventsOfKind(FName("DebugMessage")))
    {
        Texts.Add(Event.Text);
    }
    return Texts;
}
