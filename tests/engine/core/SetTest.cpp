/*
 * Checks that TSet refuses duplicates, keeps elements in the order they were first added and
 * combines with other sets. Array() makes that order visible to the matchers.
 */
#include "engine/core/Set.h"
#include "engine/core/String.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

TEST(CoreSet, AddReportsNewElementsAndKeepsFirstInsertionOrder)
{
    TSet<int32> set;
    EXPECT_TRUE(set.Add(3));
    EXPECT_TRUE(set.Add(1));
    bool bAlreadyInSet = false;
    // The optional flag is the opposite of the return value. It is written in both cases, so the
    // true left by this call has to become false when 2 is added.
    EXPECT_FALSE(set.Add(3, &bAlreadyInSet));
    EXPECT_TRUE(bAlreadyInSet);
    EXPECT_TRUE(set.Add(2, &bAlreadyInSet));
    EXPECT_FALSE(bAlreadyInSet);
    EXPECT_THAT(set.Array(), ElementsAre(3, 1, 2));
    EXPECT_EQ(set.Num(), 3);
}

TEST(CoreSet, RemovalKeepsOrderAndReAddingAppends)
{
    TSet<int32> set{1, 2, 3, 4};
    EXPECT_EQ(set.Remove(2), 1);
    EXPECT_EQ(set.Remove(2), 0);
    EXPECT_THAT(set.Array(), ElementsAre(1, 3, 4));
    set.Add(2);
    EXPECT_THAT(set.Array(), ElementsAre(1, 3, 4, 2));
    EXPECT_TRUE(set.Contains(4));
    // The order was 1, 3, 4, 2, so this moves 2 from position 3 to position 2, and lookups have to
    // follow.
    set.Remove(1);
    EXPECT_TRUE(set.Contains(2)) << "positions after a removal still resolve";
    EXPECT_EQ(*set.Find(2), 2);
}

TEST(CoreSet, StringsCompareIgnoringCaseAndFindReturnsTheStoredOne)
{
    TSet<FString> set{"Apple", "APPLE", "pear"};
    EXPECT_EQ(set.Num(), 2);
    ASSERT_NE(set.Find("apple"), nullptr);
    EXPECT_TRUE(set.Find("apple")->Equals("Apple"));
    EXPECT_EQ(set.Find("plum"), nullptr);
}

TEST(CoreSet, SetOperations)
{
    const TSet<int32> a{1, 2, 3};
    const TSet<int32> b{3, 4, 2};
    // Union appends what b adds to a. Intersect follows the order of a, giving 2, 3 although b
    // holds 3 before 2.
    EXPECT_THAT(a.Union(b).Array(), ElementsAre(1, 2, 3, 4));
    EXPECT_THAT(a.Intersect(b).Array(), ElementsAre(2, 3));
    EXPECT_THAT(a.Difference(b).Array(), ElementsAre(1));
    EXPECT_TRUE(a.Includes(TSet<int32>{3, 1}));
    EXPECT_FALSE(a.Includes(b));
    // Equality ignores insertion order.
    EXPECT_TRUE(a == (TSet<int32>{3, 2, 1}));
    EXPECT_FALSE(a == b);
}

TEST(CoreSet, RangeForAndEmptying)
{
    TSet<int32> set{5, 6};
    int32 sum = 0;
    for (const int32 value : set)
    {
        sum += value;
    }
    EXPECT_EQ(sum, 11);
    set.Empty();
    EXPECT_TRUE(set.IsEmpty());
    EXPECT_FALSE(set.Contains(5));
}
