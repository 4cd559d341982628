/*
 * Checks FName, which consists of a text compared without case and a number. The first spelling
 * met of a text lasts for the whole process, so tests that depend on spelling or creation order
 * use texts of their own, such as CoreLexZebra. The number is stored one higher than the written
 * suffix, and 0 means no suffix, which keeps Gate and Gate_0 apart.
 */
#include "engine/core/Name.h"
#include "engine/core/Map.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
// Made before main() runs, from a static initialiser, as engine classes do when they register.
const FName GStaticName("CoreNameTestStatic_7");
} // namespace

TEST(CoreName, ComparesWithoutRegardToCase)
{
    EXPECT_EQ(FName("Door"), FName("DOOR"));
    EXPECT_EQ(FName("Door_2"), FName("dOOr_2"));
    EXPECT_NE(FName("Door"), FName("Doors"));
    EXPECT_EQ(FName("Door"), "door");
    EXPECT_EQ(FName(FString("Door")), FName(std::string("door")));
}

TEST(CoreName, KeepsFirstSpellingMet)
{
    const FName first("CoreNameSpellingTest");
    // Only the text is shared with the first name. Printing joins the spelling kept from that name
    // with this one's own suffix.
    const FName later("CORENAMESPELLINGTEST_4");
    EXPECT_TRUE(later.GetPlainNameString().Equals("CoreNameSpellingTest"));
    EXPECT_TRUE(later.ToString().Equals("CoreNameSpellingTest_4"));
    EXPECT_EQ(first.GetComparisonIndex(), later.GetComparisonIndex());
}

TEST(CoreName, SplitsNumberSuffixWithInternalNumbering)
{
    struct FCase
    {
        const char* Text;
        const char* Plain;
        int32 InternalNumber;
    };
    // A suffix splits off only if it is all digits without a leading zero, has text before its
    // underscore, and still fits in int32 after adding 1. Only the last one splits: Gate_3_4
    // becomes Gate_3 with 4 + 1 = 5.
    const FCase cases[] = {
        {"Gate", "Gate", NAME_NO_NUMBER_INTERNAL},
        {"Gate_0", "Gate", 1},
        {"Gate_2", "Gate", 3},
        {"Gate_2147483646", "Gate", 2147483647},
        {"Gate_2147483647", "Gate_2147483647", 0}, // internal number would overflow
        {"Gate_99999999999", "Gate_99999999999", 0},
        {"Gate_02", "Gate_02", 0},
        {"Gate_00", "Gate_00", 0},
        {"Gate_", "Gate_", 0},
        {"Gate_1a", "Gate_1a", 0},
        {"Gate_-1", "Gate_-1", 0},
        {"Gate2", "Gate2", 0},
        {"Big_Gate_12", "Big_Gate", 13},
        {"Gate_3_4", "Gate_3", 5},
        {"_5", "_5", 0},
    };
    for (const FCase& c : cases)
    {
        const FName name(c.Text);
        EXPECT_TRUE(name.GetPlainNameString().Equals(c.Plain))
            << c.Text << " -> " << name.GetPlainNameString();
        EXPECT_EQ(name.GetNumber(), c.InternalNumber) << c.Text;
        // Whether or not the suffix was split off, printing must give back the text that was
        // passed in.
        EXPECT_TRUE(name.ToString().Equals(c.Text)) << c.Text << " printed as " << name;
    }
}

TEST(CoreName, NumberIsPartOfIdentity)
{
    EXPECT_NE(FName("Gate"), FName("Gate_0"));
    EXPECT_NE(FName("Gate_1"), FName("Gate_2"));
    // A number passed separately is the stored one, so 3 prints as _2.
    EXPECT_EQ(FName(FName("Gate"), 3), FName("Gate_2"));
    EXPECT_EQ(FName("Gate", 3), FName("Gate_2"));
    EXPECT_TRUE(FName("Gate_5", 0).GetPlainNameString().Equals("Gate_5"))
        << "explicit number: text kept whole";

    FName name("Gate");
    // The macro turns the written suffix into the stored number, here 9 into 10, and printing
    // takes the 1 off again.
    name.SetNumber(NAME_EXTERNAL_TO_INTERNAL(9));
    EXPECT_TRUE(name.ToString().Equals("Gate_9"));
}

TEST(CoreName, NoneFromDefaultEmptyAndNoneText)
{
    // A null pointer and an empty string are accepted and mean the same as no name.
    const FName names[] = {FName(),         FName(NAME_None), FName(""),
                           FName("None"),   FName("nOnE"),    FName(static_cast<const char*>(nullptr)),
                           FName(FString())};
    for (const FName& name : names)
    {
        EXPECT_TRUE(name.IsNone()) << name;
        EXPECT_EQ(name, NAME_None);
        EXPECT_TRUE(name.ToString().Equals("None"));
    }
    // The number is part of the name, so None with a suffix is an ordinary name.
    EXPECT_FALSE(FName("None_1").IsNone());
    EXPECT_TRUE(FName("None_1").ToString().Equals("None_1"));
    EXPECT_FALSE(FName("Door").IsNone());
    EXPECT_TRUE(FName("Door").IsValid());
}

TEST(CoreName, LexicalLessIsAlphabeticalIgnoringCaseThenByNumber)
{
    // Created in reverse order so the fast index order disagrees with the alphabet.
    const FName zebra("CoreLexZebra");
    const FName apple("coreLexApple");
    EXPECT_TRUE(apple.LexicalLess(zebra));
    EXPECT_FALSE(zebra.LexicalLess(apple));
    EXPECT_TRUE(zebra < apple) << "operator< follows creation order";
    // The texts are equal apart from case, so the numbers decide.
    EXPECT_TRUE(FName("CoreLexApple_1").LexicalLess(FName("CORELEXAPPLE_2")));
    EXPECT_FALSE(apple.LexicalLess(FName("CORELEXAPPLE")));
}

TEST(CoreName, OperatorLessIsAStrictWeakOrder)
{
    const FName a("CoreOrderA");
    const FName a1("CoreOrderA_1");
    const FName b("CoreOrderB");
    // Both names share one text, so the stored numbers decide: 0 against 2.
    EXPECT_TRUE(a < a1);
    EXPECT_TRUE(a < b);
    // A name is not less than itself in another spelling, or ordered containers would hold it
    // twice.
    EXPECT_FALSE(a < FName("COREORDERA"));
}

TEST(CoreName, WorksFromStaticInitialisersAndAsMapKey)
{
    EXPECT_EQ(GStaticName, FName("corenameteststatic_7"));

    TMap<FName, int32> map;
    map.Add("Health", 1);
    map.Add("HEALTH", 2);
    // The first two additions share one key, while the suffix makes this a second one, hence the
    // count of 2 below.
    map.Add("Health_1", 3);
    EXPECT_EQ(map.Num(), 2);
    EXPECT_EQ(map.FindRef("health"), 2);
    // Names that compare equal must hash alike, here and in std::hash, or hashed containers would
    // miss them.
    EXPECT_EQ(GetTypeHash(FName("Ammo")), GetTypeHash(FName("AMMO")));
    EXPECT_EQ(std::hash<FName>()(FName("Ammo")), std::hash<FName>()(FName("ammo")));
}

TEST(CoreName, StreamsAsText)
{
    std::ostringstream stream;
    stream << FName("Vent_3") << ' ' << FName();
    EXPECT_EQ(stream.str(), "Vent_3 None");
}

TEST(CoreName, IsCheapToCopy)
{
    // The size leaves room for just two 32-bit values, so adding a field to FName makes this fail.
    EXPECT_EQ(sizeof(FName), 2 * sizeof(int32));
    EXPECT_TRUE(std::is_trivially_copyable_v<FName>);
}
