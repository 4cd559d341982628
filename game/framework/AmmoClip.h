#pragma once

#include "engine/core/CoreTypes.h"

// The gun's magazine: how many rounds a full one holds and how many are left.
struct FAmmoClip
{
    int32 Capacity = 12;
    int32 Rounds = 12;

    // No check: the rounds stay as they are.
    void SetCapacity(int32 Value) { Capacity = Value; }
    // Refused (false) above the capacity; no lower bound.
    bool SetRounds(int32 Value);
    // Takes one round when there is one.
    bool TryConsume();
    int32 GetRounds() const { return Rounds; }
};
