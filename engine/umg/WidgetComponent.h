#pragma once

#include "engine/object/SubclassOf.h"
#include "engine/world/SceneComponent.h"

class UUserWidget;

// Shows a user widget at its place. The widget, of WidgetClass, is made when the component is registered
// (or by InitWidget); there is none without a class.
class UWidgetComponent : public USceneComponent
{
    GENERATED_BODY(UWidgetComponent, USceneComponent)

public:
    TSubclassOf<UUserWidget> WidgetClass;

    // On a registered component the widget is replaced by one of the new class (none for no class).
    void SetWidgetClass(TSubclassOf<UUserWidget> InWidgetClass);
    TSubclassOf<UUserWidget> GetWidgetClass() const { return WidgetClass; }
    // Makes the widget when there is none yet.
    void InitWidget();
    UUserWidget* GetUserWidgetObject() const { return Widget; }

protected:
    void OnRegister() override;

private:
    UUserWidget* Widget = nullptr;
};
