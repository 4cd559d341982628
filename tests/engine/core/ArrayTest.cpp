/*
 * Pins down what TArray returns and leaves behind for adding, removing, searching, sizing, sorting
 * and misuse. Each test builds its own arrays, so no state passes from one test to the next.
 * Within a test, calls are often chained on one array, so an expectation depends on the steps
 * before it. The removal table is the exception: it starts from a fresh array for each row.
 */
#include "engine/core/Array.h"
#include "engine/core/String.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

using ::testing::ElementsAre;

TEST(CoreArray, AddFamilyReturnsIndices)
{
    TArray<int32> array;
    EXPECT_EQ(array.Add(5), 0);
    EXPECT_EQ(array.Emplace(6), 1);
    // An equal element already sits at index 0, so that index comes back and nothing is added.
    EXPECT_EQ(array.AddUnique(5), 0);
    EXPECT_EQ(array.AddUnique(7), 2);
    // The result is the index of the first new element. The array grows from three elements to
    // five, and the new ones are zero.
    EXPECT_EQ(array.AddDefaulted(2), 3);
    // Inserting at the front shifts the rest up by one, which is why 9 leads the expected order.
    EXPECT_EQ(array.Insert(9, 0), 0);
    array.Push(1);
    EXPECT_THAT(array, ElementsAre(9, 5, 6, 7, 0, 0, 1));
    EXPECT_EQ(array.Pop(), 1);
    EXPECT_EQ(array.Num(), 6);
    EXPECT_EQ(array.Last(), 0);
    // Last counts back from the end: with six elements, Last(3) is index 6 - 1 - 3 = 2, which
    // holds 6.
    EXPECT_EQ(array.Last(3), 6);
    EXPECT_EQ(array.Top(), 0);
}

TEST(CoreArray, RemovalVariants)
{
    struct FCase
    {
        const char* What;
        std::function<int32(TArray<int32>&)> Remove;
        int32 Removed;
        std::vector<int32> Left;
    };
    const FCase cases[] = {
        {"Remove takes every match", [](TArray<int32>& a) { return a.Remove(2); }, 3, {1, 3, 4}},
        {"RemoveSingle takes the first",
         [](TArray<int32>& a) { return a.RemoveSingle(2); },
         1,
         {1, 3, 2, 4, 2}},
        {"Remove of a missing item", [](TArray<int32>& a) { return a.Remove(8); }, 0, {1, 2, 3, 2, 4, 2}},
        {"RemoveAll by predicate",
         [](TArray<int32>& a) { return a.RemoveAll([](int32 v) { return v > 2; }); },
         2,
         {1, 2, 2, 2}},
        {"RemoveAt a range",
         [](TArray<int32>& a)
         {
             a.RemoveAt(1, 3);
             // The lambda supplies this count itself, so in this row the check that matters is the
             // one on the remaining elements.
             return 3;
         },
         3,
         {1, 4, 2}},
        {"RemoveAtSwap fills from the end",
         [](TArray<int32>& a)
         {
             // The last element, 2, fills the hole at index 0 and the others stay where they are.
             a.RemoveAtSwap(0);
             return 1;
         },
         1,
         {2, 2, 3, 2, 4}},
    };
    for (const FCase& c : cases)
    {
        TArray<int32> array{1, 2, 3, 2, 4, 2};
        EXPECT_EQ(c.Remove(array), c.Removed) << c.What;
        EXPECT_EQ(array, TArray<int32>(c.Left)) << c.What;
    }
}

TEST(CoreArray, RemoveSwapTakesEveryMatchWithoutKeepingOrder)
{
    TArray<int32> array{2, 1, 2, 3, 2};
    EXPECT_EQ(array.RemoveSwap(2), 3);
    // Removal by swapping may leave 1 and 3 in either order, so they are sorted before the
    // comparison.
    array.Sort();
    EXPECT_THAT(array, ElementsAre(1, 3));
}

TEST(CoreArray, SearchFunctions)
{
    TArray<FString> array{"a", "B", "c", "b"};
    EXPECT_EQ(array.Find("b"), 1) << "FString equality ignores case";
    EXPECT_EQ(array.FindLast("b"), 3);
    EXPECT_EQ(array.Find("z"), INDEX_NONE);
    int32 index = 0;
    EXPECT_TRUE(array.Find("C", index));
    EXPECT_EQ(index, 2);
    // A failed search overwrites the index with INDEX_NONE, so the 2 from the search before does
    // not survive.
    EXPECT_FALSE(array.FindLast("z", index));
    EXPECT_EQ(index, INDEX_NONE);
    EXPECT_TRUE(array.Contains("A"));
    EXPECT_EQ(array.IndexOfByKey("c"), 2);
    // Equals respects case, unlike ==, so this skips "B" at index 1 and stops at "b" at index 3.
    EXPECT_EQ(array.IndexOfByPredicate([](const FString& s) { return s.Equals("b"); }), 3);
    EXPECT_TRUE(array.ContainsByPredicate([](const FString& s) { return s.Len() == 1; }));
    FString* found = array.FindByPredicate([](const FString& s) { return s.Equals("B"); });
    ASSERT_NE(found, nullptr);
    // The pointer leads into the array's own storage and not to a copy.
    EXPECT_EQ(found, &array[1]);
    EXPECT_EQ(array.FindByPredicate([](const FString& s) { return s.IsEmpty(); }), nullptr);
    EXPECT_THAT(array.FilterByPredicate([](const FString& s) { return s == "b"; }), ElementsAre("B", "b"));
}

TEST(CoreArray, SizingKeepsOrDropsElements)
{
    TArray<int32> array{1, 2, 3};
    array.SetNum(5);
    EXPECT_THAT(array, ElementsAre(1, 2, 3, 0, 0));
    array.SetNum(2);
    EXPECT_THAT(array, ElementsAre(1, 2));
    // The value comes first and the count second. The former elements are replaced, not kept in
    // front.
    array.Init(7, 3);
    EXPECT_THAT(array, ElementsAre(7, 7, 7));
    array.Reserve(100);
    EXPECT_GE(array.Max(), 100);
    array.Reset();
    EXPECT_TRUE(array.IsEmpty());
    EXPECT_GE(array.Max(), 100) << "Reset keeps the allocation";
    array.Append({4, 5});
    array.Append(TArray<int32>{6});
    EXPECT_THAT(array, ElementsAre(4, 5, 6));
    array.Empty();
    EXPECT_TRUE(array.IsEmpty());
    EXPECT_FALSE(array.IsValidIndex(0));
}

TEST(CoreArray, SortingAndSwapping)
{
    TArray<int32> array{3, 1, 2};
    array.Sort();
    EXPECT_THAT(array, ElementsAre(1, 2, 3));
    array.Sort([](int32 a, int32 b) { return a > b; });
    EXPECT_THAT(array, ElementsAre(3, 2, 1));
    array.Swap(0, 2);
    EXPECT_THAT(array, ElementsAre(1, 2, 3));

    TArray<std::pair<int32, char>> pairs{{1, 'a'}, {0, 'b'}, {1, 'c'}, {0, 'd'}};
    // Only the numbers are compared, so pairs with the same number must keep their input order: b
    // before d, and a before c.
    pairs.StableSort([](const auto& a, const auto& b) { return a.first < b.first; });
    EXPECT_THAT(pairs,
                ElementsAre(std::pair(0, 'b'), std::pair(0, 'd'), std::pair(1, 'a'), std::pair(1, 'c')));
}

TEST(CoreArray, BoolElementsAreRealReferences)
{
    TArray<bool> flags{true, false};
    // std::vector<bool> packs bits and hands out proxies, so neither this reference nor the
    // pointer arithmetic on GetData below would work with it. Each bool needs its own address.
    bool& first = flags[0];
    first = false;
    EXPECT_FALSE(flags[0]);
    for (bool& flag : flags)
    {
        flag = !flag;
    }
    EXPECT_THAT(flags, ElementsAre(true, true));
    EXPECT_EQ(flags.GetData() + 1, &flags[1]);
    EXPECT_EQ(flags.Add(false), 2);
    // The loop has turned both earlier flags to true, so the first false is the one just added.
    EXPECT_EQ(flags.Find(false), 2);
    EXPECT_FALSE(flags.Pop());
}

TEST(CoreArray, HoldsMoveOnlyTypes)
{
    TArray<std::unique_ptr<int32>> array;
    array.Add(std::make_unique<int32>(4));
    // The constructor of unique_ptr from a raw pointer is explicit, so Emplace has to construct
    // the element directly from its argument.
    array.Emplace(new int32(5));
    // Pop must move the element out, as a unique_ptr cannot be copied.
    std::unique_ptr<int32> popped = array.Pop();
    EXPECT_EQ(*popped, 5);
    EXPECT_EQ(*array[0], 4);
}

TEST(CoreArray, EqualityComparesElementsInOrder)
{
    EXPECT_EQ(TArray<int32>({1, 2}), TArray<int32>({1, 2}));
    EXPECT_NE(TArray<int32>({1, 2}), TArray<int32>({2, 1}));
    EXPECT_NE(TArray<int32>({1, 2}), TArray<int32>({1, 2, 3}));
}

TEST(CoreArrayDeathTest, OutOfRangeAccessAborts)
{
    TArray<int32> array{1};
    // The statement runs in a child process, so the abort does not end this one and the array here
    // stays as it was.
    EXPECT_DEATH(array[1] = 0, "TArray index out of range");
    EXPECT_DEATH(array[-1] = 0, "TArray index out of range");
    TArray<int32> empty;
    EXPECT_DEATH(empty.Pop(), "empty array");
}
