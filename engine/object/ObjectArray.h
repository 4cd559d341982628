#pragma once

#include "engine/core/CoreTypes.h"

#include <vector>

class UObject;

// Every live object has a slot here; weak pointers name a slot and the serial number the slot had when
// they were made, so a pointer to a freed (or reused) slot can never reach the wrong object.
class FUObjectArray
{
public:
    struct FItem
    {
        UObject* Object = nullptr;
        int32 SerialNumber = 0;
    };

    int32 Allocate(UObject* Object);
    void Free(int32 Index);

    const FItem* GetItem(int32 Index) const
    {
        return Index >= 0 && Index < int32(Items.size()) ? &Items[size_t(Index)] : nullptr;
    }
    int32 Num() const { return int32(Items.size()); }
    int32 NumLive() const { return LiveCount; }

private:
    std::vector<FItem> Items;
    std::vector<int32> FreeSlots;
    int32 NextSerial = 1;
    int32 LiveCount = 0;
};

FUObjectArray& GetUObjectArray();
