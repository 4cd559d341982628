/*
 * Passes the ammunition values from native code to content: the method is registered as an
 * implementable event, and its body calls the function of that same name on the widget, so both
 * name strings must stay equal.
 */
#include "game/framework/weaponWidget.h"

#include "engine/object/Reflection.h"
#include "engine/object/ScriptCall.h"
#include "game/BQ_00.h"

IMPLEMENT_CLASS(UweaponWidget, BQ_00_PACKAGE)

void UweaponWidget::RegisterReflection(TClassBuilder<UweaponWidget>& Builder)
{
    Builder.ImplementableEvent("UpdateMunitionInfo", &UweaponWidget::UpdateMunitionInfo,
                               {"currentAmount", "currentMunitionPercentage"});
}

void UweaponWidget::UpdateMunitionInfo(int32 currentAmount, float currentMunitionPercentage)
{
    CallFunctionByName(this, FName("UpdateMunitionInfo"), currentAmount, currentMunitionPercentage);
}
