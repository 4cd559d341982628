#pragma once

#include "engine/object/ObjectGlobals.h"
#include "engine/object/SubclassOf.h"

// A piece of user interface. Headless, a widget is an object of its (content) class: what it shows is what
// content's implementations of its events do with the values they are given.
class UUserWidget : public UObject
{
    GENERATED_BODY(UUserWidget, UObject)
};

// A new widget of the class, owned by OwningObject; null for no class.
template <class T = UUserWidget>
T* CreateWidget(UObject* OwningObject, TSubclassOf<UUserWidget> UserWidgetClass = T::StaticClass(),
                FName WidgetName = NAME_None)
{
    if (!UserWidgetClass)
    {
        return nullptr;
    }
    return NewObject<T>(OwningObject, UserWidgetClass, WidgetName);
}
