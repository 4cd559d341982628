/*
 * Joins a key and a value, both value-initialised by default, into the element that TMap stores
 * and iterates.
 */
#pragma once

#include <concepts>

template <typename KeyType, typename ValueType> struct TPair
{
    KeyType Key{};
    ValueType Value{};

    friend bool operator==(const TPair& a, const TPair& b) requires std::equality_comparable<KeyType> &&
        std::equality_comparable<ValueType>
    {
        return a.Key == b.Key && a.Value == b.Value;
    }
};
