#pragma once

#include "engine/navigation/NavigationElement.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

// The elements of the navigation in play, one per component, found by where they lie: each is kept in the
// cells of a grid over the world that its box meets across, so that what lies in an area is found without a
// look at the rest. Elements wider than a few dozen cells are kept aside and looked at by every query.
class FNavigationElementIndex
{
public:
    // Keeps the component's element as it is now (FNavigationElement::Describe), or drops it when the
    // component no longer gives one. OutChanged gets the element's old and new boxes and kinds when they
    // differ from what was kept.
    void Update(const UPrimitiveComponent& Component, TArray<FNavigationElement>& OutChanged);
    // Drops the component's element, if any, into OutChanged.
    void Remove(const UPrimitiveComponent& Component, TArray<FNavigationElement>& OutChanged);
    void Reset();

    // The solids and bounds whose boxes meet the area across (at any height), the solids sorted
    // (FNavigationGeometry::SortSolids).
    void Gather(const FBox& Area, FNavigationGeometry& Out) const;
    // The boxes of every bounds volume, in no particular order.
    TArray<FBox> GetAllBounds() const;
    bool HasBounds() const { return !BoundsSlots.empty(); }
    int32 Num() const { return int32(SlotOf.size()); }

private:
    struct FSlot
    {
        FNavigationElement Element;
        // The query that last found it, so that one found in several cells is taken once.
        mutable uint32 LastQuery = 0;
    };
    struct FCellRect
    {
        int32 MinX, MinY, MaxX, MaxY;
        int64 Count() const { return int64(MaxX - MinX + 1) * int64(MaxY - MinY + 1); }
    };

    static FCellRect GetCells(const FBox& Box);
    static uint64 GetCellKey(int32 X, int32 Y);
    void Insert(int32 Slot);
    void Erase(int32 Slot);
    template <class FFunction> static void ForEachCell(const FCellRect& Rect, FFunction&& Function);

    std::vector<FSlot> Slots;
    std::vector<int32> FreeSlots;
    std::unordered_map<const UPrimitiveComponent*, int32> SlotOf;
    std::unordered_map<uint64, std::vector<int32>> Cells;
    std::vector<int32> Wide;
    std::vector<int32> BoundsSlots;
    mutable uint32 QueryCount = 0;
};
