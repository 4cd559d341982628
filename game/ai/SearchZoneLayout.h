#pragma once

#include "engine/core/Array.h"
#include "engine/core/Vector.h"

// Where a search zone's squares lie: its centre square, then neighbour squares at twice the half size
// from it, in eight directions from +X towards +Y in steps of 45 degrees (direction 0 towards +X, 2
// towards +Y, the odd ones on the diagonals).

// The direction that one draw of FMath::Rand picks: the draw scaled by 8 / 32767 in single precision,
// truncated and capped at 7, so that each direction takes 4096 of the draws.
int32 GetNeighbourDirectionOfDraw(int32 Draw);

// The square centres in the order the zone is searched: Centre, then with a neighbour count of 8 or more
// every neighbour in direction order, with 1 to 7 that many different neighbours in the order they are
// drawn (a direction drawn already is drawn again), with 0 or less none.
TArray<FVector> GetSearchSquareCentres(const FVector& Centre, float HalfSize, int32 NeighbourCount);
