/*
 * Creates dynamic material instances over a material loaded from the test content and reads their
 * parameters back. A value set on an instance is found there first; otherwise the read goes on to
 * the parent, which may itself be an instance. Writes stay on the instance they were made on.
 */
#include "engine/assets/MaterialInstanceDynamic.h"
#include "engine/content/ContentRegistry.h"

#include <gtest/gtest.h>

namespace
{
class RenderMaterialInstance : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FString Error;
        // The tests rely on this material having an EmissiveIntensity of 2 and a blue
        // EmissiveColor.
        Body = Registry.LoadObject<UMaterialInterface>("/Game/Render/MAT_Emissive_Body", Error);
        ASSERT_NE(Body, nullptr) << Error;
    }

    FContentRegistry Registry{BQ_TEST_FIXTURES_DIR "/content"};
    UMaterialInterface* Body = nullptr;
};

TEST_F(RenderMaterialInstance, StartsWithItsParentsValuesAndChangesWithoutTheParent)
{
    UMaterialInstanceDynamic* Instance = UMaterialInstanceDynamic::Create(Body, nullptr);
    ASSERT_NE(Instance, nullptr);
    EXPECT_EQ(Instance->Parent, Body);
    EXPECT_TRUE(Instance->GetName().StartsWith("MaterialInstanceDynamic"));
    EXPECT_FLOAT_EQ(Instance->K2_GetScalarParameterValue(FName("EmissiveIntensity")), 2.0f);
    EXPECT_EQ(Instance->K2_GetVectorParameterValue(FName("EmissiveColor")), FLinearColor(0, 0, 1, 1));

    Instance->SetScalarParameterValue(FName("EmissiveIntensity"), 5.0f);
    // Written in lower case and read back below in mixed case: parameter names match without
    // regard to case.
    Instance->SetVectorParameterValue(FName("emissivecolor"), FLinearColor::Red);

    float Value = 0.0f;
    EXPECT_TRUE(Instance->GetScalarParameterValue(FName("EmissiveIntensity"), Value));
    EXPECT_FLOAT_EQ(Value, 5.0f);
    EXPECT_EQ(Instance->K2_GetVectorParameterValue(FName("EmissiveColor")), FLinearColor::Red);
    // The parent still answers 2 after the instance was set to 5, so other users of the material
    // are not affected.
    EXPECT_TRUE(Body->GetScalarParameterValue(FName("EmissiveIntensity"), Value));
    EXPECT_FLOAT_EQ(Value, 2.0f);
}

TEST_F(RenderMaterialInstance, ParametersTheMaterialDoesNotHaveAreLeftAlone)
{
    UMaterialInstanceDynamic* Instance = UMaterialInstanceDynamic::Create(Body, nullptr);
    Instance->SetScalarParameterValue(FName("InitTime"), 3.0f);
    Instance->SetVectorParameterValue(FName("LightColor"), FLinearColor::Red);

    // Starts at a value no read would give, to show that a failed read leaves the caller's
    // variable untouched.
    float Value = 7.0f;
    EXPECT_FALSE(Instance->GetScalarParameterValue(FName("InitTime"), Value));
    EXPECT_FLOAT_EQ(Value, 7.0f);
    FLinearColor Color = FLinearColor::Green;
    EXPECT_FALSE(Instance->GetVectorParameterValue(FName("LightColor"), Color));
    EXPECT_EQ(Color, FLinearColor::Green);
    // The K2 getters have no way to report failure, so an unknown parameter reads as 0 or as
    // transparent black, even after an attempt to set it.
    EXPECT_FLOAT_EQ(Instance->K2_GetScalarParameterValue(FName("InitTime")), 0.0f);
    EXPECT_EQ(Instance->K2_GetVectorParameterValue(FName("LightColor")), FLinearColor::Transparent);
}

TEST_F(RenderMaterialInstance, AnInstanceOfAnInstanceReadsThroughItsParent)
{
    UMaterialInstanceDynamic* First = UMaterialInstanceDynamic::Create(Body, nullptr);
    UMaterialInstanceDynamic* Second = UMaterialInstanceDynamic::Create(First, nullptr, FName("Second"));
    EXPECT_EQ(Second->GetFName(), FName("Second"));

    // Set after Second was made, yet seen through it: values are looked up at the time of the
    // read, not copied at creation. Once Second has its own 0.25, that hides the parent's 1.
    First->SetScalarParameterValue(FName("FadeInElectric"), 1.0f);
    EXPECT_FLOAT_EQ(Second->K2_GetScalarParameterValue(FName("FadeInElectric")), 1.0f);
    Second->SetScalarParameterValue(FName("FadeInElectric"), 0.25f);
    EXPECT_FLOAT_EQ(Second->K2_GetScalarParameterValue(FName("FadeInElectric")), 0.25f);
    EXPECT_FLOAT_EQ(First->K2_GetScalarParameterValue(FName("FadeInElectric")), 1.0f);
}

TEST_F(RenderMaterialInstance, NoParentMakesNoInstance)
{
    EXPECT_EQ(UMaterialInstanceDynamic::Create(nullptr, nullptr), nullptr);
}
} // namespace
