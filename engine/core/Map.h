/*
 * Keeps the pairs in a vector in insertion order, next to a hash index that maps each key to its
 * slot in that vector. A lookup asks Index for the position and then reads Pairs there; iteration,
 * counting and the array exports use Pairs alone. Adding goes through AddNew and removing through
 * Remove, which update both members together, since a key's position in Index must equal its slot
 * in Pairs. Sorting moves the pairs and then rebuilds the index.
 */
#pragma once

#include <concepts>

#include "engine/core/Array.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/OrderedKeyIndex.h"
#include "engine/core/Pair.h"

#include <algorithm>
#include <utility>
#include <vector>

// Hash map that iterates in the order keys were first added. Removing a key keeps the others' order;
// adding it again appends it. Keys are hashed with GetTypeHash and compared with ==.
// References to values stay valid only until the map is next changed.
template <typename KeyType, typename ValueType> class TMap
{
public:
    using ElementType = TPair<KeyType, ValueType>;

    // Replaces the value of an existing key in place, so the key keeps its position.
    ValueType& Add(const KeyType& key, const ValueType& value) { return Emplace(key, value); }
    ValueType& Add(const KeyType& key, ValueType&& value) { return Emplace(key, std::move(value)); }
    // An existing value is overwritten by assignment, so ValueType must be assignable. The stored
    // key is left as it was, even where == accepts a different spelling of it.
    template <typename... ArgTypes> ValueType& Emplace(const KeyType& key, ArgTypes&&... args)
    {
        ValueType* existing = Find(key);
        if (existing != nullptr)
        {
            *existing = ValueType(std::forward<ArgTypes>(args)...);
            return *existing;
        }
        return AddNew(key, ValueType(std::forward<ArgTypes>(args)...));
    }
    ValueType& FindOrAdd(const KeyType& key)
    {
        ValueType* existing = Find(key);
        return existing != nullptr ? *existing : AddNew(key, ValueType());
    }
    ValueType& FindOrAdd(const KeyType& key, const ValueType& defaultValue)
    {
        ValueType* existing = Find(key);
        return existing != nullptr ? *existing : AddNew(key, defaultValue);
    }
    // Keys already here take the other map's value but keep their place; new ones follow in the
    // other map's order. With A, B here and C, A there, the result is A, B, C.
    void Append(const TMap& other)
    {
        for (const ElementType& pair : other)
        {
            Add(pair.Key, pair.Value);
        }
    }

    ValueType* Find(const KeyType& key)
    {
        const int32 position = Index.Find(key);
        return position == INDEX_NONE ? nullptr : &Pairs[static_cast<size_t>(position)].Value;
    }
    const ValueType* Find(const KeyType& key) const { return const_cast<TMap*>(this)->Find(key); }
    // A copy of the value, or a default-constructed one for a missing key.
    ValueType FindRef(const KeyType& key) const
    {
        const ValueType* found = Find(key);
        return found != nullptr ? *found : ValueType();
    }
    ValueType& FindChecked(const KeyType& key)
    {
        ValueType* found = Find(key);
        BQ_CHECK(found != nullptr, "TMap key not found");
        return *found;
    }
    const ValueType& FindChecked(const KeyType& key) const
    {
        return const_cast<TMap*>(this)->FindChecked(key);
    }
    // Unlike std::map, indexing never inserts: a missing key fails the check in FindChecked. Use
    // FindOrAdd to create one.
    ValueType& operator[](const KeyType& key) { return FindChecked(key); }
    const ValueType& operator[](const KeyType& key) const { return FindChecked(key); }
    bool Contains(const KeyType& key) const { return Index.Find(key) != INDEX_NONE; }
    // The first key holding `value` in iteration order.
    const KeyType* FindKey(const ValueType& value) const
    {
        const auto found = std::find_if(Pairs.begin(), Pairs.end(),
                                        [&value](const ElementType& pair) { return pair.Value == value; });
        return found == Pairs.end() ? nullptr : &found->Key;
    }

    int32 Remove(const KeyType& key)
    {
        // Index goes first because it supplies the position to erase, and it lowers the later
        // positions by one. Removing A from A, B, C at 0, 1, 2 leaves B at 0 and C at 1, which is
        // where the erase shifts them. Both steps take time linear in the map's size.
        const int32 position = Index.Remove(key);
        if (position == INDEX_NONE)
        {
            return 0;
        }
        Pairs.erase(Pairs.begin() + position);
        return 1;
    }
    // Asks for the old storage of Pairs to be released before making room for `slack` pairs; Reset
    // keeps that capacity for refilling.
    void Empty(int32 slack = 0)
    {
        Pairs.clear();
        Pairs.shrink_to_fit();
        Index.Clear();
        Reserve(slack);
    }
    void Reset()
    {
        Pairs.clear();
        Index.Clear();
    }
    void Reserve(int32 count)
    {
        // `count` must not be negative, as the cast would turn it into a huge size.
        Pairs.reserve(static_cast<size_t>(count));
        Index.Reserve(count);
    }

    int32 Num() const { return static_cast<int32>(Pairs.size()); }
    bool IsEmpty() const { return Pairs.empty(); }
    // Replaces the content of `outKeys`; returns the number of keys.
    int32 GetKeys(TArray<KeyType>& outKeys) const
    {
        GenerateKeyArray(outKeys);
        return outKeys.Num();
    }
    void GenerateKeyArray(TArray<KeyType>& outKeys) const
    {
        outKeys.Reset();
        outKeys.Reserve(Num());
        for (const ElementType& pair : Pairs)
        {
            outKeys.Add(pair.Key);
        }
    }
    TArray<KeyType> GenerateKeyArray() const
    {
        TArray<KeyType> keys;
        GenerateKeyArray(keys);
        return keys;
    }
    TArray<ValueType> GenerateValueArray() const
    {
        TArray<ValueType> values;
        GenerateValueArray(values);
        return values;
    }
    void GenerateValueArray(TArray<ValueType>& outValues) const
    {
        outValues.Reset();
        outValues.Reserve(Num());
        for (const ElementType& pair : Pairs)
        {
            outValues.Add(pair.Value);
        }
    }

    // Reorders iteration; `less` compares keys.
    template <typename Predicate> void KeySort(Predicate less)
    {
        SortPairs([&less](const ElementType& a, const ElementType& b) { return less(a.Key, b.Key); });
    }
    // Reorders iteration; `less` compares values.
    template <typename Predicate> void ValueSort(Predicate less)
    {
        SortPairs([&less](const ElementType& a, const ElementType& b) { return less(a.Value, b.Value); });
    }

    // Values may be changed through these iterators but keys must not be: Index would still file
    // the pair under the old key.
    auto begin() { return Pairs.begin(); }
    auto end() { return Pairs.end(); }
    auto begin() const { return Pairs.begin(); }
    auto end() const { return Pairs.end(); }

    // Equal when both hold the same keys with equal values, whatever the order.
    friend bool operator==(const TMap& a, const TMap& b) requires std::equality_comparable<ValueType>
    {
        if (a.Num() != b.Num())
        {
            return false;
        }
        return std::all_of(a.begin(), a.end(),
                           [&b](const ElementType& pair)
                           {
                               // Looking up one way is enough: keys are unique and the counts
                               // match, so `b` cannot hold a key that `a` lacks.
                               const ValueType* other = b.Find(pair.Key);
                               return other != nullptr && *other == pair.Value;
                           });
    }

private:
    // The key must be absent. Index.Add does not overwrite, so a duplicate would gain a second
    // pair that lookups never reach.
    ValueType& AddNew(const KeyType& key, ValueType&& value)
    {
        Index.Add(key, Num());
        Pairs.push_back(ElementType{key, std::move(value)});
        return Pairs.back().Value;
    }
    ValueType& AddNew(const KeyType& key, const ValueType& value) { return AddNew(key, ValueType(value)); }

    template <typename Predicate> void SortPairs(Predicate less)
    {
        // Stable, so pairs that compare equal keep their current order.
        std::stable_sort(Pairs.begin(), Pairs.end(), less);
        // Add ignores a key already present, so the old positions must be cleared before the new
        // ones go in. Sorting C, A, B by key moves C from 0 to 2.
        Index.Clear();
        for (int32 position = 0; position < Num(); ++position)
        {
            Index.Add(Pairs[static_cast<size_t>(position)].Key, position);
        }
    }

    std::vector<ElementType> Pairs;
    ContainerDetail::TOrderedKeyIndex<KeyType> Index;
};
