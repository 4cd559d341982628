/*
 * Checks that a player's HUD raises its draw event in content once a frame with the canvas size,
 * and that ClientSetHUD swaps one HUD for another. The fixture HUD class reaches HUDTestDraw,
 * which adds each size to a static list, and the tests tick the world and read that list. The list
 * outlives a test, so SetUp has to empty it.
 */
#include "engine/framework/HUD.h"
#include "engine/content/ContentFunctions.h"
#include "engine/framework/Canvas.h"
#include "engine/framework/PlayerController.h"
#include "tests/support/engine/PlayingWorldTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace
{
// The canvas sizes that the fixture HUD's ReceiveDrawHUD was raised with, one a frame.
TArray<FString>& DrawnSizes()
{
    static TArray<FString> Sizes;
    return Sizes;
}

IMPLEMENT_CONTENT_FUNCTION(HUDTestDraw,
                           [](UObject* /*Self*/, FScriptParams& Params)
                           {
                               DrawnSizes().Add(FString::Printf("%dx%d", *Params.Get<int32>(FName("SizeX")),
                                                                *Params.Get<int32>(FName("SizeY"))));
                           })

class HUDDrawing : public FPlayingWorldTest
{
protected:
    void SetUp() override
    {
        FPlayingWorldTest::SetUp();
        DrawnSizes().Empty();
        Player = Spawn<APlayerController>();
        Player->ClientSetHUD(LoadClass("/Game/HUD/BP_TestHUD", AHUD::StaticClass()));
        ASSERT_NE(Player->GetHUD(), nullptr);
    }

    APlayerController* Player = nullptr;
};

TEST_F(HUDDrawing, ContentDrawsEveryFrameWithTheCanvasSize)
{
    // Three ticks must give exactly three entries, one for each frame.
    Tick(1.0f / 60.0f, 3);

    EXPECT_THAT(DrawnSizes(), ElementsAre("1920x1080", "1920x1080", "1920x1080"));
    const UCanvas* Canvas = Player->GetHUD()->Canvas;
    ASSERT_NE(Canvas, nullptr);
    EXPECT_EQ(Canvas->ClipX, 1920.0f);
    EXPECT_EQ(Canvas->ClipY, 1080.0f);
}

TEST_F(HUDDrawing, AHiddenHUDDrawsNothingButAPausedGameStillDraws)
{
    Player->GetHUD()->bShowHUD = false;
    Tick(1.0f / 60.0f);
    EXPECT_TRUE(DrawnSizes().IsEmpty());

    // The hidden frame left the list empty, so the single entry expected below comes from the
    // paused frame.
    Player->GetHUD()->bShowHUD = true;
    World->bIsPaused = true;
    Tick(1.0f / 60.0f);
    EXPECT_THAT(DrawnSizes(), ElementsAre("1920x1080"));
}

TEST_F(HUDDrawing, ANewHUDReplacesTheOldAndNoClassLeavesNone)
{
    AHUD* First = Player->GetHUD();
    EXPECT_EQ(First->PlayerOwner, Player);
    EXPECT_EQ(First->GetOwner(), Player);

    Player->ClientSetHUD(AHUD::StaticClass());
    // The replaced HUD is destroyed, not just detached, so First may only be passed to IsValid
    // from here on.
    EXPECT_FALSE(IsValid(First));
    EXPECT_EQ(Player->GetHUD()->GetClass(), AHUD::StaticClass());

    Player->ClientSetHUD(nullptr);
    EXPECT_EQ(Player->GetHUD(), nullptr);
    Tick(1.0f / 60.0f);
    EXPECT_TRUE(DrawnSizes().IsEmpty());
}
} // namespace
