#include "tests/support/allocation/AllocationCounter.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<int64> Allocations{0};

// Null when out of memory, for the forms that must not throw (the standard library's temporary buffers
// use them); every form, with and without, goes to malloc, which the deletes below free.
void* AllocateOrNull(std::size_t Size) noexcept
{
    Allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(Size == 0 ? 1 : Size);
}

void* AllocateAlignedOrNull(std::size_t Size, std::align_val_t Alignment) noexcept
{
    Allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t Align = static_cast<std::size_t>(Alignment);
    return std::aligned_alloc(Align, (Size + Align - 1) / Align * Align);
}

void* ThrowIfNull(void* Memory)
{
    if (!Memory)
    {
        throw std::bad_alloc();
    }
    return Memory;
}

void* BulletAllocate(std::size_t Size)
{
    Allocations.fetch_add(1, std::memory_order_relaxed);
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
    return ThrowIfNull(AllocateOrNull(Size));
}

void* operator new[](std::size_t Size)
{
    return ThrowIfNull(AllocateOrNull(Size));
}

void* operator new(std::size_t Size, std::align_val_t Alignment)
{
    return ThrowIfNull(AllocateAlignedOrNull(Size, Alignment));
}

void* operator new[](std::size_t Size, std::align_val_t Alignment)
{
    return ThrowIfNull(AllocateAlignedOrNull(Size, Alignment));
}

void* operator new(std::size_t Size, const std::nothrow_t&) noexcept
{
    return AllocateOrNull(Size);
}

void* operator new[](std::size_t Size, const std::nothrow_t&) noexcept
{
    return AllocateOrNull(Size);
}

void* operator new(std::size_t Size, std::align_val_t Alignment, const std::nothrow_t&) noexcept
{
    return AllocateAlignedOrNull(Size, Alignment);
}

void* operator new[](std::size_t Size, std::align_val_t Alignment, const std::nothrow_t&) noexcept
{
    return AllocateAlignedOrNull(Size, Alignment);
}

// The nothrow forms too: left to the library (or to a sanitizer's allocator), their memory would come back
// through the replaced delete from another allocator.
void* operator new(std::size_t Size, const std::nothrow_t&) noexcept
{
    try
    {
        return Allocate(Size);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

void* operator new[](std::size_t Size, const std::nothrow_t& NoThrow) noexcept
{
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

FAllocationCounter::FAllocationCounter() : StartCount(Allocations.load(std::memory_order_relaxed))
{
    (void)bBulletHooked;
}

int64 FAllocationCounter::GetCount() const
{
    return Allocations.load(std::memory_order_relaxed) - StartCount;
}
