/*
 * Checks that a spot light keeps its colour as an FColor, converted with the sRGB flag unless told
 * otherwise, and its intensity unchanged.
 */
#include "engine/world/LightComponents.h"
#include "engine/object/ObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
TEST(RenderLightComponents, ColourIsStoredConvertedAndIntensityAsGiven)
{
    USpotLightComponent* Light = NewObject<USpotLightComponent>();
    // The half green matters: 0 and 1 convert alike with either flag, so only a value between them
    // shows the difference.
    const FLinearColor Orange(1.0f, 0.5f, 0.0f, 1.0f);

    Light->SetLightColor(Orange);
    EXPECT_EQ(Light->LightColor, Orange.ToFColor(true));
    Light->SetLightColor(Orange, false);
    EXPECT_EQ(Light->LightColor, Orange.ToFColor(false));
    EXPECT_NE(Orange.ToFColor(true), Orange.ToFColor(false)) << "the conversion flag must make a difference";
    EXPECT_TRUE(Light->GetLightColor().Equals(FLinearColor(Orange.ToFColor(false)), 1.e-6f));

    Light->SetIntensity(12.5f);
    EXPECT_FLOAT_EQ(Light->Intensity, 12.5f);
    Light->MarkPendingKill();
}
} // namespace
