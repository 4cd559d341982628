#include "engine/world/ConstructorHelpers.h"
#include "engine/assets/Texture2D.h"
#include "engine/content/ContentRegistry.h"
#include "engine/log/EventLog.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/Reflection.h"
#include "engine/world/Actor.h"
#include "engine/world/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

using ::testing::Contains;

// Runs, in its constructor, the finders that a test asks for.
class UFinderTestSubject : public UObject
{
    GENERATED_BODY(UFinderTestSubject, UObject)
public:
    UFinderTestSubject()
    {
        if (!ActorClassToFind.IsEmpty())
        {
            const ConstructorHelpers::FClassFinder<AActor> Finder(*ActorClassToFind);
            FoundClass = Finder.Class;
        }
        if (!TextureToFind.IsEmpty())
        {
            const ConstructorHelpers::FObjectFinder<UTexture2D> Finder(*TextureToFind);
            FoundTexture = Finder.Object.Get();
        }
    }

    static inline FString ActorClassToFind;
    static inline FString TextureToFind;
    UClass* FoundClass = nullptr;
    UTexture2D* FoundTexture = nullptr;
};
IMPLEMENT_CLASS(UFinderTestSubject, "/Script/EngineTests")
void UFinderTestSubject::RegisterReflection(TClassBuilder<UFinderTestSubject>& /*Builder*/) {}

namespace
{
TEST(FinderPaths, APathWithoutAFullStopIsCompletedWithItsLastElement)
{
    using namespace ConstructorHelpers;
    EXPECT_TRUE(CompleteClassPath("/Game/Player/PlayerBlueprint")
                    .Equals("/Game/Player/PlayerBlueprint.PlayerBlueprint_C", ESearchCase::CaseSensitive));
    EXPECT_TRUE(CompleteObjectPath("/Game/Textures/Crosshair")
                    .Equals("/Game/Textures/Crosshair.Crosshair", ESearchCase::CaseSensitive));
    for (const char* Complete :
         {"/Game/Player/PlayerBlueprint.PlayerBlueprint_C", "/Game/Textures/Crosshair.Other", "NoSlash"})
    {
        EXPECT_TRUE(CompleteClassPath(Complete).Equals(Complete, ESearchCase::CaseSensitive)) << Complete;
        EXPECT_TRUE(CompleteObjectPath(Complete).Equals(Complete, ESearchCase::CaseSensitive)) << Complete;
    }
}

class FinderInConstructor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UEngine::Init(std::make_unique<FContentRegistry>(BQ_TEST_FIXTURES_DIR "/content"));
        // What the default objects' own finders reported is not the tests'.
        FEventLog::Get().Clear();
    }
    void TearDown() override
    {
        UFinderTestSubject::ActorClassToFind = FString();
        UFinderTestSubject::TextureToFind = FString();
        UEngine::Shutdown();
    }

    static UFinderTestSubject* Construct(const char* ActorClass, const char* Texture)
    {
        UFinderTestSubject::ActorClassToFind = ActorClass;
        UFinderTestSubject::TextureToFind = Texture;
        return NewObject<UFinderTestSubject>();
    }
    static TArray<FString> Errors()
    {
        TArray<FString> Texts;
        for (const FLogEvent& Event : FEventLog::Get().GetEventsOfKind(FName("Error")))
        {
            Texts.Add(Event.Text);
        }
        return Texts;
    }
};

TEST_F(FinderInConstructor, FindsABlueprintsClassAndATextureByTheirAssetPaths)
{
    const UFinderTestSubject* Subject =
        Construct("/Game/Blueprints/TestDoorBlueprint", "/Game/Textures/FirstPersonCrosshair");

    ASSERT_NE(Subject->FoundClass, nullptr);
    EXPECT_EQ(Subject->FoundClass->GetName(), "TestDoorBlueprint_C");
    ASSERT_NE(Subject->FoundTexture, nullptr);
    EXPECT_EQ(Subject->FoundTexture->GetSizeX(), 64);
    EXPECT_EQ(Subject->FoundTexture->GetSizeY(), 32);
    EXPECT_TRUE((Errors()).IsEmpty());

    EXPECT_EQ(Construct("/Game/Blueprints/TestDoorBlueprint.TestDoorBlueprint_C", "")->FoundClass,
              Subject->FoundClass);
}

TEST_F(FinderInConstructor, AClassNotFoundOrOfAnotherBaseIsReportedWithTheCompletedPath)
{
    EXPECT_EQ(Construct("/Game/Blueprints/Missing", "")->FoundClass, nullptr);
    EXPECT_EQ(Construct("/Game/Blueprints/TestPawnBlueprint", "")->FoundClass, nullptr) << "not an actor";

    EXPECT_THAT(Errors(), Contains("CDO Constructor (FinderTestSubject): Failed to find "
                                   "/Game/Blueprints/Missing.Missing_C\n"));
    EXPECT_THAT(Errors(), Contains("CDO Constructor (FinderTestSubject): Failed to find "
                                   "/Game/Blueprints/TestPawnBlueprint.TestPawnBlueprint_C\n"));
}

TEST_F(FinderInConstructor, AnObjectNotFoundIsReportedWithThePathAsGiven)
{
    EXPECT_EQ(Construct("", "/Game/Textures/Missing")->FoundTexture, nullptr);
    EXPECT_EQ(Construct("", "/Game/Blueprints/TestDoorBlueprint")->FoundTexture, nullptr) << "not a texture";

    EXPECT_THAT(Errors(),
                Contains("CDO Constructor (FinderTestSubject): Failed to find /Game/Textures/Missing\n"));
    EXPECT_THAT(
        Errors(),
        Contains("CDO Constructor (FinderTestSubject): Failed to find /Game/Blueprints/TestDoorBlueprint\n"));
}

TEST_F(FinderInConstructor, OutsideAConstructorFindersStopWithoutLooking)
{
    const ConstructorHelpers::FObjectFinder<UTexture2D> Texture("/Game/Textures/FirstPersonCrosshair");
    const ConstructorHelpers::FClassFinder<AActor> Class("/Game/Blueprints/TestDoorBlueprint");

    EXPECT_FALSE(Texture.Succeeded());
    EXPECT_FALSE(Class.Succeeded());
    EXPECT_EQ(Errors(), TArray<FString>({"FObjectFinders can't be used outside of constructors to find "
                                         "/Game/Textures/FirstPersonCrosshair",
                                         "FObjectFinders can't be used outside of constructors to find "
                                         "/Game/Blueprints/TestDoorBlueprint"}));
}
} // namespace
