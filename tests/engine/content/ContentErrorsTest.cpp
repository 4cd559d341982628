/*
 * Loads a series of broken content files and checks that each is refused with an exact message.
 * One parameterised test runs over a table of path and expected error, loading every path twice:
 * both attempts must return null with the same text, but the log may report it just once. The
 * messages follow a pattern of file, field and reason, so a content author can find the spot.
 * Changing the wording of an error in the loader means changing its row here.
 */
#include "engine/content/ContentJson.h"
#include "engine/content/ContentRegistry.h"
#include "engine/log/EventLog.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Holds bare pointers and owns no text, so whatever a row points to must live until the tests have
// run. Literals do; built strings need a global.
struct FErrorCase
{
    // The content path to load, not the file name that the message gives.
    const char* Path;
    // The whole expected text, with a line break between errors when a file has several.
    const char* Error;
};

// GoogleTest finds this by argument lookup and prints the path for a case in place of the struct's
// raw bytes.
void PrintTo(const FErrorCase& Case, std::ostream* Stream)
{
    *Stream << Case.Path;
}

class ContentErrors : public ::testing::TestWithParam<FErrorCase>
{
protected:
    // The log is shared by the whole process, so reports from earlier cases are removed before
    // this one counts its own.
    void SetUp() override { FEventLog::Get().Clear(); }

    // A new registry for each case, so the first load really reads the file and no failure is
    // remembered from another case.
    FContentRegistry Registry{BQ_TEST_FIXTURES_DIR "/content"};
};

TEST_P(ContentErrors, FailTheLoadNamingTheFileAndTheFieldOnce)
{
    FString Error;
    EXPECT_EQ(Registry.LoadObject(GetParam().Path, nullptr, Error), nullptr);
    // Compared as a whole, so an extra or missing error fails as surely as a wrong word.
    EXPECT_TRUE(Error.Equals(GetParam().Error)) << Error;

    FString Again;
    // The second attempt must fail with the full text again, although nothing new is logged. A
    // caller that comes late still learns the reason.
    EXPECT_EQ(Registry.LoadObject(GetParam().Path, nullptr, Again), nullptr);
    EXPECT_TRUE(Again.Equals(Error)) << Again;
    const TArray<FLogEvent> Logged = FEventLog::Get().GetEventsOfKind(FName("Error"));
    // Counts the entries with exactly this text, so a separate report about another file does not
    // disturb the result.
    const int32 Reported =
        Logged.FilterByPredicate([&Error](const FLogEvent& Event) { return Event.Text.Equals(Error); }).Num();
    EXPECT_EQ(Reported, 1);
}

// "SizeX[0][0]...": the field where a document nested deeper than the limit stops being read.
const std::string DeepField = []
{
    std::string Field = "SizeX";
    // The file's outer object is level 1 and the SizeX array level 2, so the field with n indexes
    // sits at level n + 2. Starting at 1 gives one index fewer than the limit: with 64 that is 63
    // indexes, level 65, the first one too deep.
    for (int32 Level = 1; Level < MaxContentNestingDepth; ++Level)
    {
        Field += "[0]";
    }
    return Field;
}();
// A global because the table keeps its c_str(). It stands after DeepField, as globals in one file
// are initialised from top to bottom. The 64 is written out, so it must be changed together with
// MaxContentNestingDepth.
const std::string DeepNestingError =
    "content/Broken/DeepNesting.json: " + DeepField + ": nested more than 64 levels deep";

// When a file fails because of another, the messages are chained from the outside in: CircleA
// names its ParentClass field, then CircleB's, then the path that closes the circle. Several
// errors in one file are listed in file order, which is why Mana and HP appear in both orders in
// two of the rows. Property names ignore case, so hp repeats HP. Characters that would not print
// clearly, such as a NUL, are shown as escapes.
INSTANTIATE_TEST_SUITE_P(
    Files, ContentErrors,
    ::testing::Values(
        FErrorCase{"/Game/Broken/Missing", "content/Broken/Missing.json: no such file"},
        FErrorCase{
            "/Game/Broken/Malformed",
            "content/Broken/Malformed.json: parse error at line 5, column 5: syntax error while parsing "
            "object key - unexpected '}'; expected string literal"},
        FErrorCase{"/Game/Broken/NotAnObject",
                   "content/Broken/NotAnObject.json: expected an object, got an array"},
        FErrorCase{"/Game/Broken/NoKind", "content/Broken/NoKind.json: Kind: missing"},
        FErrorCase{"/Game/Broken/UnknownKind",
                   "content/Broken/UnknownKind.json: Kind: unknown asset kind 'Hologram'"},
        FErrorCase{"/Game/Broken/TextureWrongType",
                   "content/Broken/TextureWrongType.json: SizeX: expected an integer, got a string"},
        FErrorCase{"/Game/Broken/SoundUnknownField",
                   "content/Broken/SoundUnknownField.json: Length: SoundWave has no property 'Length'"},
        FErrorCase{
            "/Game/Broken/UnknownParent",
            "content/Broken/UnknownParent.json: ParentClass: no class '/Script/ContentTests.NoSuchPawn'"},
        FErrorCase{
            "/Game/Broken/UnknownProperty",
            "content/Broken/UnknownProperty.json: Defaults.Mana: ContentTestPawn has no property 'Mana'"},
        FErrorCase{"/Game/Broken/DefaultWrongType",
                   "content/Broken/DefaultWrongType.json: Defaults.HP: expected an integer, got a string"},
        FErrorCase{"/Game/Broken/NotEditable", "content/Broken/NotEditable.json: Defaults.Body: property "
                                               "Body of ContentTestPawn is not editable"},
        FErrorCase{"/Game/Broken/InstanceOnlyDefault",
                   "content/Broken/InstanceOnlyDefault.json: Defaults.PatrolSpeed: property PatrolSpeed of "
                   "ContentTestPawn is editable on instances only"},
        FErrorCase{
            "/Game/Broken/UnknownComponent",
            "content/Broken/UnknownComponent.json: Components.Head: ContentTestPawn has no component 'Head'"},
        FErrorCase{
            "/Game/Broken/UnknownComponentProperty",
            "content/Broken/UnknownComponentProperty.json: Components.Body.Colour: ContentTestPart has no "
            "property 'Colour'"},
        FErrorCase{"/Game/Broken/NotAnEvent",
                   "content/Broken/NotAnEvent.json: Events.GetHP: ContentTestPawn has no event 'GetHP'"},
        FErrorCase{"/Game/Broken/UnregisteredFunction",
                   "content/Broken/UnregisteredFunction.json: Events.DeathHandle: no content function "
                   "'NoSuchFunction' is registered"},
        FErrorCase{
            "/Game/Broken/CustomEventNotASignature",
            "content/Broken/CustomEventNotASignature.json: CustomEvents.OnPartLeft.Signature: no delegate "
            "signature '/Script/ContentTests.ContentTestPawn'"},
        FErrorCase{"/Game/Broken/CustomEventNameTaken",
                   "content/Broken/CustomEventNameTaken.json: CustomEvents.DeathHandle: a function "
                   "'DeathHandle' exists already"},
        FErrorCase{
            "/Game/Broken/CustomEventWithoutFunction",
            "content/Broken/CustomEventWithoutFunction.json: CustomEvents.OnPartLeft.Function: missing"},
        FErrorCase{
            "/Game/Broken/MissingAsset",
            "content/Broken/MissingAsset.json: Defaults.Skin: content/Materials/Missing.json: no such file"},
        FErrorCase{
            "/Game/Broken/WrongAssetClass",
            "content/Broken/WrongAssetClass.json: Defaults.Skin: '/Game/Textures/FirstPersonCrosshair' is a "
            "Texture2D, not a MaterialInterface"},
        FErrorCase{
            "/Game/Broken/EscapingPath",
            "content/Broken/EscapingPath.json: Defaults.Skin: '/Game/../Secret' is not a content path: '..' "
            "segments are not allowed"},
        FErrorCase{"/Game/Broken/CircleA",
                   "content/Broken/CircleA.json: ParentClass: content/Broken/CircleB.json: ParentClass: "
                   "'/Game/Broken/CircleA' refers back to itself while it loads"},
        FErrorCase{
            "/Game/Broken/SeveralErrors",
            "content/Broken/SeveralErrors.json: Colour: unknown field\n"
            "content/Broken/SeveralErrors.json: Defaults.HP: expected an integer, got a string\n"
            "content/Broken/SeveralErrors.json: Defaults.Mana: ContentTestPawn has no property 'Mana'"},
        FErrorCase{
            "/Game/Broken/ErrorsInFileOrder",
            "content/Broken/ErrorsInFileOrder.json: Defaults.Mana: ContentTestPawn has no property 'Mana'\n"
            "content/Broken/ErrorsInFileOrder.json: Defaults.HP: expected an integer, got a string"},
        FErrorCase{"/Game/Broken/NumberOverflow",
                   "content/Broken/NumberOverflow.json: Defaults.HP: 1e400 is out of range for a double"},
        FErrorCase{"/Game/Broken/RepeatedKey", "content/Broken/RepeatedKey.json: SizeX: repeated key"},
        FErrorCase{"/Game/Broken/DeepNesting", DeepNestingError.c_str()},
        FErrorCase{"/Game/Broken/PropertyTwice",
                   "content/Broken/PropertyTwice.json: Defaults.hp: property HP of "
                   "ContentTestPawn is given already"},
        FErrorCase{"/Game/Broken/NulAndAccentInPath",
                   "content/Broken/NulAndAccentInPath.json: Defaults.Skin: "
                   "'/Game/Mat\\u0000erials/D\\u00e9j\\u00e0' is "
                   "not a content path: '\\u0000' is not allowed in a name"}));
} // namespace
