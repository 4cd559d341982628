#pragma once

template <typename KeyType, typename ValueType> struct TPair
{
    KeyType Key{};
    ValueType Value{};

    friend bool operator==(const TPair& a, const TPair& b) { return a.Key == b.Key && a.Value == b.Value; }
};
