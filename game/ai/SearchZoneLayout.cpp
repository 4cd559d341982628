/*
 * Lays out the squares of a search zone. Below eight neighbours, random draws are turned into
 * directions and a bit set filters out repeats; from eight on, the directions are taken in order.
 * Both paths place a square through the same helper.
 */
#include "game/ai/SearchZoneLayout.h"

#include "engine/core/MathUtility.h"

#include <bitset>
#include <cmath>

namespace
{
constexpr int32 NeighbourDirections = 8;

FVector GetNeighbourCentre(const FVector& Centre, float HalfSize, int32 Direction)
{
    // Single precision throughout, the quarter of pi included.
    const float Angle = float(Direction) * 0.7853982f;
    return FVector(Centre.X + std::cos(Angle) * HalfSize * 2.0f, Centre.Y + std::sin(Angle) * HalfSize * 2.0f,
                   Centre.Z);
}
} // namespace

int32 GetNeighbourDirectionOfDraw(int32 Draw)
{
    // Draw 4095 scales to about 0.9998 and gives 0, draw 4096 to about 1.00003 and gives 1.
    return FMath::Min(int32(float(Draw) * 0.000244148f), NeighbourDirections - 1);
}

TArray<FVector> GetSearchSquareCentres(const FVector& Centre, float HalfSize, int32 NeighbourCount)
{
    TArray<FVector> Centres = {Centre};
    // Eight bits cannot count past 8, so a larger request would keep the drawing loop below
    // running forever.
    if (NeighbourCount >= NeighbourDirections)
    {
        for (int32 Direction = 0; Direction < NeighbourDirections; ++Direction)
        {
            Centres.Add(GetNeighbourCentre(Centre, HalfSize, Direction));
        }
        return Centres;
    }
    std::bitset<NeighbourDirections> Drawn;
    while (int32(Drawn.count()) < NeighbourCount)
    {
        const int32 Direction = GetNeighbourDirectionOfDraw(FMath::Rand());
        if (!Drawn.test(size_t(Direction)))
        {
            Drawn.set(size_t(Direction));
            Centres.Add(GetNeighbourCentre(Centre, HalfSize, Direction));
        }
    }
    return Centres;
}
