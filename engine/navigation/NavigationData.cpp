/*
 * Registers the navigation data actor with reflection as an abstract, unplaceable class that
 * implements INavigationDataInterface.
 */
#include "engine/navigation/NavigationData.h"

#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(ANavigationData, "/Script/NavigationSystem")

void ANavigationData::RegisterReflection(TClassBuilder<ANavigationData>& Builder)
{
    Builder.Flags(CLASS_Abstract | CLASS_NotPlaceable).Implements<INavigationDataInterface>();
}
