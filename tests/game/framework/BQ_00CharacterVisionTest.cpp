#include "engine/assets/MaterialInstanceDynamic.h"
#include "engine/assets/Texture2D.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/ScriptCall.h"
#include "engine/world/BoxComponent.h"
#include "engine/world/CameraComponent.h"
#include "engine/world/PostProcessComponent.h"
#include "game/framework/BQ_00Character.h"
#include "tests/support/PlayerTestWorld.h"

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
        Material->ScalarParameters.Add(FName("InitTime"), -1.0f);
        return Material;
    }

    // The test player with these blendables on its camera when it begins play.
    ABQ_00Character* SpawnWithBlendables(const TArray<FWeightedBlendable>& Blendables)
    {
        Player =
            SpawnPlayer(FTransform::Identity, nullptr,
                        [&Blendables](ABQ_00Character& Character)
                        { GetCamera(Character)->PostProcessSettings.WeightedBlendables.Array = Blendables; });
        return Player;
    }
    const TArray<FWeightedBlendable>& Blendables() const
    {
        return GetCamera(*Player)->PostProcessSettings.WeightedBlendables.Array;
    }
    UMaterialInstanceDynamic* A() const { return Player->visionMaterialA.Get(); }
    UMaterialInstanceDynamic* B() const { return Player->visionMaterialB.Get(); }

    UMaterial* First = nullptr;
    UMaterial* Second = nullptr;
    UObject* NotAMaterial = nullptr;
    ABQ_00Character* Player = nullptr;
};

TEST_F(GameCharacterVision, TheFirstTwoMaterialsBecomeInstancesAtWeightZeroAtTheEndOfTheList)
{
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

TEST_F(GameCharacterVision, BadVisionSwitchesTheVisionPostProcessOnAndGoodVisionOff)
{
    SpawnWithBlendables({{1.0f, First}});
    const TArray<FWeightedBlendable> Before = Blendables();
    ASSERT_TRUE(CallFunctionByName(Player, FName("SetCurrentPlayerVisionQuality"), false));
    EXPECT_TRUE(Player->postProcessVolumeBound->bVisible);
    EXPECT_TRUE(Player->visionAlterator->bEnabled);
    ASSERT_TRUE(CallFunctionByName(Player, FName("SetCurrentPlayerVisionQuality"), true));
    EXPECT_FALSE(Player->postProcessVolumeBound->bVisible);
    EXPECT_FALSE(Player->visionAlterator->bEnabled);
    EXPECT_EQ(Blendables(), Before);
}
} // namespace
