#pragma once

#include "engine/core/CoreTypes.h"

// Counts the heap allocations made while it lives, by the program's operator new and by Bullet's allocator,
// for the tests that hold code to allocating nothing.
class FAllocationCounter
{
public:
    FAllocationCounter();
    FAllocationCounter(const FAllocationCounter&) = delete;
    FAllocationCounter& operator=(const FAllocationCounter&) = delete;

    // The allocations since the counter was made.
    int64 GetCount() const;

private:
    int64 StartCount;
};
