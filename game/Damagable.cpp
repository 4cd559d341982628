/*
 * Registers the damage interface's reflected class and implements the saturating health
 * subtraction.
 */
#include "game/Damagable.h"

#include "engine/core/MathUtility.h"
#include "engine/object/Reflection.h"
#include "game/BQ_00.h"

#include <limits>

IMPLEMENT_CLASS(UDamagable, BQ_00_PACKAGE)

void UDamagable::RegisterReflection(TClassBuilder<UDamagable>& Builder)
{
    Builder.Flags(CLASS_Abstract | CLASS_Interface);
}

int32 SubtractDamage(int32 Health, int32 Damage)
{
    // The subtraction runs in 64 bits, so health -2147483648 less damage 1 clamps to -2147483648.
    return int32(FMath::Clamp(int64(Health) - int64(Damage), int64(std::numeric_limits<int32>::min()),
                              int64(std::numeric_limits<int32>::max())));
}
