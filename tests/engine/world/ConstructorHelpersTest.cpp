/*
 * Checks that content finders run inside object constructors turn asset paths into classes and
 * textures, complete short paths, and log an error when they fail. The two subject classes hold
 * the finders. The fixture hands paths to one of them through static strings, constructs it, then
 * reads the found pointers and the event log. The last test starts the engine twice on different
 * temporary content, to show that a finder kept in a static follows the engine that is running.
 * Each start needs its own shutdown before the next.
 */
#include "engine/world/ConstructorHelpers.h"
#include "engine/assets/MaterialInterface.h"
#include "engine/assets/Texture2D.h"
#include "engine/content/ContentRegistry.h"
#include "engine/log/EventLog.h"
#include "engine/object/ObjectGlobals.h"
#include "engine/object/Reflection.h"
#include "engine/world/Actor.h"
#include "engine/world/Engine.h"
#include "tests/support/engine/ContentTestClasses.h"
#include "tests/support/engine/TemporaryContent.h"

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
        // An empty path skips its finder. The default object made while the engine starts
        // therefore looks for nothing, provided both strings are empty at that moment.
        if (!ActorClassToFind.IsEmpty())
        {
            const ConstructorHelpers::FClassFinder<AActor> Finder(*ActorClassToFind);
            FoundClass = Finder.Class.Get();
        }
        if (!TextureToFind.IsEmpty())
        {
            const ConstructorHelpers::FObjectFinder<UTexture2D> Finder(*TextureToFind);
            FoundTexture = Finder.Object.Get();
        }
    }

    // Static because NewObject gives the constructor no arguments. All instances share these, so a
    // path left set would also be searched for by objects made later, including the next engine
    // start's default object.
    static inline FString ActorClassToFind;
    static inline FString TextureToFind;
    UClass* FoundClass = nullptr;
    UTexture2D* FoundTexture = nullptr;
};
IMPLEMENT_CLASS(UFinderTestSubject, "/Script/EngineTests")
void UFinderTestSubject::RegisterReflection(TClassBuilder<UFinderTestSubject>& /*Builder*/) {}

// Finds the test pawn's Blueprint once per engine start, as the game's classes keep their finders: a
// function-local static of the constructor, which lives as long as the process.
class UFinderStartSubject : public UObject
{
    GENERATED_BODY(UFinderStartSubject, UObject)
public:
    UFinderStartSubject()
    {
        // The initialiser runs the first time the constructor is entered and is skipped
        // afterwards. On a second engine start this reads the same finder object, so FoundClass is
        // right only if the finder's Class has been renewed for that start.
        static const ConstructorHelpers::FClassFinder<UContentTestPawn> PawnClass(
            "/Game/Blueprints/TestPawnBlueprint");
        FoundClass = PawnClass.Class.Get();
    }

    UClass* FoundClass = nullptr;
};
IMPLEMENT_CLASS(UFinderStartSubject, "/Script/EngineTests")
void UFinderStartSubject::RegisterReflection(TClassBuilder<UFinderStartSubject>& /*Builder*/) {}

namespace
{
TEST(FinderPaths, APathWithoutAFullStopIsCompletedWithItsLastElement)
{
    using namespace ConstructorHelpers;
    // The part after the last slash is repeated after a full stop. A class path also gets the
    // suffix _C, which an object path does not.
    EXPECT_TRUE(CompleteClassPath("/Game/Player/PlayerBlueprint")
                    .Equals("/Game/Player/PlayerBlueprint.PlayerBlueprint_C", ESearchCase::CaseSensitive));
    EXPECT_TRUE(CompleteObjectPath("/Game/Textures/Crosshair")
                    .Equals("/Game/Textures/Crosshair.Crosshair", ESearchCase::CaseSensitive));
    // Paths that must come back unchanged: one already complete, one whose object name differs
    // from its asset name, and one without a slash, which has no last element to repeat.
    for (const char* Complete :
         {"/Game/Player/PlayerBlueprint.PlayerBlueprint_C", "/Game/Textures/Crosshair.Other", "NoSlash"})
    {
        EXPECT_TRUE(CompleteClassPath(Complete).Equals(Complete, ESearchCase::CaseSensitive)) << Complete;
        EXPECT_TRUE(CompleteObjectPath(Complete).Equals(Complete, ESearchCase::CaseSensitive)) << Complete;
    }
}

// Runs each test in a freshly started engine that reads the fixture content directory, with an
// event log holding nothing from the start itself.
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
        // The strings outlive the engine, so they are emptied here. Otherwise the next test's Init
        // would build the subject's default object with these paths.
        UFinderTestSubject::ActorClassToFind = FString();
        UFinderTestSubject::TextureToFind = FString();
        UEngine::Shutdown();
    }

    static UFinderTestSubject* Construct(const char* ActorClass, const char* Texture)
    {
        // Both strings are set on each call, so an empty argument turns that finder off and
        // nothing carries over from the call before.
        UFinderTestSubject::ActorClassToFind = ActorClass;
        UFinderTestSubject::TextureToFind = Texture;
        return NewObject<UFinderTestSubject>();
    }
    // Collects the error texts in the order they are held by the log, which lets a test compare
    // the whole list.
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

    // Asserted, not just expected, because the pointer is dereferenced on the next line.
    ASSERT_NE(Subject->FoundClass, nullptr);
    EXPECT_EQ(Subject->FoundClass->GetName(), "TestDoorBlueprint_C");
    ASSERT_NE(Subject->FoundTexture, nullptr);
    EXPECT_EQ(Subject->FoundTexture->GetSizeX(), 64);
    EXPECT_EQ(Subject->FoundTexture->GetSizeY(), 32);
    EXPECT_TRUE((Errors()).IsEmpty());

    // The complete path must give the very same class object as the short one, not a second copy
    // loaded under another key.
    EXPECT_EQ(Construct("/Game/Blueprints/TestDoorBlueprint.TestDoorBlueprint_C", "")->FoundClass,
              Subject->FoundClass);
}

TEST_F(FinderInConstructor, AClassNotFoundOrOfAnotherBaseIsReportedWithTheCompletedPath)
{
    EXPECT_EQ(Construct("/Game/Blueprints/Missing", "")->FoundClass, nullptr);
    // This Blueprint exists, but its class does not derive from AActor, the finder's base. It is
    // reported just like a missing one.
    EXPECT_EQ(Construct("/Game/Blueprints/TestPawnBlueprint", "")->FoundClass, nullptr) << "not an actor";

    // The message names the class without its U prefix, shows the path after completion, and ends
    // in a line break that the comparison needs.
    EXPECT_THAT(Errors(), Contains("CDO Constructor (FinderTestSubject): Failed to find "
                                   "/Game/Blueprints/Missing.Missing_C\n"));
    EXPECT_THAT(Errors(), Contains("CDO Constructor (FinderTestSubject): Failed to find "
                                   "/Game/Blueprints/TestPawnBlueprint.TestPawnBlueprint_C\n"));
}

TEST_F(FinderInConstructor, AnObjectNotFoundIsReportedWithThePathAsGiven)
{
    EXPECT_EQ(Construct("", "/Game/Textures/Missing")->FoundTexture, nullptr);
    // The asset exists but is a Blueprint, so a finder for UTexture2D treats it as not found.
    EXPECT_EQ(Construct("", "/Game/Blueprints/TestDoorBlueprint")->FoundTexture, nullptr) << "not a texture";

    // Unlike the class finder's message, this one keeps the short path. "Missing" is not extended
    // to "Missing.Missing".
    EXPECT_THAT(Errors(),
                Contains("CDO Constructor (FinderTestSubject): Failed to find /Game/Textures/Missing\n"));
    EXPECT_THAT(
        Errors(),
        Contains("CDO Constructor (FinderTestSubject): Failed to find /Game/Blueprints/TestDoorBlueprint\n"));
}

TEST_F(FinderInConstructor, OutsideAConstructorFindersStopWithoutLooking)
{
    // No constructor is running in a test body. Both paths are ones that the first fixture test
    // finds, so the failure comes from the place of the call and not from the content.
    const ConstructorHelpers::FObjectFinder<UTexture2D> Texture("/Game/Textures/FirstPersonCrosshair");
    const ConstructorHelpers::FClassFinder<AActor> Class("/Game/Blueprints/TestDoorBlueprint");

    EXPECT_FALSE(Texture.Succeeded());
    EXPECT_FALSE(Class.Succeeded());
    // Compares the whole list, so no further "Failed to find" error may appear. The texts follow
    // the order of the declarations, and the class finder's message also says FObjectFinders.
    EXPECT_EQ(Errors(), TArray<FString>({"FObjectFinders can't be used outside of constructors to find "
                                         "/Game/Textures/FirstPersonCrosshair",
                                         "FObjectFinders can't be used outside of constructors to find "
                                         "/Game/Blueprints/TestDoorBlueprint"}));
}
} // namespace

namespace
{
// The pawn Blueprint and the material its defaults name, with a parameter that tells one start's content
// from the other's.
void WritePawnContent(const FTemporaryContent& Content, float Opacity)
{
    // The pawn's default Skin names the material written below. Loading the class thus leads to an
    // asset of the same content directory, and Opacity shows which directory that was.
    Content.Write("Blueprints/TestPawnBlueprint.json",
                  R"({"Kind": "Blueprint", "ParentClass": "/Script/ContentTests.ContentTestPawn",
                      "Defaults": {"Skin": "/Game/Materials/MAT_Skin"}})");
    Content.Write("Materials/MAT_Skin.json",
                  FString::Printf(R"({"Kind": "Material", "ScalarParameters": {"Opacity": %g}})", Opacity));
}

// A static finder outlives the engine; the next start's default objects must get that start's class, whose
// defaults refer to that start's assets, not the freed ones of the start before.
TEST(FinderAcrossEngineStarts, EachStartFindsInItsOwnContent)
{
    // Both directories exist for the whole test, so the second start cannot pass merely because
    // the first content has gone.
    const FTemporaryContent First;
    const FTemporaryContent Second;
    WritePawnContent(First, 0.25f);
    WritePawnContent(Second, 0.75f);

    for (const auto& [Content, Opacity] : {std::pair{&First, 0.25f}, std::pair{&Second, 0.75f}})
    {
        UEngine::Init(std::make_unique<FContentRegistry>(Content->GetRoot()));
        // Reads the default object, whose constructor ran the static finder during this start.
        UClass* Found =
            UFinderStartSubject::StaticClass()->GetDefaultObject<UFinderStartSubject>()->FoundClass;
        ASSERT_NE(Found, nullptr);
        FString Error;
        // Loading the class by its complete path from the running registry gives the reference to
        // compare with. A class kept from the first start would be a different pointer.
        EXPECT_EQ(Found, GEngine->GetContent()->LoadClass(
                             "/Game/Blueprints/TestPawnBlueprint.TestPawnBlueprint_C", nullptr, Error))
            << "the class of this start's content";
        // The pawn gets its Skin from the defaults of the found class. An Opacity of 0.25 in the
        // second pass would mean the first start's material was still in use.
        const UContentTestPawn* Pawn = NewObject<UContentTestPawn>(nullptr, Found);
        ASSERT_NE(Pawn->Skin, nullptr);
        float Value = 0.0f;
        EXPECT_TRUE(Pawn->Skin->GetScalarParameterValue(FName("Opacity"), Value));
        EXPECT_FLOAT_EQ(Value, Opacity);
        // Ends this start inside the loop, so that the next pass begins with a new engine and the
        // second directory's registry.
        UEngine::Shutdown();
    }
}
} // namespace
