/*
 * Checks the starting values of a post-process component and that one of them can be changed
 * through reflection.
 */
#include "engine/world/PostProcessComponent.h"
#include "engine/object/ObjectGlobals.h"
#include "tests/engine/framework/FrameworkTestActors.h"

#include <gtest/gtest.h>

class FrameworkPostProcess : public FFrameworkTest
{
};

TEST_F(FrameworkPostProcess, AComponentIsEnabledUnboundAndFullyWeightedUntilToldOtherwise)
{
    UPostProcessComponent* PostProcess = NewObject<UPostProcessComponent>(Spawn<AFrameworkTestPawn>());
    EXPECT_TRUE(PostProcess->bEnabled);
    EXPECT_TRUE(PostProcess->bUnbound);
    EXPECT_FLOAT_EQ(PostProcess->BlendWeight, 1.0f);
    EXPECT_EQ(PostProcess->Settings.WeightedBlendables.Array.Num(), 0);

    // Writing through the reflected property, not the member, shows that the property named
    // bEnabled refers to the same memory as the C++ field.
    FProperty* Enabled = UPostProcessComponent::StaticClass()->FindPropertyByName(FName("bEnabled"));
    ASSERT_NE(Enabled, nullptr);
    *Enabled->ContainerPtrToValuePtr<bool>(static_cast<UObject*>(PostProcess)) = false;

    EXPECT_FALSE(PostProcess->bEnabled);
}
