/*
 * Pins down how a clip's rounds and capacity depend on each other: the capacity limits what
 * SetRounds accepts, but changing it does not touch the rounds already there.
 */
#include "game/framework/AmmoClip.h"

#include <gtest/gtest.h>

namespace
{
TEST(GameAmmoClip, ANewClipHoldsTwelveOfTwelve)
{
    const FAmmoClip Clip;
    EXPECT_EQ(Clip.Capacity, 12);
    EXPECT_EQ(Clip.GetRounds(), 12);
}

TEST(GameAmmoClip, SetCapacityTakesAnyValueAndLeavesTheRounds)
{
    FAmmoClip Clip;
    Clip.SetCapacity(3);
    EXPECT_EQ(Clip.Capacity, 3);
    // The clip now holds 12 rounds with a capacity of 3; lowering the capacity does not trim them.
    EXPECT_EQ(Clip.GetRounds(), 12);
    Clip.SetCapacity(-4);
    EXPECT_EQ(Clip.Capacity, -4);
}

struct FSetRoundsCase
{
    int32 Value;
    bool bAccepted;
    int32 RoundsAfter;
};

class GameAmmoClipSetRounds : public testing::TestWithParam<FSetRoundsCase>
{
};

TEST_P(GameAmmoClipSetRounds, RefusesOnlyMoreThanTheCapacity)
{
    FAmmoClip Clip;
    Clip.SetCapacity(8);
    // Neither the default nor a value of the table, so a refused call shows as 5 left unchanged.
    Clip.SetRounds(5);
    EXPECT_EQ(Clip.SetRounds(GetParam().Value), GetParam().bAccepted);
    EXPECT_EQ(Clip.GetRounds(), GetParam().RoundsAfter);
}

INSTANTIATE_TEST_SUITE_P(Values, GameAmmoClipSetRounds,
                         testing::Values(FSetRoundsCase{8, true, 8}, FSetRoundsCase{9, false, 5},
                                         FSetRoundsCase{0, true, 0}, FSetRoundsCase{-3, true, -3}));

TEST(GameAmmoClip, TryConsumeTakesOneRoundWhileThereIsOne)
{
    FAmmoClip Clip;
    Clip.SetRounds(1);
    EXPECT_TRUE(Clip.TryConsume());
    EXPECT_EQ(Clip.GetRounds(), 0);
    EXPECT_FALSE(Clip.TryConsume());
    EXPECT_EQ(Clip.GetRounds(), 0);
    // A negative count is refused like zero and is not counted further down.
    Clip.SetRounds(-2);
    EXPECT_FALSE(Clip.TryConsume());
    EXPECT_EQ(Clip.GetRounds(), -2);
}
} // namespace
