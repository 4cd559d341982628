#include "engine/object/ObjectArray.h"

int32 FUObjectArray::Allocate(UObject* Object)
{
    int32 Index;
    if (!FreeSlots.empty())
    {
        Index = FreeSlots.back();
        FreeSlots.pop_back();
    }
    else
    {
        Index = int32(Items.size());
        Items.emplace_back();
    }
    Items[size_t(Index)] = FItem{Object, NextSerial++};
    ++LiveCount;
    return Index;
}

void FUObjectArray::Free(int32 Index)
{
    Items[size_t(Index)] = FItem{};
    FreeSlots.push_back(Index);
    --LiveCount;
}

FUObjectArray& GetUObjectArray()
{
    // Never destroyed: objects still alive at exit stay reachable through it, and static destructors that
    // run late can still look objects up.
    static FUObjectArray* const Array = new FUObjectArray();
    return *Array;
}
