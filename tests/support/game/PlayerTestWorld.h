#pragma once

// A playing world with an engine for the player's tests, and the test player of the fixture content
// ("/Game/Player/BP_TestPlayer"): a character whose gun fires the test bullet from a muzzle 70 units ahead
// of it (outside its capsule), with fire and recoil montages, a fire sound, an ammunition widget whose
// content event records what it is told, a speaker that knows "Hello", and a death event that content
// counts.

#include "engine/object/WeakObjectPtr.h"
#include "game/framework/BQ_00Character.h"
#include "tests/support/engine/PlayingWorldTest.h"

#include <functional>

class UCameraComponent;
class UweaponWidget;

class FPlayerWorldTest : public FPlayingWorldTest
{
public:
    // What the test widget's UpdateMunitionInfo was given.
    struct FMunitionInfo
    {
        TWeakObjectPtr<UweaponWidget> Widget;
        int32 currentAmount = 0;
        float currentMunitionPercentage = 0.0f;
    };
    // Since the test began, oldest first.
    static TArray<FMunitionInfo>& MunitionUpdates();

protected:
    void SetUp() override;

    UClass* GetTestPlayerClass();
    // A character of the class (the test player by default) placed there; BeforeBeginPlay sees it
    // constructed, before its start of play.
    ABQ_00Character* SpawnPlayer(const FTransform& Transform = FTransform::Identity, UClass* Class = nullptr,
                                 const std::function<void(ABQ_00Character&)>& BeforeBeginPlay = {});
    APlayerController* PossessByPlayer(ABQ_00Character& Character);

    static UCameraComponent* GetCamera(const ABQ_00Character& Character);
    static int32 GetHP(const ABQ_00Character& Character);

    static int32 CountDeathEvents(const ABQ_00Character& Character);
    static TArray<FString> DebugMessages();
};
