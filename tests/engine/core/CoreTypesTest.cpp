/*
 * Checks the basics that the containers rest on: integer widths, hashes, key types and the message
 * of a failed BQ_CHECK. The key test fills maps and reads them back, so hashing and equality both
 * have to work for each key type used there.
 */
#include "engine/core/CoreTypes.h"
#include "engine/core/Map.h"

#include <gtest/gtest.h>

namespace
{
enum class ECoreTestColour : uint8
{
    Red,
    Green
};

enum ECoreTestPlain
{
    CTP_A,
    CTP_B
};
} // namespace

TEST(CoreTypes, FixedWidths)
{
    EXPECT_EQ(sizeof(int8), 1u);
    EXPECT_EQ(sizeof(uint16), 2u);
    EXPECT_EQ(sizeof(int32), 4u);
    EXPECT_EQ(sizeof(uint64), 8u);
    EXPECT_STREQ(TEXT("text"), "text");
}

TEST(CoreTypes, HashingSeparatesWideIntegersAndMatchesZeros)
{
    // A plain XOR of the two halves would give 1 for both values, so the hash has to tell the
    // halves apart.
    EXPECT_NE(GetTypeHash(int64(1)), GetTypeHash(int64(1) << 32)) << "the high half must count";
    // The two zeros compare equal though their bits differ. Equal keys must hash alike, or a
    // lookup could miss the entry.
    EXPECT_EQ(GetTypeHash(0.0f), GetTypeHash(-0.0f));
    EXPECT_EQ(GetTypeHash(0.0), GetTypeHash(-0.0));
    EXPECT_NE(GetTypeHash(1.0f), GetTypeHash(2.0f));
}

TEST(CoreTypes, IntegersEnumsAndPointersWorkAsMapKeys)
{
    TMap<int64, int32> byWide;
    byWide.Add(int64(1) << 40, 1);
    byWide.Add(1, 2);
    EXPECT_EQ(byWide.FindRef(int64(1) << 40), 1);

    TMap<ECoreTestColour, int32> byScoped;
    byScoped.Add(ECoreTestColour::Green, 3);
    EXPECT_EQ(byScoped.FindRef(ECoreTestColour::Green), 3);
    EXPECT_FALSE(byScoped.Contains(ECoreTestColour::Red));

    TMap<ECoreTestPlain, int32> byPlain;
    byPlain.Add(CTP_B, 4);
    EXPECT_EQ(byPlain.FindRef(CTP_B), 4);

    int32 first = 0;
    int32 second = 0;
    TMap<const int32*, int32> byPointer;
    byPointer.Add(&first, 5);
    byPointer.Add(&second, 6);
    // Null is a key like any other pointer and gets its own entry.
    byPointer.Add(nullptr, 7);
    EXPECT_EQ(byPointer.FindRef(&first), 5);
    EXPECT_EQ(byPointer.FindRef(&second), 6);
    EXPECT_EQ(byPointer.FindRef(nullptr), 7);

    TMap<uint8, int32> bySmall;
    bySmall.Add(uint8(200), 8);
    EXPECT_EQ(bySmall.FindRef(uint8(200)), 8);
}

TEST(CoreTypesDeathTest, CheckPrintsWhereAndWhy)
{
    // The line number is matched as digits, so moving this test within the file does not break it.
    EXPECT_DEATH(BQ_CHECK(1 + 1 == 3, "arithmetic broke"), "CoreTypesTest.cpp:[0-9]+: .*arithmetic broke");
}
