/*
 * Sets the defaults that concrete shapes start from; a subclass constructor runs afterwards and
 * can change both.
 */
#include "engine/world/ShapeComponent.h"

#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(UShapeComponent, "/Script/Engine")

void UShapeComponent::RegisterReflection(TClassBuilder<UShapeComponent>& Builder)
{
    Builder.Flags(CLASS_Abstract);
}

UShapeComponent::UShapeComponent()
{
    bHiddenInGame = true;
    SetCollisionProfileName(FName("OverlapAllDynamic"));
}
