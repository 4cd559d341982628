/*
 * Registers the reflected class of the navigation data interface, flagged as abstract and as an
 * interface.
 */
#include "engine/navigation/NavigationDataInterface.h"

#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(UNavigationDataInterface, "/Script/NavigationSystem")

void UNavigationDataInterface::RegisterReflection(TClassBuilder<UNavigationDataInterface>& Builder)
{
    Builder.Flags(CLASS_Abstract | CLASS_Interface);
}
