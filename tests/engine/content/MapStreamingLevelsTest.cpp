/*
 * Checks how the StreamingLevels list of a map file is read into FMapDescription. A helper wraps a
 * piece of JSON in an otherwise minimal map, writes it to temporary content and loads its
 * description. One test follows two good entries field by field; the parameterized one feeds in
 * faulty lists and expects a null description with one error line for each fault.
 */
#include "engine/content/ContentRegistry.h"
#include "engine/content/MapDescription.h"
#include "engine/log/EventLog.h"
#include "engine/object/ReflectionRegistry.h"
#include "tests/support/engine/TemporaryContent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
// StreamingLevels goes into the file as raw JSON, so a case can pass something that is not an
// array. The path is fixed and a registry remembers what it has loaded, so each call needs a new
// Registry. That registry must also outlive the use of the returned description.
const FMapDescription* LoadStreamingMap(FTemporaryContent& Content, FContentRegistry& Registry,
                                        const FString& StreamingLevels, FString& OutError)
{
    Content.Write("Maps/P.json", R"({"Kind": "Map", "StreamingLevels": )" + StreamingLevels + "}");
    return LoadMapDescription(Registry, "/Game/Maps/P", OutError);
}

TEST(ContentMapStreamingLevels, AreReadWithTheirPathTransformAndFlags)
{
    ProcessRegisteredReflection();
    FTemporaryContent Content;
    FContentRegistry Registry(Content.GetRoot());
    FString Error;
    // Neither Hall nor Cellar is written to disk, so reading the description does not require the
    // listed levels to exist.
    const FMapDescription* Map = LoadStreamingMap(Content, Registry,
                                                  R"([{"Map": "/Game/Levels/Hall"},
            {"Map": "/Game/Levels/Cellar.Cellar", "Location": [1, 2, 3], "Rotation": [0, 90, 0],
             "Scale": [2, 2, 2], "Loaded": true, "Visible": true}])",
                                                  Error);
    ASSERT_NE(Map, nullptr) << Error;
    ASSERT_EQ(Map->StreamingLevels.Num(), 2);
    const FMapStreamingLevelDescription& Hall = Map->StreamingLevels[0];
    EXPECT_TRUE(Hall.MapPath.Equals("/Game/Levels/Hall"));
    // Taken from the last segment of the path, as the entry has no field for a name.
    EXPECT_EQ(Hall.LevelName, FName("Hall"));
    // Hall gives nothing but its path, so this and the two flags below are the defaults: no
    // offset, not loaded, not visible.
    EXPECT_TRUE(Hall.Transform.Equals(FTransform::Identity));
    EXPECT_FALSE(Hall.bLoaded);
    EXPECT_FALSE(Hall.bVisible);
    const FMapStreamingLevelDescription& Cellar = Map->StreamingLevels[1];
    EXPECT_TRUE(Cellar.MapPath.Equals("/Game/Levels/Cellar")) << "the package, not the object in it";
    // The three rotation numbers are pitch, yaw and roll, so [0, 90, 0] is a yaw of 90. FVector(2)
    // puts 2 in all three components, matching the scale of [2, 2, 2].
    EXPECT_TRUE(Cellar.Transform.Equals(FTransform(FRotator(0, 90, 0), FVector(1, 2, 3), FVector(2)), 1e-4f));
    EXPECT_TRUE(Cellar.bLoaded);
    EXPECT_TRUE(Cellar.bVisible);
}

struct FStreamingErrorCase
{
    const char* StreamingLevels;
    // Every line expected for the list, in no particular order.
    std::vector<std::string> Errors;
};

void PrintTo(const FStreamingErrorCase& Case, std::ostream* Out)
{
    *Out << Case.StreamingLevels;
}

class ContentMapStreamingLevelErrors : public ::testing::TestWithParam<FStreamingErrorCase>
{
protected:
    void SetUp() override
    {
        ProcessRegisteredReflection();
        FEventLog::Get().Clear();
    }
};

TEST_P(ContentMapStreamingLevelErrors, FailTheMapNamingTheFileAndTheField)
{
    FTemporaryContent Content;
    FContentRegistry Registry(Content.GetRoot());
    FString Error;
    // One faulty entry is enough to fail the whole map.
    EXPECT_EQ(LoadStreamingMap(Content, Registry, GetParam().StreamingLevels, Error), nullptr);
    TArray<FString> Lines;
    Error.ParseIntoArray(Lines, "\n");
    // Copied to standard strings, the type of the expected lines, so that the matcher can compare
    // and print them.
    std::vector<std::string> Found;
    for (const FString& Line : Lines)
    {
        Found.push_back(Line.ToStd());
    }
    EXPECT_THAT(Found, ::testing::UnorderedElementsAreArray(GetParam().Errors));
}

// Starts each expected line. As a std::string it can be joined with the literals in the table by
// +.
const std::string File = "content/Maps/P.json: ";

// "/Game/A/Hall" and "/Game/B/hall" clash although folder and case differ, because levels are told
// apart by name alone, ignoring case. The last row has three faults in one entry and expects all
// three, so reading goes on after an error.
INSTANTIATE_TEST_SUITE_P(
    Lists, ContentMapStreamingLevelErrors,
    ::testing::Values(
        FStreamingErrorCase{R"({"Map": "/Game/Hall"})",
                            {File + "StreamingLevels: expected an array, got an object"}},
        FStreamingErrorCase{R"(["/Game/Hall"])",
                            {File + "StreamingLevels[0]: expected an object, got a string"}},
        FStreamingErrorCase{R"([{"Loaded": true}])", {File + "StreamingLevels[0].Map: missing"}},
        FStreamingErrorCase{R"([{"Map": 3}])",
                            {File + "StreamingLevels[0].Map: expected a string, got an integer"}},
        FStreamingErrorCase{R"([{"Map": "Maps/Hall"}])",
                            {File + "StreamingLevels[0].Map: 'Maps/Hall' is not a content path: it does not "
                                    "begin with /Game/"}},
        FStreamingErrorCase{R"([{"Map": "/Game/A/Hall"}, {"Map": "/Game/B/hall"}])",
                            {File + "StreamingLevels[1].Map: a streaming level named 'hall' is "
                                    "StreamingLevels[0] already"}},
        FStreamingErrorCase{R"([{"Map": "/Game/Hall", "Visible": "yes", "Colour": 1, "Location": [1, 2]}])",
                            {File + "StreamingLevels[0].Colour: unknown field",
                             File + "StreamingLevels[0].Visible: expected true or false, got a string",
                             File + "StreamingLevels[0].Location: expected an array of 3 numbers, got 2"}}));
} // namespace
