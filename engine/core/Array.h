/*
 * Wraps std::vector behind int32 indices and raw-pointer iterators. Changes of size go through the
 * vector, while element access, searches and sorts run over the pointers from GetData, which views
 * the stored slots as T. Single additions at the end go through Emplace and forward searches
 * through IndexOfByPredicate; a search without a match gives INDEX_NONE, null or false. Index
 * errors on the checked paths stop the process through BQ_CHECK.
 */
#pragma once

#include "engine/core/CoreTypes.h"

#include <algorithm>
#include <concepts>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

namespace ArrayDetail
{
// One bool per slot, so TArray<bool> hands out real bool& and bool* (std::vector<bool> packs bits).
struct FBoolSlot
{
    bool Value = false;
    constexpr FBoolSlot() = default;
    // Implicit, so that a bool given to Insert or copied by FilterByPredicate turns into a slot.
    constexpr FBoolSlot(bool value) : Value(value) {}
};
// GetData views an array of slots as an array of bool, which needs both to agree in size and
// alignment.
static_assert(sizeof(FBoolSlot) == sizeof(bool) && alignof(FBoolSlot) == alignof(bool));

template <typename T> using TStorage = std::conditional_t<std::is_same_v<T, bool>, FBoolSlot, T>;
} // namespace ArrayDetail

// Contiguous, ordered, growable array. Iterators are raw pointers, valid until the next resize.
template <typename T> class TArray
{
    using StorageType = ArrayDetail::TStorage<T>;

public:
    using ElementType = T;
    // Standard names, so algorithms and test matchers treat TArray as a container.
    using value_type = T;
    using reference = T&;
    using const_reference = const T&;
    using size_type = int32;
    using iterator = T*;
    using const_iterator = const T*;

    TArray() = default;
    TArray(std::initializer_list<T> items) : Items(items.begin(), items.end()) {}
    TArray(const std::vector<T>& items) : Items(items.begin(), items.end()) {}
    // Copies the items; the pointer must lead to at least count of them.
    TArray(const T* items, int32 count) : Items(items, items + count) {}

    int32 Num() const { return static_cast<int32>(Items.size()); }
    bool IsEmpty() const { return Items.empty(); }
    bool IsValidIndex(int32 index) const { return index >= 0 && index < Num(); }
    int32 Max() const { return static_cast<int32>(Items.capacity()); }

    // For types other than bool the cast changes nothing; for bool it views each slot as its one
    // member.
    T* GetData() { return reinterpret_cast<T*>(Items.data()); }
    const T* GetData() const { return reinterpret_cast<const T*>(Items.data()); }
    T* begin() { return GetData(); }
    T* end() { return GetData() + Num(); }
    const T* begin() const { return GetData(); }
    const T* end() const { return GetData() + Num(); }

    T& operator[](int32 index)
    {
        BQ_CHECK(IsValidIndex(index), "TArray index out of range");
        return GetData()[index];
    }
    const T& operator[](int32 index) const
    {
        BQ_CHECK(IsValidIndex(index), "TArray index out of range");
        return GetData()[index];
    }
    // Counts back from the end: with 5 items, Last(1) is index 3. On an empty array Last() asks
    // for index -1, and the check in operator[] stops the process.
    T& Last(int32 indexFromEnd = 0) { return (*this)[Num() - 1 - indexFromEnd]; }
    const T& Last(int32 indexFromEnd = 0) const { return (*this)[Num() - 1 - indexFromEnd]; }
    T& Top() { return Last(); }
    const T& Top() const { return Last(); }

    int32 Add(const T& item) { return Emplace(item); }
    int32 Add(T&& item) { return Emplace(std::move(item)); }
    template <typename... ArgTypes> int32 Emplace(ArgTypes&&... args)
    {
        Items.emplace_back(std::forward<ArgTypes>(args)...);
        return Num() - 1;
    }
    template <typename... ArgTypes> T& Emplace_GetRef(ArgTypes&&... args)
    {
        // Indexes only after Emplace has returned, so the reference points into the storage as it
        // is after any growth.
        return (*this)[Emplace(std::forward<ArgTypes>(args)...)];
    }
    // Index of the existing equal item, or of the newly added one.
    int32 AddUnique(const T& item)
    {
        // A linear search on each call, so filling a large array this way takes quadratic time.
        const int32 existing = Find(item);
        return existing != INDEX_NONE ? existing : Add(item);
    }
    // Adds value-initialised items and returns the index of the first.
    int32 AddDefaulted(int32 count = 1)
    {
        const int32 first = Num();
        // New numbers start at zero and pointers at null: {7} with AddDefaulted(2) becomes {7, 0,
        // 0} and 1 is returned.
        Items.resize(Items.size() + static_cast<size_t>(count));
        return first;
    }
    void Push(const T& item) { Add(item); }
    void Push(T&& item) { Add(std::move(item)); }
    T Pop()
    {
        BQ_CHECK(!IsEmpty(), "TArray::Pop on an empty array");
        // The item has to be moved out first, because pop_back destroys its slot.
        T item = std::move(Last());
        Items.pop_back();
        return item;
    }
    // Works on a copy, so the item may be a reference to an element of this same array, which the
    // shift would move.
    int32 Insert(const T& item, int32 index) { return Insert(T(item), index); }
    int32 Insert(T&& item, int32 index)
    {
        // An index equal to Num() is allowed and appends.
        BQ_CHECK(index >= 0 && index <= Num(), "TArray::Insert index out of range");
        Items.insert(Items.begin() + index, std::move(item));
        return index;
    }
    void Append(const TArray& other) { Items.insert(Items.end(), other.Items.begin(), other.Items.end()); }
    void Append(std::initializer_list<T> items) { Items.insert(Items.end(), items.begin(), items.end()); }
    TArray& operator+=(const TArray& other)
    {
        Append(other);
        return *this;
    }

    // Removes every item equal to `item`, keeping order; returns how many went.
    int32 Remove(const T& item)
    {
        return RemoveAll([&item](const T& candidate) { return candidate == item; });
    }
    // Removes the first item equal to `item`, keeping order.
    int32 RemoveSingle(const T& item)
    {
        const int32 index = Find(item);
        if (index == INDEX_NONE)
        {
            return 0;
        }
        RemoveAt(index);
        return 1;
    }
    void RemoveAt(int32 index, int32 count = 1)
    {
        BQ_CHECK(count >= 0 && index >= 0 && index + count <= Num(), "TArray::RemoveAt range out of bounds");
        // Later items shift down by count: {1, 2, 3, 4} after RemoveAt(1, 2) is {1, 4}. A count of
        // 0 removes nothing.
        Items.erase(Items.begin() + index, Items.begin() + index + count);
    }
    // Fills the hole from the end instead of shifting: O(1), but the order changes.
    void RemoveAtSwap(int32 index)
    {
        BQ_CHECK(IsValidIndex(index), "TArray::RemoveAtSwap index out of range");
        // The last item leaves no hole, and skipping it avoids moving an object onto itself.
        // Removing index 0 of {1, 2, 3} gives {3, 2}.
        if (index != Num() - 1)
        {
            GetData()[index] = std::move(Last());
        }
        Items.pop_back();
    }
    template <typename Predicate> int32 RemoveAll(Predicate predicate)
    {
        // remove_if packs the kept items at the front in order, and the tail from newEnd on is
        // then dropped. Taking the 1s out of {1, 2, 1, 3} leaves {2, 3} and returns 2. Resize can
        // also grow, so T must be default-constructible even though this call only shrinks.
        T* newEnd = std::remove_if(begin(), end(), predicate);
        const int32 removed = static_cast<int32>(end() - newEnd);
        Items.resize(Items.size() - static_cast<size_t>(removed));
        return removed;
    }
    // Removes every item equal to `item` without keeping order.
    int32 RemoveSwap(const T& item)
    {
        int32 removed = 0;
        // Runs backwards, so the item that fills a hole comes from positions already tested and
        // needs no second look.
        for (int32 index = Num() - 1; index >= 0; --index)
        {
            if (GetData()[index] == item)
            {
                RemoveAtSwap(index);
                ++removed;
            }
        }
        return removed;
    }

    template <typename KeyType> int32 IndexOfByKey(const KeyType& key) const
    {
        // The key may be of another type, as long as T compares with it by ==.
        return IndexOfByPredicate([&key](const T& item) { return item == key; });
    }
    template <typename Predicate> int32 IndexOfByPredicate(Predicate predicate) const
    {
        const T* found = std::find_if(begin(), end(), predicate);
        return found == end() ? INDEX_NONE : static_cast<int32>(found - begin());
    }
    int32 Find(const T& item) const { return IndexOfByKey(item); }
    bool Find(const T& item, int32& outIndex) const
    {
        // Written in both cases, so outIndex is INDEX_NONE after a failed search.
        outIndex = Find(item);
        return outIndex != INDEX_NONE;
    }
    int32 FindLast(const T& item) const
    {
        // Starting from the end, the first match is the one with the highest index.
        for (int32 index = Num() - 1; index >= 0; --index)
        {
            if (GetData()[index] == item)
            {
                return index;
            }
        }
        return INDEX_NONE;
    }
    bool FindLast(const T& item, int32& outIndex) const
    {
        outIndex = FindLast(item);
        return outIndex != INDEX_NONE;
    }
    template <typename Predicate> T* FindByPredicate(Predicate predicate)
    {
        const int32 index = IndexOfByPredicate(predicate);
        // The pointer leads into the storage, so it must not be kept across changes to the array.
        return index == INDEX_NONE ? nullptr : GetData() + index;
    }
    template <typename Predicate> const T* FindByPredicate(Predicate predicate) const
    {
        // The non-const overload only searches, so the cast modifies nothing, and the result
        // becomes const again on return.
        return const_cast<TArray*>(this)->FindByPredicate(predicate);
    }
    template <typename KeyType> T* FindByKey(const KeyType& key)
    {
        return FindByPredicate([&key](const T& item) { return item == key; });
    }
    template <typename KeyType> const T* FindByKey(const KeyType& key) const
    {
        return const_cast<TArray*>(this)->FindByKey(key);
    }
    bool Contains(const T& item) const { return Find(item) != INDEX_NONE; }
    template <typename Predicate> bool ContainsByPredicate(Predicate predicate) const
    {
        return IndexOfByPredicate(predicate) != INDEX_NONE;
    }
    template <typename Predicate> TArray FilterByPredicate(Predicate predicate) const
    {
        TArray result;
        std::copy_if(begin(), end(), std::back_inserter(result.Items), predicate);
        return result;
    }

    // Empties and keeps room for `slack` items.
    void Empty(int32 slack = 0)
    {
        // The order matters: shrinking after reserve could give the reserved room back.
        Items.clear();
        Items.shrink_to_fit();
        Items.reserve(static_cast<size_t>(slack));
    }
    // Empties but keeps the allocation, for arrays refilled every frame.
    void Reset() { Items.clear(); }
    // Changes only the capacity; Num() stays the same and the new room may not be indexed.
    void Reserve(int32 count) { Items.reserve(static_cast<size_t>(count)); }
    void SetNum(int32 count)
    {
        BQ_CHECK(count >= 0, "TArray::SetNum with a negative count");
        // Growing adds value-initialised items; shrinking destroys the ones at the end.
        Items.resize(static_cast<size_t>(count));
    }
    // Replaces the whole content rather than adding to it.
    void Init(const T& value, int32 count) { Items.assign(static_cast<size_t>(count), value); }

    // Equal items may change places; StableSort keeps their order. A predicate must be a strict
    // "comes before", false for two equal items, as the standard algorithms require.
    void Sort() { std::sort(begin(), end()); }
    template <typename Predicate> void Sort(Predicate predicate) { std::sort(begin(), end(), predicate); }
    void StableSort() { std::stable_sort(begin(), end()); }
    template <typename Predicate> void StableSort(Predicate predicate)
    {
        std::stable_sort(begin(), end(), predicate);
    }
    // Both indices go through the checked operator[].
    void Swap(int32 first, int32 second) { std::swap((*this)[first], (*this)[second]); }

    // Only for elements that compare, so that "can these arrays compare" answers truthfully.
    friend bool operator==(const TArray& a, const TArray& b) requires std::equality_comparable<T>
    {
        return a.Num() == b.Num() && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    std::vector<StorageType> Items;
};
