/*
 * Registers the widget class for reflection, with no members to expose.
 */
#include "engine/umg/UserWidget.h"

#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(UUserWidget, "/Script/UMG")
void UUserWidget::RegisterReflection(TClassBuilder<UUserWidget>& /*Builder*/) {}
