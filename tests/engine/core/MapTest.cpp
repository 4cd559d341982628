/*
 * Pins down TMap as a map that iterates in insertion order and, with string keys, ignores case.
 * KeysInOrder copies out the keys to show the order, while Find, FindRef and Contains show that
 * lookups work. The two are often checked together after a removal or a sort, because entries may
 * move then and must still be found under their keys.
 */
#include "engine/core/Map.h"
#include "engine/core/Name.h"
#include "engine/core/String.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace
{
// Walks the map with plain iteration instead of GetKeys, so the order checks do not lean on the
// key array functions, which have their own test.
template <typename K, typename V> TArray<K> KeysInOrder(const TMap<K, V>& map)
{
    TArray<K> keys;
    for (const auto& pair : map)
    {
        keys.Add(pair.Key);
    }
    return keys;
}
} // namespace

TEST(CoreMap, IteratesInFirstInsertionOrder)
{
    TMap<int32, FString> map;
    for (const int32 key : {5, 1, 9, 3, 7})
    {
        map.Add(key, FString::FromInt(key));
    }
    EXPECT_THAT(KeysInOrder(map), ElementsAre(5, 1, 9, 3, 7));
    map.Add(9, "nine");
    EXPECT_THAT(KeysInOrder(map), ElementsAre(5, 1, 9, 3, 7)) << "replacing keeps the position";
    EXPECT_TRUE(map.FindChecked(9).Equals("nine"));
}

TEST(CoreMap, RemovalKeepsOrderAndReAddingAppends)
{
    TMap<int32, int32> map;
    for (const int32 key : {1, 2, 3, 4, 5})
    {
        map.Add(key, key * 10);
    }
    EXPECT_EQ(map.Remove(2), 1);
    // The result is the number of entries removed, so a second attempt gives 0.
    EXPECT_EQ(map.Remove(2), 0);
    EXPECT_EQ(map.Remove(4), 1);
    EXPECT_THAT(KeysInOrder(map), ElementsAre(1, 3, 5));
    // A key added again goes to the end and does not take back its old place between 1 and 3.
    map.Add(2, 20);
    EXPECT_THAT(KeysInOrder(map), ElementsAre(1, 3, 5, 2));
    for (const int32 key : {1, 3, 5, 2})
    {
        EXPECT_EQ(map.FindRef(key), key * 10) << "lookups still land after positions moved";
    }
    EXPECT_FALSE(map.Contains(4));
}

TEST(CoreMap, StringAndNameKeysIgnoreCase)
{
    TMap<FString, int32> byString;
    byString.Add("Door", 1);
    // This equals the stored key, so it replaces the value and the count stays at 1.
    byString.Add("DOOR", 2);
    EXPECT_EQ(byString.Num(), 1);
    EXPECT_EQ(byString.FindRef("door"), 2);
    EXPECT_TRUE(byString.begin()->Key.Equals("Door")) << "the first spelling stays as the key";
    EXPECT_EQ(byString.Remove("dOoR"), 1);
    EXPECT_TRUE(byString.IsEmpty());

    TMap<FName, int32> byName;
    byName.Add(FName("Window"), 1);
    EXPECT_TRUE(byName.Contains(FName("WINDOW")));
    // Window_0 carries a number and Window has none, so they are different keys.
    EXPECT_FALSE(byName.Contains(FName("Window_0")));
}

TEST(CoreMap, LookupFunctions)
{
    TMap<FString, int32> map;
    map.Add("a", 1);
    map.Emplace("b", 2);
    EXPECT_EQ(*map.Find("A"), 1);
    EXPECT_EQ(map.Find("z"), nullptr);
    EXPECT_EQ(map.FindRef("z"), 0);
    EXPECT_FALSE(map.Contains("z")) << "FindRef must not add";
    EXPECT_EQ(map["b"], 2);
    // The reference is to a value that starts at 0 when the key is new, so the two additions give
    // 10.
    map.FindOrAdd("c") += 5;
    map.FindOrAdd("c") += 5;
    EXPECT_EQ(map.FindRef("c"), 10);
    EXPECT_EQ(map.FindOrAdd("d", 4), 4);
    // The default counts only for a missing key, so the 4 stored by the call before stays.
    EXPECT_EQ(map.FindOrAdd("d", 9), 4);
    // This searches by value and returns a pointer to the key, or null when no entry holds the
    // value.
    ASSERT_NE(map.FindKey(2), nullptr);
    EXPECT_TRUE(map.FindKey(2)->Equals("b"));
    EXPECT_EQ(map.FindKey(99), nullptr);
    const TMap<FString, int32>& constMap = map;
    EXPECT_EQ(*constMap.Find("a"), 1);
    EXPECT_EQ(constMap.FindChecked("a"), 1);
}

TEST(CoreMap, KeyAndValueArraysFollowIterationOrder)
{
    TMap<FString, int32> map;
    map.Add("x", 3);
    map.Add("y", 1);
    map.Add("z", 2);
    map.Remove("x");
    map.Add("x", 4);
    // The old content has to disappear: GetKeys replaces what is in the array instead of appending
    // to it.
    TArray<FString> keys{"stale"};
    EXPECT_EQ(map.GetKeys(keys), 3);
    EXPECT_THAT(keys, ElementsAre("y", "z", "x"));
    TArray<int32> values;
    map.GenerateValueArray(values);
    EXPECT_THAT(values, ElementsAre(1, 2, 4));
    EXPECT_THAT(map.GenerateKeyArray(), ElementsAre("y", "z", "x"));
}

TEST(CoreMap, IterationGivesMutablePairs)
{
    TMap<int32, int32> map;
    map.Add(1, 1);
    map.Add(2, 2);
    for (TPair<int32, int32>& pair : map)
    {
        pair.Value *= 10;
    }
    EXPECT_EQ(map.FindRef(2), 20);
}

TEST(CoreMap, SortingReordersIterationAndKeepsLookups)
{
    TMap<FString, int32> map;
    map.Add("b", 1);
    map.Add("c", 3);
    map.Add("a", 2);
    map.KeySort([](const FString& a, const FString& b) { return a < b; });
    EXPECT_THAT(KeysInOrder(map), ElementsAre("a", "b", "c"));
    // The comparison is descending, so the values 3, 2, 1 put the keys in the order c, a, b.
    map.ValueSort([](int32 a, int32 b) { return a > b; });
    EXPECT_THAT(KeysInOrder(map), ElementsAre("c", "a", "b"));
    EXPECT_EQ(map.FindRef("a"), 2);
    // Taking out the first entry after a sort is a hard case for lookups, since those behind it
    // may change position.
    map.Remove("c");
    EXPECT_EQ(map.FindRef("b"), 1);
}

TEST(CoreMap, EqualityIgnoresOrder)
{
    TMap<int32, int32> a;
    a.Add(1, 10);
    a.Add(2, 20);
    TMap<int32, int32> b;
    b.Add(2, 20);
    b.Add(1, 10);
    EXPECT_TRUE(a == b);
    // Both maps still have the same keys, so only the value 11 against 10 can make them differ.
    b.Add(1, 11);
    EXPECT_FALSE(a == b);
    // Puts the value back, so that the extra key 3 alone makes the maps unequal.
    b.Add(1, 10);
    b.Add(3, 30);
    EXPECT_FALSE(a == b);
}

TEST(CoreMap, EmptyResetAndAppend)
{
    TMap<int32, int32> map;
    map.Add(1, 1);
    TMap<int32, int32> other;
    other.Add(1, 5);
    other.Add(2, 6);
    // Key 1 exists, so it keeps its place and takes the new value 5. Key 2 is added at the end.
    map.Append(other);
    EXPECT_THAT(KeysInOrder(map), ElementsAre(1, 2));
    EXPECT_EQ(map.FindRef(1), 5);
    map.Reset();
    EXPECT_EQ(map.Num(), 0);
    EXPECT_FALSE(map.Contains(1));
    map.Add(3, 3);
    map.Empty();
    EXPECT_TRUE(map.IsEmpty());
}

TEST(CoreMapDeathTest, CheckedLookupOfMissingKeyAborts)
{
    TMap<int32, int32> map;
    // Unlike std::map, operator[] does not create a missing entry. FindOrAdd is the call for that.
    EXPECT_DEATH(map[4] = 1, "TMap key not found");
    EXPECT_DEATH(map.FindChecked(4), "TMap key not found");
}
