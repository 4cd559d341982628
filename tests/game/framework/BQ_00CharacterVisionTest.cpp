/*
 * Checks how the player character turns the blendables on its camera into two vision materials and
 * how keys switch between them. A test spawns the player with a chosen blendable list, which has
 * to be on the camera before play begins, because that is when the character rebuilds it. It then
 * sends keys straight to the character and reads back the mode, the weights in the camera's list
 * and the time stored in the first material.
 */
#include "engine/assets/MaterialInstanceDynamic.h"
#include "engine/assets/Texture2D.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/ScriptCall.h"
#include "engine/world/BoxComponent.h"
#include "engine/world/CameraComponent.h"
#include "engine/world/PostProcessComponent.h"
#include "game/framework/BQ_00Character.h"
#include "tests/support/game/PlayerTestWorld.h"

#include <gtest/gtest.h>

namespace
{
class GameCharacterVision : public FPlayerWorldTest
{
protected:
    void SetUp() override
    {
        FPlayerWorldTest::SetUp();
        First = MakeMaterial("MAT_VisionFirst");
        Second = MakeMaterial("MAT_VisionSecond");
        NotAMaterial = NewObject<UTexture2D>(nullptr, FName("T_NotAMaterial"));
    }

    static UMaterial* MakeMaterial(const char* Name)
    {
        UMaterial* Material = NewObject<UMaterial>(nullptr, FName(Name));
        // World time does not go below zero, so -1 can't be mistaken for a time that a switch
        // wrote into the instance.
        Material->ScalarParameters.Add(FName("InitTime"), -1.0f);
        return Material;
    }

    // The test player with these blendables on its camera when it begins play.
    ABQ_00Character* SpawnWithBlendables(const TArray<FWeightedBlendable>& Blendables)
    {
        // Each call replaces Player, so the helpers below read the character spawned last. They
        // dereference Player, so this has to run before any of them.
        Player =
            SpawnPlayer(FTransform::Identity, nullptr,
                        [&Blendables](ABQ_00Character& Character)
                        { GetCamera(Character)->PostProcessSettings.WeightedBlendables.Array = Blendables; });
        return Player;
    }
    // A reference to the live list: a test that compares before and after has to copy it first.
    const TArray<FWeightedBlendable>& Blendables() const
    {
        return GetCamera(*Player)->PostProcessSettings.WeightedBlendables.Array;
    }
    // The weight of the object's entry in the camera's list, or -1 without one.
    float WeightOf(const UObject* Object) const
    {
        // Entries are matched by object pointer. The -1 for a missing entry keeps it apart from
        // one at weight 0, so a dropped entry fails a check for 0.
        const int32 Index = Blendables().IndexOfByPredicate([Object](const FWeightedBlendable& Entry)
                                                            { return Entry.Object == Object; });
        return Index == INDEX_NONE ? -1.0f : Blendables()[Index].Weight;
    }
    void Press(const FKey& Key, float SecondsBefore = 0.25f)
    {
        // Time passes before the key, not after it, so the world time a test reads next is still
        // the time of the switch, and two presses never share one.
        Tick(SecondsBefore);
        Player->ChangeVisionModeByKey(Key);
    }
    float InitTime() const { return A()->K2_GetScalarParameterValue(FName("InitTime")); }
    UMaterialInstanceDynamic* A() const { return Player->visionMaterialA.Get(); }
    UMaterialInstanceDynamic* B() const { return Player->visionMaterialB.Get(); }

    UMaterial* First = nullptr;
    UMaterial* Second = nullptr;
    UObject* NotAMaterial = nullptr;
    ABQ_00Character* Player = nullptr;
};

TEST_F(GameCharacterVision, TheFirstTwoMaterialsBecomeInstancesAtWeightZeroAtTheEndOfTheList)
{
    // The two materials leave the front of the list and return behind the 0.3 entry as instances.
    // Their weights of 1.0 and 0.5 are not carried over: both start at 0, so mode 0 shows neither.
    SpawnWithBlendables({{1.0f, First}, {0.5f, Second}, {0.3f, NotAMaterial}});
    ASSERT_NE(A(), nullptr);
    ASSERT_NE(B(), nullptr);
    EXPECT_EQ(A()->Parent, First);
    EXPECT_EQ(B()->Parent, Second);
    EXPECT_EQ(Blendables(), (TArray<FWeightedBlendable>{{0.3f, NotAMaterial}, {0.0f, A()}, {0.0f, B()}}));
    EXPECT_EQ(Player->visionMode, 0);
}

TEST_F(GameCharacterVision, OneMaterialGivesOnlyTheFirstInstance)
{
    SpawnWithBlendables({{1.0f, First}});
    ASSERT_NE(A(), nullptr);
    EXPECT_EQ(B(), nullptr);
    EXPECT_EQ(Blendables(), (TArray<FWeightedBlendable>{{0.0f, A()}}));
}

TEST_F(GameCharacterVision, AFirstEntryThatIsNoMaterialLeavesTheFirstInstanceNone)
{
    // The position in the list decides, not the order among materials: Second is the only material
    // but stands second, so it becomes B and A stays empty.
    SpawnWithBlendables({{0.7f, NotAMaterial}, {1.0f, Second}});
    EXPECT_EQ(A(), nullptr);
    ASSERT_NE(B(), nullptr);
    EXPECT_EQ(Blendables(), (TArray<FWeightedBlendable>{{0.7f, NotAMaterial}, {0.0f, B()}}));
}

TEST_F(GameCharacterVision, WithoutBlendablesThereIsNoVisionMaterial)
{
    SpawnWithBlendables({});
    EXPECT_EQ(A(), nullptr);
    EXPECT_EQ(B(), nullptr);
    EXPECT_TRUE(Blendables().IsEmpty());
}

TEST_F(GameCharacterVision, EachKeyShowsItsModesMaterialAndTheFirstLearnsWhenItWasSwitchedOn)
{
    SpawnWithBlendables({{1.0f, First}, {0.5f, Second}, {0.3f, NotAMaterial}});
    // The three keys are the unshifted 1, 2 and 3 of a French keyboard: Ampersand gives mode 0,
    // E_AccentAigu mode 1 and Quote mode 2.
    Press(EKeys::E_AccentAigu);
    EXPECT_EQ(Player->visionMode, 1);
    EXPECT_FLOAT_EQ(WeightOf(A()), 1.0f);
    EXPECT_FLOAT_EQ(WeightOf(B()), 0.0f);
    EXPECT_FLOAT_EQ(InitTime(), World->GetTimeSeconds());

    Press(EKeys::Quote);
    EXPECT_EQ(Player->visionMode, 2);
    EXPECT_FLOAT_EQ(WeightOf(A()), 0.0f);
    EXPECT_FLOAT_EQ(WeightOf(B()), 1.0f);

    Press(EKeys::Ampersand);
    EXPECT_EQ(Player->visionMode, 0);
    EXPECT_FLOAT_EQ(WeightOf(A()), 0.0f);
    EXPECT_FLOAT_EQ(WeightOf(B()), 0.0f);
    EXPECT_FLOAT_EQ(WeightOf(NotAMaterial), 0.3f) << "a third entry keeps its weight in every mode";
    EXPECT_EQ(Blendables().Num(), 3);
}

TEST_F(GameCharacterVision, PressingTheCurrentModesKeyAgainDoesNotRenewTheTime)
{
    SpawnWithBlendables({{1.0f, First}, {0.5f, Second}});
    Press(EKeys::E_AccentAigu);
    const float SwitchedOnAt = World->GetTimeSeconds();
    Press(EKeys::E_AccentAigu);
    EXPECT_FLOAT_EQ(InitTime(), SwitchedOnAt);

    // Leaving the mode and coming back counts as a new switch. The return is three presses of 0.25
    // s after the first one, so the stored time must have grown.
    Press(EKeys::Ampersand);
    Press(EKeys::E_AccentAigu);
    EXPECT_FLOAT_EQ(InitTime(), World->GetTimeSeconds());
    EXPECT_GT(InitTime(), SwitchedOnAt);
}

TEST_F(GameCharacterVision, WithOneMaterialTheSecondModeShowsNothing)
{
    SpawnWithBlendables({{1.0f, First}});
    Press(EKeys::E_AccentAigu);
    EXPECT_FLOAT_EQ(WeightOf(A()), 1.0f);
    // Mode 2 has no material here, yet entering it still has to turn the first one off.
    Press(EKeys::Quote);
    EXPECT_FLOAT_EQ(WeightOf(A()), 0.0f);
    EXPECT_EQ(Blendables().Num(), 1);
    Press(EKeys::E_AccentAigu);
    Press(EKeys::Ampersand);
    EXPECT_FLOAT_EQ(WeightOf(A()), 0.0f);
}

TEST_F(GameCharacterVision, WithoutTheFirstMaterialTheKeysOnlyChangeTheMode)
{
    for (bool bSecondIsMaterial : {false, true})
    {
        SCOPED_TRACE(bSecondIsMaterial ? "a material second" : "no blendables");
        SpawnWithBlendables(bSecondIsMaterial
                                ? TArray<FWeightedBlendable>{{0.7f, NotAMaterial}, {1.0f, Second}}
                                : TArray<FWeightedBlendable>{});
        // A copy, since the keys below act on the list itself.
        const TArray<FWeightedBlendable> Before = Blendables();
        // In the second round B exists at weight 0, and even Quote, the key of its mode, leaves it
        // there: without the first material no weight is touched. The last key is Quote, hence
        // mode 2 at the end.
        for (const FKey& Key : {EKeys::Quote, EKeys::E_AccentAigu, EKeys::Ampersand, EKeys::Quote})
        {
            Press(Key);
            EXPECT_EQ(Blendables(), Before);
        }
        EXPECT_EQ(Player->visionMode, 2);
    }
}

TEST_F(GameCharacterVision, AnotherKeyChangesNeitherModeNorWeights)
{
    SpawnWithBlendables({{1.0f, First}, {0.5f, Second}});
    // Starting from mode 2 with B at weight 1 makes a reset to mode 0 visible, which would go
    // unnoticed from the initial state.
    Press(EKeys::Quote);
    const TArray<FWeightedBlendable> Before = Blendables();
    for (const FKey& Key : {EKeys::Apostrophe, EKeys::One, EKeys::E})
    {
        Press(Key);
    }
    EXPECT_EQ(Player->visionMode, 2);
    EXPECT_EQ(Blendables(), Before);
}

TEST_F(GameCharacterVision, BadVisionSwitchesTheVisionPostProcessOnAndGoodVisionOff)
{
    SpawnWithBlendables({{1.0f, First}});
    const TArray<FWeightedBlendable> Before = Blendables();
    // The argument says whether vision is good, so false switches the effects on. The function is
    // called by name, and the assert stops the test if that call fails.
    ASSERT_TRUE(CallFunctionByName(Player, FName("SetCurrentPlayerVisionQuality"), false));
    EXPECT_TRUE(Player->postProcessVolumeBound->bVisible);
    EXPECT_TRUE(Player->visionAlterator->bEnabled);
    ASSERT_TRUE(CallFunctionByName(Player, FName("SetCurrentPlayerVisionQuality"), true));
    EXPECT_FALSE(Player->postProcessVolumeBound->bVisible);
    EXPECT_FALSE(Player->visionAlterator->bEnabled);
    // Vision quality works apart from the vision modes and leaves the camera's blendables as they
    // were.
    EXPECT_EQ(Blendables(), Before);
}
} // namespace
