/*
 * Keeps the elements of components in numbered slots and finds those near an area through a hashed
 * grid of square cells. A slot is listed either in every cell its box touches or in Wide, and
 * bounds also in BoundsSlots. Insert and Erase both work out those lists from the element stored
 * in the slot, so it must be set before Insert and stay unchanged until Erase. Gather is const yet
 * stamps the slots it visits, so two calls must not run at once.
 */
#include "engine/navigation/NavigationElementIndex.h"

#include "engine/navigation/NavMeshTiling.h"

#include <algorithm>
#include <cmath>

namespace
{
// The side of a cell, and the most cells an element is kept in before it is kept aside.
constexpr float CellSide = 1000.0f;
// A box over 8 by 8 cells, 64 in all, still goes in the grid; 9 by 8 makes 72 and goes to Wide.
constexpr int64 MaxCellsPerElement = 64;

void EraseValue(std::vector<int32>& Values, int32 Value)
{
    // Filling the gap with the last value avoids shifting the rest, at the price of the list's
    // order.
    const auto Found = std::find(Values.begin(), Values.end(), Value);
    if (Found != Values.end())
    {
        *Found = Values.back();
        Values.pop_back();
    }
}
} // namespace

FNavigationElementIndex::FCellRect FNavigationElementIndex::GetCells(const FBox& Box)
{
    // Clamped, so that an absurd box makes a wide element rather than an overflow.
    const auto Cell = [](float Coordinate)
    { return int32(std::clamp(std::floor(double(Coordinate) / CellSide), -1e9, 1e9)); };
    // Rounding down keeps cells even across the origin: 2500 falls in cell 2 and -1 in cell -1,
    // where truncation would put it in 0.
    return {Cell(Box.Min.X), Cell(Box.Min.Y), Cell(Box.Max.X), Cell(Box.Max.Y)};
}

uint64 FNavigationElementIndex::GetCellKey(int32 X, int32 Y)
{
    // Going through uint32 stops a negative Y from spreading its sign bits over X's half.
    return (uint64(uint32(X)) << 32) | uint64(uint32(Y));
}

template <class FFunction>
void FNavigationElementIndex::ForEachCell(const FCellRect& Rect, FFunction&& Function)
{
    for (int32 Y = Rect.MinY; Y <= Rect.MaxY; ++Y)
    {
        for (int32 X = Rect.MinX; X <= Rect.MaxX; ++X)
        {
            Function(GetCellKey(X, Y));
        }
    }
}

void FNavigationElementIndex::Insert(int32 Slot)
{
    const FNavigationElement& Element = Slots[size_t(Slot)].Element;
    if (Element.Kind == FNavigationElement::EKind::Bounds)
    {
        BoundsSlots.push_back(Slot);
    }
    const FCellRect Rect = GetCells(Element.Box);
    if (Rect.Count() > MaxCellsPerElement)
    {
        Wide.push_back(Slot);
        return;
    }
    ForEachCell(Rect, [this, Slot](uint64 Key) { Cells[Key].push_back(Slot); });
}

void FNavigationElementIndex::Erase(int32 Slot)
{
    const FNavigationElement& Element = Slots[size_t(Slot)].Element;
    if (Element.Kind == FNavigationElement::EKind::Bounds)
    {
        EraseValue(BoundsSlots, Slot);
    }
    const FCellRect Rect = GetCells(Element.Box);
    if (Rect.Count() > MaxCellsPerElement)
    {
        EraseValue(Wide, Slot);
        return;
    }
    ForEachCell(Rect,
                [this, Slot](uint64 Key)
                {
                    // Found without a check: the stored box is the one Insert used, so the cell
                    // must exist.
                    const auto Found = Cells.find(Key);
                    EraseValue(Found->second, Slot);
                    // Dropping empty cells keeps the map from growing with every place ever
                    // occupied.
                    if (Found->second.empty())
                    {
                        Cells.erase(Found);
                    }
                });
}

void FNavigationElementIndex::Update(const UPrimitiveComponent& Component,
                                     TArray<FNavigationElement>& OutChanged)
{
    FNavigationElement Element;
    if (!FNavigationElement::Describe(Component, Element))
    {
        // A component that no longer qualifies, say because it stopped blocking pawns, is taken
        // out like a removed one.
        Remove(Component, OutChanged);
        return;
    }
    const auto Found = SlotOf.find(&Component);
    if (Found != SlotOf.end())
    {
        FSlot& Slot = Slots[size_t(Found->second)];
        // An unchanged element reports nothing, so repeated updates cause no needless work.
        if (Slot.Element == Element)
        {
            return;
        }
        // Both the old and the new element are reported, because a move affects the place left as
        // well as the place reached. The old one must be copied and erased before it is
        // overwritten.
        OutChanged.Add(Slot.Element);
        Erase(Found->second);
        Slot.Element = Element;
        Insert(Found->second);
        OutChanged.Add(Element);
        return;
    }
    int32 Index = int32(Slots.size());
    if (!FreeSlots.empty())
    {
        Index = FreeSlots.back();
        FreeSlots.pop_back();
    }
    else
    {
        Slots.emplace_back();
    }
    Slots[size_t(Index)].Element = Element;
    SlotOf.emplace(&Component, Index);
    Insert(Index);
    OutChanged.Add(Element);
}

void FNavigationElementIndex::Remove(const UPrimitiveComponent& Component,
                                     TArray<FNavigationElement>& OutChanged)
{
    const auto Found = SlotOf.find(&Component);
    if (Found == SlotOf.end())
    {
        return;
    }
    const int32 Index = Found->second;
    SlotOf.erase(Found);
    // Must run before the element is moved out, since Erase reads its kind and box.
    Erase(Index);
    FSlot& Slot = Slots[size_t(Index)];
    OutChanged.Add(std::move(Slot.Element));
    // Clears the query stamp along with the element, so the next user of the slot starts fresh.
    Slot = FSlot();
    FreeSlots.push_back(Index);
}

void FNavigationElementIndex::Reset()
{
    Slots.clear();
    FreeSlots.clear();
    SlotOf.clear();
    Cells.clear();
    Wide.clear();
    BoundsSlots.clear();
}

void FNavigationElementIndex::Gather(const FBox& Area, FNavigationGeometry& Out) const
{
    // Each call takes a new number to stamp on the slots it accepts, so an element listed in
    // several cells is added once without a set of those seen.
    if (++QueryCount == 0)
    {
        // Wrapped round: no slot may look found by this query already.
        for (const FSlot& Slot : Slots)
        {
            Slot.LastQuery = 0;
        }
        QueryCount = 1;
    }
    const uint32 Query = QueryCount;
    const auto Take = [this, Query, &Area, &Out](const std::vector<int32>& List)
    {
        for (const int32 Index : List)
        {
            const FSlot& Slot = Slots[size_t(Index)];
            // Sharing a cell is only a coarse match, so the boxes themselves are compared too.
            if (Slot.LastQuery == Query || !FNavMeshTiling::MeetAcross(Slot.Element.Box, Area))
            {
                continue;
            }
            Slot.LastQuery = Query;
            if (Slot.Element.Kind == FNavigationElement::EKind::Bounds)
            {
                Out.Bounds.Add(Slot.Element.Box);
            }
            else
            {
                Out.Solids.Add(Slot.Element.Solid);
            }
        }
    };
    // Looks up every cell of the area, empty ones included, so the cost grows with its size.
    ForEachCell(GetCells(Area),
                [this, &Take](uint64 Key)
                {
                    if (const auto Found = Cells.find(Key); Found != Cells.end())
                    {
                        Take(Found->second);
                    }
                });
    // Wide elements are in no cell, so each query has to go through them all.
    Take(Wide);
    // The order found depends on slot reuse and past removals; sorting hides that history from
    // whoever builds from the solids.
    Out.SortSolids();
}

TArray<FBox> FNavigationElementIndex::GetAllBounds() const
{
    TArray<FBox> Bounds;
    // The order follows past insertions and removals, so callers should not rely on it.
    for (const int32 Index : BoundsSlots)
    {
        Bounds.Add(Slots[size_t(Index)].Element.Box);
    }
    return Bounds;
}
