/*
 * Replaces the program's global operator new and delete with versions on malloc and free that add
 * to one process-wide count, and points Bullet's allocator at the same count. A FAllocationCounter
 * keeps the count found when it was made and reports the growth since, so several can live at
 * once. The count takes in allocations from every thread.
 */
#include "tests/support/allocation/AllocationCounter.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
// Relaxed order is enough, as the number guards no other memory. It is initialized at compile
// time, so allocations made during static initialization are counted correctly.
std::atomic<int64> Allocations{0};

void* Allocate(std::size_t Size)
{
    Allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may return null for zero bytes, while operator new has to return a real pointer, so
    // one byte is asked for.
    if (void* Memory = std::malloc(Size == 0 ? 1 : Size))
    {
        return Memory;
    }
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t Size, std::align_val_t Alignment)
{
    Allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t Align = static_cast<std::size_t>(Alignment);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 20 bytes at
    // 16 become (20 + 15) / 16 * 16 = 32. The memory goes back through plain free, so the aligned
    // deletes need no path of their own.
    if (void* Memory = std::aligned_alloc(Align, (Size + Align - 1) / Align * Align))
    {
        return Memory;
    }
    throw std::bad_alloc();
}

void* BulletAllocate(std::size_t Size)
{
    Allocations.fetch_add(1, std::memory_order_relaxed);
    // Bullet gets malloc's null on failure; no exception is thrown into it.
    return std::malloc(Size);
}

// Bullet's aligned allocations go through its plain allocator, which stays malloc underneath: memory that
// Bullet took before the hook was set is freed the same way.
const bool bBulletHooked = []
{
    btAlignedAllocSetCustom(&BulletAllocate, &std::free);
    return true;
}();
} // namespace

void* operator new(std::size_t Size)
{
    return Allocate(Size);
}

void* operator new[](std::size_t Size)
{
    return Allocate(Size);
}

void* operator new(std::size_t Size, std::align_val_t Alignment)
{
    return AllocateAligned(Size, Alignment);
}

void* operator new[](std::size_t Size, std::align_val_t Alignment)
{
    return AllocateAligned(Size, Alignment);
}

// The nothrow forms too: left to the library (or to a sanitizer's allocator), their memory would come back
// through the replaced delete from another allocator.
void* operator new(std::size_t Size, const std::nothrow_t&) noexcept
{
    try
    {
        // Counted inside Allocate even when it fails. The exception must end here, as leaving a
        // noexcept function would terminate the program.
        return Allocate(Size);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

void* operator new[](std::size_t Size, const std::nothrow_t& NoThrow) noexcept
{
    // Forwards to the single-object form, which counts the allocation once.
    return operator new(Size, NoThrow);
}

void* operator new(std::size_t Size, std::align_val_t Alignment, const std::nothrow_t&) noexcept
{
    try
    {
        return AllocateAligned(Size, Alignment);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

void* operator new[](std::size_t Size, std::align_val_t Alignment, const std::nothrow_t& NoThrow) noexcept
{
    return operator new(Size, Alignment, NoThrow);
}

// The nothrow deletes run when a constructor throws after a nothrow new.
void operator delete(void* Memory, const std::nothrow_t&) noexcept
{
    std::free(Memory);
}

void operator delete[](void* Memory, const std::nothrow_t&) noexcept
{
    std::free(Memory);
}

void operator delete(void* Memory, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(Memory);
}

void operator delete[](void* Memory, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(Memory);
}

void operator delete(void* Memory) noexcept
{
    std::free(Memory);
}

void operator delete[](void* Memory) noexcept
{
    std::free(Memory);
}

void operator delete(void* Memory, std::size_t) noexcept
{
    std::free(Memory);
}

void operator delete[](void* Memory, std::size_t) noexcept
{
    std::free(Memory);
}

void operator delete(void* Memory, std::align_val_t) noexcept
{
    std::free(Memory);
}

void operator delete[](void* Memory, std::align_val_t) noexcept
{
    std::free(Memory);
}

void operator delete(void* Memory, std::size_t, std::align_val_t) noexcept
{
    std::free(Memory);
}

void operator delete[](void* Memory, std::size_t, std::align_val_t) noexcept
{
    std::free(Memory);
}

FAllocationCounter::FAllocationCounter() : StartCount(Allocations.load(std::memory_order_relaxed))
{
    (void)bBulletHooked;
}

int64 FAllocationCounter::GetCount() const
{
    // Frees do not lower the count: 120 at the start and 123 now give 3, even if all three blocks
    // are gone again.
    return Allocations.load(std::memory_order_relaxed) - StartCount;
}
