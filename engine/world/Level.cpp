/*
 * Registers ULevel for reflection, with no properties or functions exposed.
 */
#include "engine/world/Level.h"

#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(ULevel, "/Script/Engine")

void ULevel::RegisterReflection(TClassBuilder<ULevel>& /*Builder*/) {}
