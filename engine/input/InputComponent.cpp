/*
 * Stores what the BindAction and BindAxis templates hand over: a name, an object and a handler
 * already wrapped to take a plain UObject. UPlayerInput later walks the two arrays in the order
 * the bindings were added. The reference returned points into the array, so a further binding of
 * the same kind may leave it dangling.
 */
#include "engine/input/InputComponent.h"

#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(UInputComponent, "/Script/Engine")

void UInputComponent::RegisterReflection(TClassBuilder<UInputComponent>& Builder)
{
    Builder.Property("bBlockInput", &UInputComponent::bBlockInput, UP::EditAnywhere | UP::BlueprintReadWrite);
}

FInputActionBinding& UInputComponent::AddActionBinding(FName ActionName, EInputEvent KeyEvent,
                                                       UObject* Object,
                                                       std::function<void(UObject*, FKey)> Function)
{
    FInputActionBinding& Binding = ActionBindings.Emplace_GetRef();
    Binding.ActionName = ActionName;
    Binding.KeyEvent = KeyEvent;
    Binding.ActionDelegate = {Object, std::move(Function)};
    return Binding;
}

FInputAxisBinding& UInputComponent::AddAxisBinding(FName AxisName, UObject* Object,
                                                   std::function<void(UObject*, float)> Function)
{
    FInputAxisBinding& Binding = AxisBindings.Emplace_GetRef();
    Binding.AxisName = AxisName;
    Binding.AxisDelegate = {Object, std::move(Function)};
    return Binding;
}
