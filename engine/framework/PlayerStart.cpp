/*
 * Registers the class with no reflected properties and gives each instance a bare scene component
 * as root.
 */
#include "engine/framework/PlayerStart.h"

#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(APlayerStart, "/Script/Engine")

void APlayerStart::RegisterReflection(TClassBuilder<APlayerStart>& /*Builder*/) {}

APlayerStart::APlayerStart()
{
    RootComponent = CreateDefaultSubobject<USceneComponent>(FName("SceneComponent"));
}
