#pragma once

#include "engine/core/CoreTypes.h"

#include <cstddef>
#include <unordered_map>

namespace ContainerDetail
{
// Hashes through GetTypeHash, so keys hash the way the engine's types define (e.g. FString ignores case).
template <typename KeyType> struct TTypeHasher
{
    std::size_t operator()(const KeyType& key) const { return GetTypeHash(key); }
};

template <typename KeyType> struct TEqualsOperator
{
    bool operator()(const KeyType& a, const KeyType& b) const { return a == b; }
};

// Maps keys to their position in an insertion-ordered element array owned by TMap or TSet.
template <typename KeyType> class TOrderedKeyIndex
{
public:
    int32 Find(const KeyType& key) const
    {
        const auto found = Positions.find(key);
        return found == Positions.end() ? INDEX_NONE : found->second;
    }
    void Add(const KeyType& key, int32 position) { Positions.emplace(key, position); }
    // Forgets `key`; the owner erases its element, so later elements move down by one.
    int32 Remove(const KeyType& key)
    {
        const auto found = Positions.find(key);
        if (found == Positions.end())
        {
            return INDEX_NONE;
        }
        const int32 removed = found->second;
        Positions.erase(found);
        for (auto& entry : Positions)
        {
            if (entry.second > removed)
            {
                --entry.second;
            }
        }
        return removed;
    }
    void Clear() { Positions.clear(); }
    void Reserve(int32 count) { Positions.reserve(static_cast<std::size_t>(count)); }

private:
    std::unordered_map<KeyType, int32, TTypeHasher<KeyType>, TEqualsOperator<KeyType>> Positions;
};
} // namespace ContainerDetail
