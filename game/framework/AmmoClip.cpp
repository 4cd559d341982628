/*
 * Changes a clip's round count; a refused value or an empty clip leaves it untouched.
 */
#include "game/framework/AmmoClip.h"

bool FAmmoClip::SetRounds(int32 Value)
{
    if (Value > Capacity)
    {
        return false;
    }
    Rounds = Value;
    return true;
}

bool FAmmoClip::TryConsume()
{
    if (Rounds < 1)
    {
        return false;
    }
    --Rounds;
    return true;
}
