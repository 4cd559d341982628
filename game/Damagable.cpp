#include "game/Damagable.h"

#include "engine/object/Reflection.h"
#include "game/BQ_00.h"

IMPLEMENT_CLASS(UDamagable, BQ_00_PACKAGE)

void UDamagable::RegisterReflection(TClassBuilder<UDamagable>& Builder)
{
    Builder.Flags(CLASS_Abstract | CLASS_Interface);
}
