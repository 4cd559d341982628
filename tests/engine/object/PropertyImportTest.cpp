/*
 * Checks how JSON values are written into reflected properties. One test class has a property of
 * each kind, and Import looks a property up by name, parses the text and hands both to the
 * property's type. Tables of cases go through the accepted forms and the refused ones with their
 * exact error texts. Within a test all cases work on the same target, so the checks after a loop
 * see what the whole table has left behind.
 */
#include "engine/object/ObjectGlobals.h"
#include "engine/object/Reflection.h"

#include <gtest/gtest.h>

enum class EImportMood : uint8
{
    Calm,
    Angry,
};
DECLARE_ENUM_REFLECTION(EImportMood)
IMPLEMENT_ENUM(EImportMood, "/Script/EngineTests", UEnum::ECppForm::EnumClass,
               {{"Calm", int64(EImportMood::Calm)}, {"Angry", int64(EImportMood::Angry)}})

class UImportTarget : public UObject
{
    GENERATED_BODY(UImportTarget, UObject)
public:
    // The narrow type brings the limits within easy reach: -128 is the lowest value it holds and
    // 128 is already too large.
    int8 Small = 0;
    bool bFlag = false;
    float Speed = 0;
    FName Tag;
    FVector Where = FVector::ZeroVector;
    FRotator Facing = FRotator::ZeroRotator;
    FLinearColor Tint = FLinearColor::Black;
    FColor Paint = FColor::Black;
    FTransform Place;
    EImportMood Mood = EImportMood::Calm;
    TArray<FVector> Path;
    TMap<FName, float> Weights;
};
IMPLEMENT_CLASS(UImportTarget, "/Script/EngineTests")
void UImportTarget::RegisterReflection(TClassBuilder<UImportTarget>& Builder)
{
    // Import finds the fields by these names, and the error texts begin with them.
    Builder.Property("Small", &UImportTarget::Small)
        .Property("bFlag", &UImportTarget::bFlag)
        .Property("Speed", &UImportTarget::Speed)
        .Property("Tag", &UImportTarget::Tag)
        .Property("Where", &UImportTarget::Where)
        .Property("Facing", &UImportTarget::Facing)
        .Property("Tint", &UImportTarget::Tint)
        .Property("Paint", &UImportTarget::Paint)
        .Property("Place", &UImportTarget::Place)
        .Property("Mood", &UImportTarget::Mood)
        .Property("Path", &UImportTarget::Path)
        .Property("Weights", &UImportTarget::Weights);
}

namespace
{
// Imports the JSON text into the named property of a fresh target; the error when it fails.
bool Import(UImportTarget* Target, const char* PropertyName, const char* Json, FString& OutError)
{
    // PropertyName has to be one of the names registered above, as the result is used without a
    // check.
    const FProperty* Property = UImportTarget::StaticClass()->FindPropertyByName(FName(PropertyName));
    FPropertyImportContext Context;
    // The path starts with the property's name, and the import of a nested value extends it: a bad
    // second element of Path is reported as Path[1], a bad value in Weights as Weights["Low"].
    Context.FieldPath = PropertyName;
    // The ordered kind of JSON object keeps its keys in the order of the text, where the default
    // kind would sort them. MapKeysKeepTheOrderContentGivesThem depends on it. Malformed JSON
    // makes parse throw, so the cases are all well-formed.
    const bool bImported = Property->GetType().ImportValue(Property->ContainerPtrToValuePtr(Target),
                                                           nlohmann::ordered_json::parse(Json), Context);
    OutError = Context.Error;
    return bImported;
}

class ObjectPropertyImport : public testing::Test
{
protected:
    // GoogleTest makes a new fixture for each test, so each test starts with a target that has its
    // default values.
    UImportTarget* Target = NewObject<UImportTarget>();
    void TearDown() override { DestroyAllObjects(); }
};
} // namespace

TEST_F(ObjectPropertyImport, AcceptsTheFormsContentWrites)
{
    // The values are checked after the whole table has run, so for a property with several rows
    // the last successful one counts.
    const struct
    {
        const char* Property;
        const char* Json;
    } Cases[] = {
        {"Small", "-128"},
        {"bFlag", "true"},
        {"Speed", "3"},
        {"Tag", "\"Door_2\""},
        {"Where", "[1, 2, 3]"},
        {"Facing", "{\"Yaw\": 90}"},
        {"Tint", "[1, 0.5, 0]"},
        {"Paint", "{\"R\": 255, \"A\": 128}"},
        {"Place", "{\"Location\": [10, 0, 0], \"Rotation\": [0, 90, 0], \"Scale\": [2, 2, 2]}"},
        {"Mood", "\"RobotAngry\""},
        {"Mood", "\"Angry\""},
        {"Path", "[[0, 0, 0], {\"Z\": 5}]"},
        {"Weights", "{\"Low\": 0.25, \"High\": 4}"},
    };
    for (const auto& Case : Cases)
    {
        FString Error;
        const bool bImported = Import(Target, Case.Property, Case.Json, Error);
        // "RobotAngry" is no enumerator: the one failing row keeps the table honest about enum names.
        EXPECT_EQ(bImported, FString(Case.Json) != FString("\"RobotAngry\"")) << Case.Json << ": " << *Error;
    }
    EXPECT_EQ(Target->Small, -128);
    EXPECT_TRUE(Target->bFlag);
    EXPECT_FLOAT_EQ(Target->Speed, 3.0f);
    EXPECT_TRUE(Target->Tag.ToString().Equals("Door_2"));
    EXPECT_EQ(Target->Where, FVector(1, 2, 3));
    // Only Yaw is named in the object: a rotator doesn't need all its fields.
    EXPECT_FLOAT_EQ(Target->Facing.Yaw, 90.0f);
    // Three numbers are enough for a colour, and the alpha is then 1.
    EXPECT_EQ(Target->Tint, FLinearColor(1, 0.5f, 0, 1));
    EXPECT_EQ(Target->Paint, FColor(255, 0, 0, 128)) << "an object leaves out channels it does not name";
    EXPECT_TRUE(Target->Place.GetLocation().Equals(FVector(10, 0, 0)));
    EXPECT_TRUE(Target->Place.GetScale3D().Equals(FVector(2, 2, 2)));
    // The row with the unknown name came first and failed, and the one after it set the value.
    EXPECT_EQ(Target->Mood, EImportMood::Angry);
    ASSERT_EQ(Target->Path.Num(), 2);
    // The elements of one array may mix the two forms: the first is a list of numbers, the second
    // an object that names only Z and gets 0 for the others.
    EXPECT_EQ(Target->Path[1], FVector(0, 0, 5));
    ASSERT_NE(Target->Weights.Find(FName("high")), nullptr) << "map keys are names, compared without case";
    EXPECT_FLOAT_EQ(*Target->Weights.Find(FName("High")), 4.0f);
}

TEST_F(ObjectPropertyImport, RefusesWrongValuesNamingTheFieldAndLeavesTheValue)
{
    const struct
    {
        const char* Property;
        const char* Json;
        const char* Error;
    } Cases[] = {
        {"Small", "128", "Small: 128 is out of range for int8"},
        {"Small", "1.5", "Small: expected an integer, got a number with a fraction"},
        {"bFlag", "1", "bFlag: expected true or false, got an integer"},
        {"Speed", "\"fast\"", "Speed: expected a number, got a string"},
        {"Where", "[1, 2]", "Where: expected an array of 3 numbers, got 2"},
        {"Facing", "{\"Yawn\": 1}", "Facing: unknown field 'Yawn'"},
        {"Paint", "[256, 0, 0]", "Paint: colour channel 256 is not an integer from 0 to 255"},
        {"Place", "{\"Position\": [0, 0, 0]}", "Place: unknown field 'Position' (Location, Rotation, Scale)"},
        {"Mood", "\"Sleepy\"", "Mood: 'Sleepy' is not an enumerator of EImportMood"},
        {"Path", "[[0, 0, 0], [1, \"x\", 0]]", "Path[1]: expected a number, got a string"},
        {"Weights", "{\"Low\": true}", "Weights[\"Low\"]: expected a number, got a boolean"},
        {"Weights", "{\"Low\": 1, \"low\": 2}", "Weights[\"low\"]: the key is given already"},
        {"Weights", "{\"L\\u0000w\": true}", "Weights[\"L\\u0000w\"]: expected a number, got a boolean"},
        {"Speed", "1e300", "Speed: 1e+300 is out of range for float"},
        {"Where", "[0, -4e38, 0]", "Where: -4e+38 is out of range for float"},
        {"Mood", "\"Sl\\u0000\\u00e9py\"", "Mood: 'Sl\\u0000\\u00e9py' is not an enumerator of EImportMood"},
    };
    for (const auto& Case : Cases)
    {
        FString Error;
        EXPECT_FALSE(Import(Target, Case.Property, Case.Json, Error)) << Case.Json;
        // A failed import has to name the field and the reason, as the return value alone doesn't
        // tell where the content is wrong.
        EXPECT_TRUE(Error.Equals(Case.Error)) << Case.Json << " gave: " << *Error;
    }
    // Still the default after both refused numbers: 128 was not wrapped round and 1.5 was not cut
    // to 1.
    EXPECT_EQ(Target->Small, 0);
    // The first element of the refused array was valid, so the elements can't simply be appended
    // as they are read.
    EXPECT_TRUE(Target->Path.IsEmpty()) << "a failed array import changes nothing";
}

TEST_F(ObjectPropertyImport, MapKeysKeepTheOrderContentGivesThem)
{
    FString Error;
    // The keys are in neither rising nor falling order, so a map that sorted them either way would
    // fail.
    ASSERT_TRUE(Import(Target, "Weights", R"({"Zulu": 1, "Alpha": 2, "Mike": 3})", Error)) << *Error;

    FString Keys;
    for (const auto& Pair : Target->Weights)
    {
        // A space follows the last key too, hence the one at the end of the expected text.
        Keys += Pair.Key.ToString() + " ";
    }
    EXPECT_TRUE(Keys.Equals("Zulu Alpha Mike ")) << *Keys;
}
