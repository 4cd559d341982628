/*
 * Loads material, texture and sound assets from the fixture content and checks that the values in
 * their files reach the typed objects. Each test gets its own registry, asks for an asset by its
 * content path and reads it through the engine's accessors. Failed loads put their reason in
 * Error, which the assertions print.
 */
#include "engine/assets/MaterialInterface.h"
#include "engine/assets/SoundBase.h"
#include "engine/assets/Texture2D.h"
#include "engine/content/ContentRegistry.h"
#include "engine/object/Class.h"
#include "engine/object/Package.h"

#include <gtest/gtest.h>

namespace
{
class ContentAssets : public ::testing::Test
{
protected:
    // The path is joined by literal concatenation, so BQ_TEST_FIXTURES_DIR has to be a string
    // literal.
    FContentRegistry Registry{BQ_TEST_FIXTURES_DIR "/content"};
    FString Error;
};

TEST_F(ContentAssets, MaterialHasItsNameAndParameterValues)
{
    UMaterialInterface* Material =
        Registry.LoadObject<UMaterialInterface>("/Game/Materials/MAT_Alpha_Corridor_Inst", Error);
    ASSERT_NE(Material, nullptr) << Error;
    // Requested through the abstract base, the asset arrives as the concrete class.
    EXPECT_TRUE(Material->IsA<UMaterial>());
    EXPECT_TRUE(Material->GetName().Equals("MAT_Alpha_Corridor_Inst"));

    // Starts at a value that neither parameter has, so a lookup that wrote nothing would be
    // noticed.
    float Scalar = -1.0f;
    EXPECT_TRUE(Material->GetScalarParameterValue(FName("InitTime"), Scalar));
    EXPECT_FLOAT_EQ(Scalar, 0.5f);
    EXPECT_TRUE(Material->GetScalarParameterValue(FName("IsLocked"), Scalar));
    EXPECT_FLOAT_EQ(Scalar, 1.0f);
    FLinearColor Color;
    EXPECT_TRUE(Material->GetVectorParameterValue(FName("EmissiveColor"), Color));
    EXPECT_EQ(Color, FLinearColor(1, 0, 0, 1));
    EXPECT_TRUE(Material->GetVectorParameterValue(FName("AlphaColor"), Color));
    // Four different components, so a mixed-up channel order would show.
    EXPECT_EQ(Color, FLinearColor(0.25f, 0.5f, 1, 0));
}

TEST_F(ContentAssets, MissingParameterLeavesTheValueUnchanged)
{
    UMaterialInterface* Material =
        Registry.LoadObject<UMaterialInterface>("/Game/Materials/MAT_Alpha_Corridor_Inst", Error);
    ASSERT_NE(Material, nullptr) << Error;
    // A marker value: a failed lookup returns false and must not write to its output, so callers
    // can put a default there beforehand.
    float Scalar = 7.0f;
    EXPECT_FALSE(Material->GetScalarParameterValue(FName("FadeInElectric"), Scalar));
    EXPECT_FLOAT_EQ(Scalar, 7.0f);
    FLinearColor Color = FLinearColor::Yellow;
    // InitTime does exist, but as a scalar. Scalars and vectors are looked up separately, so the
    // name is missing here.
    EXPECT_FALSE(Material->GetVectorParameterValue(FName("InitTime"), Color));
    EXPECT_EQ(Color, FLinearColor::Yellow);
}

TEST_F(ContentAssets, TextureHasItsSize)
{
    UTexture2D* Texture = Registry.LoadObject<UTexture2D>("/Game/Textures/FirstPersonCrosshair", Error);
    ASSERT_NE(Texture, nullptr) << Error;
    EXPECT_TRUE(Texture->GetName().Equals("FirstPersonCrosshair"));
    EXPECT_EQ(Texture->GetSizeX(), 64);
    EXPECT_EQ(Texture->GetSizeY(), 32);
    // The base class offers the same size as floats, checked here against the integers 64 and 32.
    const UTexture* AsTexture = Texture;
    EXPECT_FLOAT_EQ(AsTexture->GetSurfaceWidth(), 64.0f);
    EXPECT_FLOAT_EQ(AsTexture->GetSurfaceHeight(), 32.0f);
}

TEST_F(ContentAssets, SoundHasItsDuration)
{
    // Here the path also spells out the object after a dot, a form that LoadObject accepts beside
    // the short one.
    USoundBase* Sound = Registry.LoadObject<USoundBase>("/Game/Sounds/DoorOpening.DoorOpening", Error);
    ASSERT_NE(Sound, nullptr) << Error;
    EXPECT_TRUE(Sound->IsA<USoundWave>());
    EXPECT_TRUE(Sound->GetName().Equals("DoorOpening"));
    EXPECT_FLOAT_EQ(Sound->GetDuration(), 1.25f);
}

TEST_F(ContentAssets, AssetClassesAreEngineTypes)
{
    // Type paths carry the class name without its U prefix.
    EXPECT_EQ(FindTypeByPath("/Script/Engine.Material"), static_cast<UField*>(UMaterial::StaticClass()));
    EXPECT_EQ(FindTypeByPath("/Script/Engine.Texture2D"), static_cast<UField*>(UTexture2D::StaticClass()));
    EXPECT_EQ(FindTypeByPath("/Script/Engine.SoundWave"), static_cast<UField*>(USoundWave::StaticClass()));
    // Both bases are abstract, so a loaded asset has to be of a class derived from them.
    EXPECT_TRUE(UMaterialInterface::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
    EXPECT_TRUE(USoundBase::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
}
} // namespace
