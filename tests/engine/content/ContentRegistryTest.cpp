/*
 * Exercises FContentRegistry, which turns content paths into objects, classes and the project
 * config. The tests compare pointers to show that a package is loaded once and then shared by
 * every spelling of its path, and rewrite files on disk to show that both results and failures are
 * kept. Others cover type and kind mismatches, a second root behind the first, and assets
 * destroyed after loading. SetUp clears the process-wide event log, which the tests on repeated
 * failures count entries in.
 */
#include "engine/content/ContentRegistry.h"
#include "engine/assets/SoundBase.h"
#include "engine/log/EventLog.h"
#include "tests/support/engine/ContentTestClasses.h"
#include "tests/support/engine/TemporaryContent.h"

#include <gtest/gtest.h>

namespace
{
// The bare package path. Tests append an object or class name to it, after wrapping it in an
// FString so that + joins text.
constexpr const char* PawnBlueprint = "/Game/Blueprints/TestPawnBlueprint";

class ContentRegistry : public ::testing::Test
{
protected:
    void SetUp() override { FEventLog::Get().Clear(); }

    // Counts events, not occurrences: an error that contains the text twice still adds one. Events
    // of other kinds are left out.
    int32 CountErrorsMentioning(const FString& Text) const
    {
        int32 Count = 0;
        for (const FLogEvent& Event : FEventLog::Get().GetEventsOfKind(FName("Error")))
        {
            Count += Event.Text.Contains(Text) ? 1 : 0;
        }
        return Count;
    }

    // Built anew for each test, so its cache starts empty.
    FContentRegistry Registry{BQ_TEST_FIXTURES_DIR "/content"};
    FString Error;
};

TEST_F(ContentRegistry, LoadsEachPackageOnceAndAnswersEveryPathOfIt)
{
    UObject* ByPackage = Registry.LoadObject("/Game/Sounds/DoorOpening", nullptr, Error);
    ASSERT_NE(ByPackage, nullptr) << Error;
    // The same pointer, not just an equal object, shows that naming the object inside the package
    // does not load it again.
    EXPECT_EQ(Registry.LoadObject("/Game/Sounds/DoorOpening.DoorOpening", nullptr, Error), ByPackage);
    EXPECT_EQ(Registry.LoadObject<USoundBase>("/Game/Sounds/DoorOpening", Error), ByPackage);
}

TEST_F(ContentRegistry, BlueprintClassByPackageObjectOrClassPath)
{
    UClass* Class = Registry.LoadClass(PawnBlueprint, nullptr, Error);
    ASSERT_NE(Class, nullptr) << Error;
    EXPECT_EQ(Registry.LoadClass(FString(PawnBlueprint) + ".TestPawnBlueprint", nullptr, Error), Class);
    // The name with _C is the class and the name without it the Blueprint object, but where a
    // class is wanted both lead to the same one.
    EXPECT_EQ(Registry.LoadClass(FString(PawnBlueprint) + ".TestPawnBlueprint_C", nullptr, Error), Class);
    EXPECT_EQ(Registry.ResolveClass(FString(PawnBlueprint) + ".TestPawnBlueprint_C", nullptr, Error), Class);
    EXPECT_EQ(Registry.LoadClass(PawnBlueprint, UContentTestPawn::StaticClass(), Error), Class);

    EXPECT_EQ(Registry.LoadClass(FString(PawnBlueprint) + ".Other_C", nullptr, Error), nullptr);
    EXPECT_TRUE(Error.Equals("'/Game/Blueprints/TestPawnBlueprint' has no class 'Other_C'")) << Error;
    // The Blueprint has already loaded without trouble; only the required base class, passed as
    // second argument, makes this call fail.
    EXPECT_EQ(Registry.LoadClass(PawnBlueprint, UContentTestPart::StaticClass(), Error), nullptr);
    EXPECT_TRUE(Error.Equals("class '/Game/Blueprints/TestPawnBlueprint' is not a ContentTestPart")) << Error;
}

TEST_F(ContentRegistry, NativeClassesByScriptPath)
{
    EXPECT_EQ(Registry.LoadClass("/Script/ContentTests.ContentTestPawn", nullptr, Error),
              UContentTestPawn::StaticClass());
    // A /Script/ path stands for a class in the program, so the message names the path and no
    // content file.
    EXPECT_EQ(Registry.LoadClass("/Script/ContentTests.NoSuchPawn", nullptr, Error), nullptr);
    EXPECT_TRUE(Error.Equals("no class '/Script/ContentTests.NoSuchPawn'")) << Error;
}

TEST_F(ContentRegistry, ClassPathWhereAnObjectIsWantedGivesTheDefaultObject)
{
    UClass* Class = Registry.LoadClass(PawnBlueprint, nullptr, Error);
    ASSERT_NE(Class, nullptr) << Error;
    // A class is not itself a pawn. Where a pawn object is asked for, the path of its class gives
    // the class's default object, for Blueprint and native classes alike.
    EXPECT_EQ(Registry.ResolveObject(PawnBlueprint, UContentTestPawn::StaticClass(), Error),
              Class->GetDefaultObject());
    EXPECT_EQ(Registry.ResolveObject("/Script/ContentTests.ContentTestPawn", nullptr, Error),
              UContentTestPawn::StaticClass()->GetDefaultObject());
}

TEST_F(ContentRegistry, WrongKindOrClassIsRefused)
{
    // The two mismatches are worded differently: a wanted class is compared with the file's Kind,
    // "Sound", and a wanted object type with the class of the loaded object, "SoundWave".
    EXPECT_EQ(Registry.LoadClass("/Game/Sounds/DoorOpening", nullptr, Error), nullptr);
    EXPECT_TRUE(Error.Equals("'/Game/Sounds/DoorOpening' is a Sound, not a class")) << Error;
    EXPECT_EQ(Registry.LoadObject("/Game/Sounds/DoorOpening", UContentTestPawn::StaticClass(), Error),
              nullptr);
    EXPECT_TRUE(Error.Equals("'/Game/Sounds/DoorOpening' is a SoundWave, not a ContentTestPawn")) << Error;
    EXPECT_EQ(Registry.LoadObject("/Game/Sounds/DoorOpening.Other", nullptr, Error), nullptr);
    EXPECT_TRUE(Error.Equals("'/Game/Sounds/DoorOpening' has no object 'Other'")) << Error;
}

TEST_F(ContentRegistry, AFileIsReadOnce)
{
    FTemporaryContent Content;
    Content.Write("Sounds/Beep.json", R"({"Kind": "Sound", "Duration": 2})");
    FContentRegistry Temporary(Content.GetRoot());
    USoundBase* First = Temporary.LoadObject<USoundBase>("/Game/Sounds/Beep", Error);
    ASSERT_NE(First, nullptr) << Error;

    // Changes the file behind the registry's back. The duration must stay 2, not 9, because the
    // second request is answered from memory.
    Content.Write("Sounds/Beep.json", R"({"Kind": "Sound", "Duration": 9})");
    EXPECT_EQ(Temporary.LoadObject<USoundBase>("/Game/Sounds/Beep", Error), First);
    EXPECT_FLOAT_EQ(First->GetDuration(), 2.0f);
}

TEST_F(ContentRegistry, AFailedLoadIsRememberedAndReportedOnce)
{
    FTemporaryContent Content;
    Content.Write("Sounds/Beep.json", R"({"Kind": "Sound", "Duration": "long"})");
    FContentRegistry Temporary(Content.GetRoot());
    EXPECT_EQ(Temporary.LoadObject("/Game/Sounds/Beep", nullptr, Error), nullptr);
    const FString FirstError = Error;
    EXPECT_TRUE(FirstError.Equals("content/Sounds/Beep.json: Duration: expected a number, got a string"))
        << FirstError;

    // The file is valid now, so a second read would succeed. The repeated failure shows that the
    // first result is kept for the life of this registry.
    Content.Write("Sounds/Beep.json", R"({"Kind": "Sound", "Duration": 1})");
    // Emptied so that the comparison below proves the second call filled in the message again.
    Error.Empty();
    EXPECT_EQ(Temporary.LoadObject("/Game/Sounds/Beep", nullptr, Error), nullptr);
    EXPECT_TRUE(Error.Equals(FirstError)) << Error;
    // Two failed calls but one logged event: callers are told each time, the log once.
    EXPECT_EQ(CountErrorsMentioning("content/Sounds/Beep.json"), 1);
}

TEST_F(ContentRegistry, AFallbackRootServesThePackagesTheRootHasNoFileFor)
{
    FTemporaryContent Overlay;
    Overlay.Write("Sounds/DoorOpening.json", R"({"Kind": "Sound", "Duration": 9})");
    Overlay.Write("Sounds/Broken.json", R"({"Kind": "Sound", "Duration": "long"})");
    // The second argument is the label that stands for this root in messages. With a different
    // label for each root, an error shows which of them it came from.
    FContentRegistry Layered(Overlay.GetRoot(), "fixture");
    Layered.SetFallbackRoot(BQ_TEST_FIXTURES_DIR "/content", "content");

    const USoundBase* Own = Layered.LoadObject<USoundBase>("/Game/Sounds/DoorOpening", Error);
    ASSERT_NE(Own, nullptr) << Error;
    // The fallback has this package too, with a duration of 1.25, so 9 can only come from the
    // overlay.
    EXPECT_FLOAT_EQ(Own->GetDuration(), 9.0f) << "the root's own file wins";
    EXPECT_NE(Layered.LoadObject<USoundBase>("/Game/Audio/S_Beep", Error), nullptr) << Error;

    // The overlay does have this file, broken as it is, so the error carries its label, "fixture".
    // The fallback is for absent files, not for ones that fail to load.
    EXPECT_EQ(Layered.LoadObject("/Game/Sounds/Broken", nullptr, Error), nullptr);
    EXPECT_TRUE(Error.StartsWith("fixture/Sounds/Broken.json: ")) << Error;
    EXPECT_EQ(Layered.LoadObject("/Game/Broken/Malformed", nullptr, Error), nullptr);
    EXPECT_TRUE(Error.StartsWith("content/Broken/Malformed.json: ")) << Error;
    // Neither root has this one, and the message names the fallback, the last place to look.
    EXPECT_EQ(Layered.LoadObject("/Game/Sounds/Nowhere", nullptr, Error), nullptr);
    EXPECT_TRUE(Error.StartsWith("content/Sounds/Nowhere.json: ")) << Error;
}

TEST_F(ContentRegistry, AFallbackRootServesTheConfigurationOnlyWhenTheRootHasNone)
{
    // Has no files at all, so the configuration must come from the fallback.
    FTemporaryContent Bare;
    FContentRegistry OverBare(Bare.GetRoot(), "fixture");
    OverBare.SetFallbackRoot(BQ_TEST_FIXTURES_DIR "/content", "content");
    const FProjectConfig* Config = OverBare.GetProjectConfig(Error);
    ASSERT_NE(Config, nullptr) << Error;
    EXPECT_EQ(Config->GameDefaultMap, "/Game/Maps/TestMap");

    FTemporaryContent Configured;
    Configured.Write(
        "Config/DefaultEngine.json",
        R"({"GameMapsSettings": {"GameDefaultMap": "/Game/Maps/Own", "GlobalDefaultGameMode": ""}})");
    FContentRegistry OverConfigured(Configured.GetRoot(), "fixture");
    OverConfigured.SetFallbackRoot(BQ_TEST_FIXTURES_DIR "/content", "content");
    Config = OverConfigured.GetProjectConfig(Error);
    ASSERT_NE(Config, nullptr) << Error;
    EXPECT_EQ(Config->GameDefaultMap, "/Game/Maps/Own");
}

TEST_F(ContentRegistry, AFolderWhereTheFileShouldBeIsNotARegularFile)
{
    FTemporaryContent Content;
    // Writing a file below Beep.json makes Beep.json a folder. The path then exists, which is why
    // the error differs from "no such file".
    Content.Write("Sounds/Beep.json/Inside.json", R"({"Kind": "Sound", "Duration": 2})");
    FContentRegistry Temporary(Content.GetRoot());

    EXPECT_EQ(Temporary.LoadObject("/Game/Sounds/Beep", nullptr, Error), nullptr);
    EXPECT_TRUE(Error.Equals("content/Sounds/Beep.json: not a regular file")) << Error;
}

TEST_F(ContentRegistry, ADestroyedAssetIsLoadedAgain)
{
    USoundBase* First = Registry.LoadObject<USoundBase>("/Game/Sounds/DoorOpening", Error);
    ASSERT_NE(First, nullptr) << Error;
    // The registry may still hold this object, so it must notice that the object is marked for
    // destruction and read the file again instead of handing it out.
    First->MarkPendingKill();
    USoundBase* Second = Registry.LoadObject<USoundBase>("/Game/Sounds/DoorOpening", Error);
    ASSERT_NE(Second, nullptr) << Error;
    EXPECT_NE(Second, First);
    EXPECT_FLOAT_EQ(Second->GetDuration(), 1.25f);
}

TEST_F(ContentRegistry, ProjectConfigIsReadOnDemand)
{
    const FProjectConfig* Config = Registry.GetProjectConfig(Error);
    ASSERT_NE(Config, nullptr) << Error;
    EXPECT_TRUE(Config->GameDefaultMap.Equals("/Game/Maps/TestMap"));
    // The same address as before, so the config is read once and then kept.
    EXPECT_EQ(Registry.GetProjectConfig(Error), Config);

    FTemporaryContent Empty;
    FContentRegistry Temporary(Empty.GetRoot());
    EXPECT_EQ(Temporary.GetProjectConfig(Error), nullptr);
    EXPECT_TRUE(Error.Equals("content/Config/DefaultEngine.json: no such file")) << Error;
    // A missing config is remembered as well: this second failure adds no event, and the count
    // below stays at 1.
    EXPECT_EQ(Temporary.GetProjectConfig(Error), nullptr);
    EXPECT_EQ(CountErrorsMentioning("content/Config/DefaultEngine.json"), 1);
}
} // namespace
