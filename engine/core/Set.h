#pragma once

#include "engine/core/Array.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/OrderedKeyIndex.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

// Hash set with the same ordering rules as TMap: iteration follows first insertion, removal keeps
// the others' order. Elements are hashed with GetTypeHash and compared with ==.
template <typename ElementType> class TSet
{
public:
    TSet() = default;
    TSet(std::initializer_list<ElementType> items)
    {
        for (const ElementType& item : items)
        {
            Add(item);
        }
    }

    // Returns true when `item` was not in the set yet; an equal element already there is kept.
    bool Add(const ElementType& item, bool* bIsAlreadyInSet = nullptr)
    {
        const bool bAlreadyIn = Contains(item);
        if (!bAlreadyIn)
        {
            Index.Add(item, Num());
            Items.push_back(item);
        }
        if (bIsAlreadyInSet != nullptr)
        {
            *bIsAlreadyInSet = bAlreadyIn;
        }
        return !bAlreadyIn;
    }
    void Append(const TArray<ElementType>& items)
    {
        for (const ElementType& item : items)
        {
            Add(item);
        }
    }
    void Append(const TSet& other)
    {
        for (const ElementType& item : other)
        {
            Add(item);
        }
    }
    int32 Remove(const ElementType& item)
    {
        const int32 position = Index.Remove(item);
        if (position == INDEX_NONE)
        {
            return 0;
        }
        Items.erase(Items.begin() + position);
        return 1;
    }

    bool Contains(const ElementType& item) const { return Index.Find(item) != INDEX_NONE; }
    // The stored element equal to `item` (which may differ, e.g. in case for FString).
    const ElementType* Find(const ElementType& item) const
    {
        const int32 position = Index.Find(item);
        return position == INDEX_NONE ? nullptr : &Items[static_cast<size_t>(position)];
    }
    int32 Num() const { return static_cast<int32>(Items.size()); }
    bool IsEmpty() const { return Items.empty(); }
    void Empty()
    {
        Items.clear();
        Items.shrink_to_fit();
        Index.Clear();
    }
    void Reset()
    {
        Items.clear();
        Index.Clear();
    }
    TArray<ElementType> Array() const
    {
        TArray<ElementType> result;
        result.Reserve(Num());
        for (const ElementType& item : Items)
        {
            result.Add(item);
        }
        return result;
    }

    TSet Union(const TSet& other) const
    {
        TSet result = *this;
        result.Append(other);
        return result;
    }
    TSet Intersect(const TSet& other) const
    {
        return Filter([&other](const ElementType& item) { return other.Contains(item); });
    }
    TSet Difference(const TSet& other) const
    {
        return Filter([&other](const ElementType& item) { return !other.Contains(item); });
    }
    bool Includes(const TSet& other) const
    {
        return std::all_of(other.begin(), other.end(),
                           [this](const ElementType& item) { return Contains(item); });
    }

    // Elements are read-only: changing one in place would break its hash slot.
    auto begin() const { return Items.cbegin(); }
    auto end() const { return Items.cend(); }

    friend bool operator==(const TSet& a, const TSet& b) { return a.Num() == b.Num() && a.Includes(b); }

private:
    template <typename Predicate> TSet Filter(Predicate keep) const
    {
        TSet result;
        for (const ElementType& item : Items)
        {
            if (keep(item))
            {
                result.Add(item);
            }
        }
        return result;
    }

    std::vector<ElementType> Items;
    ContainerDetail::TOrderedKeyIndex<ElementType> Index;
};
