/*
 * Keeps one widget in step with the component's class: registration makes it through InitWidget,
 * and a class change on a registered component ends the old widget and calls InitWidget again.
 */
#include "engine/umg/WidgetComponent.h"

#include "engine/object/Reflection.h"
#include "engine/umg/UserWidget.h"

IMPLEMENT_CLASS(UWidgetComponent, "/Script/UMG")

void UWidgetComponent::RegisterReflection(TClassBuilder<UWidgetComponent>& Builder)
{
    Builder.Property("WidgetClass", &UWidgetComponent::WidgetClass, UP::EditAnywhere)
        .Property("Widget", &UWidgetComponent::Widget, UP::Transient)
        .Function("SetWidgetClass", &UWidgetComponent::SetWidgetClass, {"InWidgetClass"},
                  UF::BlueprintCallable)
        .Function("GetUserWidgetObject", &UWidgetComponent::GetUserWidgetObject, {}, UF::BlueprintPure);
}

void UWidgetComponent::SetWidgetClass(TSubclassOf<UUserWidget> InWidgetClass)
{
    if (InWidgetClass == WidgetClass)
    {
        return;
    }
    WidgetClass = InWidgetClass;
    if (!IsRegistered())
    {
        // OnRegister makes the widget later, from the class just stored.
        return;
    }
    if (Widget)
    {
        Widget->MarkPendingKill();
        // InitWidget makes a widget only while this is null, so it must be cleared first.
        Widget = nullptr;
    }
    InitWidget();
}

void UWidgetComponent::InitWidget()
{
    if (!Widget)
    {
        Widget = CreateWidget(this, WidgetClass);
    }
}

void UWidgetComponent::OnRegister()
{
    Super::OnRegister();
    InitWidget();
}
