#pragma once

#include "engine/umg/UserWidget.h"

// The ammunition display. Content's widget classes derive from it and implement UpdateMunitionInfo.
class UweaponWidget : public UUserWidget
{
    GENERATED_BODY(UweaponWidget, UUserWidget)

public:
    // Raises content's event with the rounds left and their fraction of a full magazine (0 to 1); nothing
    // happens when content implements none.
    void UpdateMunitionInfo(int32 currentAmount, float currentMunitionPercentage);
};
