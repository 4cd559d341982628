/*
 * Checks collision profiles, the named sets of collision settings that a component can take over
 * as a whole. One table compares built-in profiles with the expected settings. The other tests
 * write a project configuration into temporary content, load it through a content registry and
 * then look at the shared profile store or at a sphere spawned with a profile. As the store
 * outlives a test, the fixture resets its configured profiles at the end. A second table pairs
 * faulty configurations with the exact error text.
 */
#include "engine/physics/CollisionProfile.h"
#include "engine/content/ContentRegistry.h"
#include "tests/support/engine/CollisionTestScene.h"
#include "tests/support/engine/TemporaryContent.h"

#include <gtest/gtest.h>

namespace
{
// One expectation about a profile. Response is the one to Channel alone, so a profile that answers
// channels differently needs several rows.
struct FBuiltInCase
{
    const char* Name;
    ECollisionEnabled::Type Enabled;
    ECollisionChannel ObjectType;
    ECollisionChannel Channel;
    ECollisionResponse Response;
};

// GoogleTest finds this by its name and the argument's type, and shows the profile's name for a
// failing case instead of raw bytes.
void PrintTo(const FBuiltInCase& Case, std::ostream* Stream)
{
    *Stream << Case.Name;
}

class PhysicsBuiltInProfiles : public ::testing::TestWithParam<FBuiltInCase>
{
};

TEST_P(PhysicsBuiltInProfiles, HaveThePlatformsSettings)
{
    const FBuiltInCase& Case = GetParam();
    FCollisionResponseTemplate Profile;
    ASSERT_TRUE(UCollisionProfile::Get()->GetProfileTemplate(FName(Case.Name), Profile));
    EXPECT_EQ(Profile.CollisionEnabled, Case.Enabled);
    EXPECT_EQ(Profile.ObjectType, Case.ObjectType);
    EXPECT_EQ(Profile.ResponseToChannels.GetResponse(Case.Channel), Case.Response);
}

// Pawn has two rows because its responses differ: it ignores Visibility but blocks Camera. The
// profiles ending in Dynamic differ from their namesakes in the object type.
INSTANTIATE_TEST_SUITE_P(
    PhysicsEngine, PhysicsBuiltInProfiles,
    ::testing::Values(
        FBuiltInCase{"NoCollision", ECollisionEnabled::NoCollision, ECC_WorldStatic, ECC_Pawn, ECR_Ignore},
        FBuiltInCase{"BlockAll", ECollisionEnabled::QueryAndPhysics, ECC_WorldStatic, ECC_Camera, ECR_Block},
        FBuiltInCase{"BlockAllDynamic", ECollisionEnabled::QueryAndPhysics, ECC_WorldDynamic, ECC_Pawn,
                     ECR_Block},
        FBuiltInCase{"OverlapAll", ECollisionEnabled::QueryOnly, ECC_WorldStatic, ECC_Pawn, ECR_Overlap},
        FBuiltInCase{"OverlapAllDynamic", ECollisionEnabled::QueryOnly, ECC_WorldDynamic, ECC_Pawn,
                     ECR_Overlap},
        FBuiltInCase{"Pawn", ECollisionEnabled::QueryAndPhysics, ECC_Pawn, ECC_Visibility, ECR_Ignore},
        FBuiltInCase{"Pawn", ECollisionEnabled::QueryAndPhysics, ECC_Pawn, ECC_Camera, ECR_Block},
        FBuiltInCase{"CharacterMesh", ECollisionEnabled::QueryOnly, ECC_Pawn, ECC_Pawn, ECR_Ignore},
        FBuiltInCase{"Trigger", ECollisionEnabled::QueryOnly, ECC_WorldDynamic, ECC_Pawn, ECR_Overlap},
        FBuiltInCase{"Projectile", ECollisionEnabled::QueryOnly, ECC_WorldDynamic, ECC_Pawn, ECR_Block}));

class PhysicsCollisionProfile : public FCollisionWorldTest
{
protected:
    void TearDown() override
    {
        // The store is shared by the whole process. Loading an empty list takes the profiles of
        // this test out again, so that a replaced Projectile, for instance, doesn't reach the
        // tests after it.
        UCollisionProfile::Get()->LoadProfileConfig({});
        FCollisionWorldTest::TearDown();
    }

    // The configuration's error text, empty when it loads.
    FString LoadConfig(const FString& Profiles)
    {
        // Profiles is put into the text as it stands, so it has to be valid JSON. It needn't be an
        // array, which lets a test pass an object and check the error.
        Content.Write(
            "Config/DefaultEngine.json",
            "{\"GameMapsSettings\": {\"GameDefaultMap\": \"/Game/Maps/M\", \"GlobalDefaultGameMode\": "
            "\"/Script/Engine.GameModeBase\"}, \"CollisionProfiles\": " +
                Profiles + "}");
        // A new registry for each call, made after the file is written, so it reads the text of
        // this call.
        FContentRegistry Registry(Content.GetRoot());
        FString Error;
        // Called for its effects: it loads the profiles into the shared store and fills Error. The
        // configuration it returns isn't needed.
        Registry.GetProjectConfig(Error);
        return Error;
    }

    FTemporaryContent Content;
};

TEST_F(PhysicsCollisionProfile, TheProjectsProfilesComeFromItsConfigurationAndReplaceBuiltInOnes)
{
    // Projectile exists already as a built-in profile, with QueryOnly and ECC_WorldDynamic. Both
    // settings are given other values here, so the checks can tell a replacement from the
    // original. Glass is a new name.
    ASSERT_EQ(
        LoadConfig("[{\"Name\": \"Projectile\", \"CollisionEnabled\": \"QueryAndPhysics\", \"ObjectType\": "
                   "\"ECC_PhysicsBody\", \"DefaultResponse\": \"Overlap\", \"Responses\": {\"ECC_Pawn\": "
                   "\"Block\"}}, {\"Name\": \"Glass\", \"CollisionEnabled\": \"QueryOnly\", \"ObjectType\": "
                   "\"ECC_WorldStatic\", \"Responses\": {\"ECC_Visibility\": \"Ignore\"}}]"),
        FString());
    FCollisionResponseTemplate Projectile;
    ASSERT_TRUE(UCollisionProfile::Get()->GetProfileTemplate(FName("Projectile"), Projectile));
    EXPECT_EQ(Projectile.CollisionEnabled, ECollisionEnabled::QueryAndPhysics);
    EXPECT_EQ(Projectile.ObjectType, ECC_PhysicsBody);
    EXPECT_EQ(Projectile.ResponseToChannels.GetResponse(ECC_Pawn), ECR_Block);
    // The profile doesn't list this channel, so its DefaultResponse of Overlap applies.
    EXPECT_EQ(Projectile.ResponseToChannels.GetResponse(ECC_WorldStatic), ECR_Overlap);

    // The component takes its settings over when it gets the profile, so the configuration has to
    // be loaded before the sphere is spawned.
    ACollisionTestSphere* Ball = SpawnCollisionTestSphere(*World, FVector::ZeroVector, 10.0f, FName("Glass"));
    EXPECT_EQ(Ball->Sphere->GetCollisionProfileName(), FName("Glass"));
    EXPECT_EQ(Ball->Sphere->GetCollisionEnabled(), ECollisionEnabled::QueryOnly);
    EXPECT_EQ(Ball->Sphere->GetCollisionResponseToChannel(ECC_Visibility), ECR_Ignore);
    // The default response is Block when the profile names none.
    EXPECT_EQ(Ball->Sphere->GetCollisionResponseToChannel(ECC_Camera), ECR_Block);
}

// Profiles is the JSON value of the CollisionProfiles field, and Error the expected message
// without the file name in front.
struct FConfigErrorCase
{
    const char* Profiles;
    const char* Error;
};

void PrintTo(const FConfigErrorCase& Case, std::ostream* Stream)
{
    *Stream << Case.Profiles;
}

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test beside the one that the fixture already inherits.
class PhysicsCollisionProfileErrors : public PhysicsCollisionProfile,
                                      public ::testing::WithParamInterface<FConfigErrorCase>
{
};

TEST_P(PhysicsCollisionProfileErrors, NameTheFieldAndLeaveTheProfileOut)
{
    const FString Error = LoadConfig(GetParam().Profiles);
    // The message is compared as a whole: the file, then the path to the field, then the reason.
    EXPECT_TRUE(Error.Equals(FString("content/Config/DefaultEngine.json: ") + GetParam().Error)) << Error;
}

// A list entry is named by its index, as in CollisionProfiles[0].Name, because the profile's own
// name may be what is missing. A wrong value is quoted in the message, and for a response the
// allowed words are listed too.
INSTANTIATE_TEST_SUITE_P(
    PhysicsConfig, PhysicsCollisionProfileErrors,
    ::testing::Values(
        FConfigErrorCase{"{}", "CollisionProfiles: expected an array of profiles, got an object"},
        FConfigErrorCase{"[{\"CollisionEnabled\": \"QueryOnly\", \"ObjectType\": \"ECC_Pawn\"}]",
                         "CollisionProfiles[0].Name: missing"},
        FConfigErrorCase{
            "[{\"Name\": \"A\", \"CollisionEnabled\": \"QueryOnly\", \"ObjectType\": \"ECC_Pawn\", "
            "\"Responses\": {\"ECC_Pawn\": \"Blok\"}}]",
            "CollisionProfiles[0].Responses.ECC_Pawn: \"Blok\" is not a collision response "
            "(\"Ignore\", \"Overlap\" or \"Block\")"},
        FConfigErrorCase{
            "[{\"Name\": \"A\", \"CollisionEnabled\": \"QueryOnly\", \"ObjectType\": \"ECC_Pawn\", "
            "\"Responses\": {\"ECC_Sky\": \"Block\"}}]",
            "CollisionProfiles[0].Responses.ECC_Sky: 'ECC_Sky' is not an enumerator of "
            "ECollisionChannel"},
        FConfigErrorCase{
            "[{\"Name\": \"A\", \"CollisionEnabled\": \"Sometimes\", \"ObjectType\": \"ECC_Pawn\"}]",
            "CollisionProfiles[0].CollisionEnabled: 'Sometimes' is not an enumerator of "
            "ECollisionEnabled"},
        FConfigErrorCase{
            "[{\"Name\": \"A\", \"CollisionEnabled\": \"QueryOnly\", \"ObjectType\": \"ECC_Pawn\", "
            "\"Colour\": 3}]",
            "CollisionProfiles[0].Colour: unknown field"}));

TEST_F(PhysicsCollisionProfile, AnUnknownNameIsAnErrorAndTheSettingsStay)
{
    // Starts from a known profile, so that the checks below can tell settings that were kept from
    // settings that were reset.
    ACollisionTestSphere* Ball = SpawnCollisionTestSphere(*World, FVector::ZeroVector, 10.0f, FName("Pawn"));
    Ball->Sphere->SetCollisionProfileName(FName("Glas"));
    // Looks for the message within the collected error text, which may hold more than this one
    // line.
    EXPECT_NE(GetErrors().Find("unknown collision profile 'Glas'"), INDEX_NONE) << GetErrors();
    EXPECT_EQ(Ball->Sphere->GetCollisionProfileName(), FName("Pawn"));
    EXPECT_EQ(Ball->Sphere->GetCollisionObjectType(), ECC_Pawn);
}

TEST_F(PhysicsCollisionProfile, ChangingOneSettingMakesTheProfileCustom)
{
    ACollisionTestSphere* Ball = SpawnCollisionTestSphere(*World, FVector::ZeroVector, 10.0f, FName("Pawn"));
    // The Pawn profile blocks Camera, so Ignore is a real change. The component then no longer
    // matches the profile and reports the custom name, while its other settings, such as the
    // object type, stay as Pawn set them.
    Ball->Sphere->SetCollisionResponseToChannel(ECC_Camera, ECR_Ignore);
    EXPECT_EQ(Ball->Sphere->GetCollisionProfileName(), UCollisionProfile::CustomCollisionProfileName);
    EXPECT_EQ(Ball->Sphere->GetCollisionObjectType(), ECC_Pawn);
}
} // namespace
