#pragma once

#include "engine/input/InputCoreTypes.h"
#include "engine/object/WeakObjectPtr.h"
#include "engine/world/ActorComponent.h"

#include <functional>
#include <type_traits>

// A handler bound to an object; nothing runs once the object is gone.
template <class... Args> struct TInputDelegate
{
    TWeakObjectPtr<UObject> Object;
    std::function<void(UObject*, Args...)> Function;

    bool IsBound() const { return Object.IsValid(); }
    void Execute(Args... Arguments) const
    {
        if (UObject* Target = Object.Get())
        {
            Function(Target, Arguments...);
        }
    }
};

// Action handlers learn the key that fired them; those bound without a key parameter ignore it.
using FInputActionDelegate = TInputDelegate<FKey>;
using FInputAxisDelegate = TInputDelegate<float>;

// Runs the handler when a key mapped to the action has that event in a frame.
struct FInputActionBinding
{
    FName ActionName;
    EInputEvent KeyEvent = IE_Pressed;
    // The keys that fire it reach no input component below this one in the player's input stack.
    bool bConsumeInput = true;
    bool bExecuteWhenPaused = false;
    FInputActionDelegate ActionDelegate;
};

// Runs the handler every frame with the axis value: the sum of its mapped keys' values times their scales,
// 0 included.
struct FInputAxisBinding
{
    FName AxisName;
    // The mapped keys reach no input component below this one in the player's input stack.
    bool bConsumeInput = true;
    bool bExecuteWhenPaused = false;
    FInputAxisDelegate AxisDelegate;
    // The value handed to the handler in the latest frame.
    float AxisValue = 0.0f;
};

// The bindings of an actor's handlers to the project's input actions and axes, run by the player
// controller whose input stack holds the component. A binding returned by BindAction or BindAxis may be
// changed until the next binding is added.
class UInputComponent : public UActorComponent
{
    GENERATED_BODY(UInputComponent, UActorComponent)

public:
    // Input components below this one in the player's input stack get no input at all.
    bool bBlockInput = false;
    TArray<FInputActionBinding> ActionBindings;
    TArray<FInputAxisBinding> AxisBindings;

    template <class UserClass>
    FInputActionBinding& BindAction(FName ActionName, EInputEvent KeyEvent, UserClass* Object,
                                    std::type_identity_t<void (UserClass::*)()> Func)
    {
        return AddActionBinding(ActionName, KeyEvent, Object,
                                [Func](UObject* Target, FKey)
                                { (static_cast<UserClass*>(Target)->*Func)(); });
    }
    template <class UserClass>
    FInputActionBinding& BindAction(FName ActionName, EInputEvent KeyEvent, UserClass* Object,
                                    std::type_identity_t<void (UserClass::*)(FKey)> Func)
    {
        return AddActionBinding(ActionName, KeyEvent, Object,
                                [Func](UObject* Target, FKey Key)
                                { (static_cast<UserClass*>(Target)->*Func)(Key); });
    }
    template <class UserClass>
    FInputAxisBinding& BindAxis(FName AxisName, UserClass* Object,
                                std::type_identity_t<void (UserClass::*)(float)> Func)
    {
        return AddAxisBinding(AxisName, Object,
                              [Func](UObject* Target, float Value)
                              { (static_cast<UserClass*>(Target)->*Func)(Value); });
    }

private:
    FInputActionBinding& AddActionBinding(FName ActionName, EInputEvent KeyEvent, UObject* Object,
                                          std::function<void(UObject*, FKey)> Function);
    FInputAxisBinding& AddAxisBinding(FName AxisName, UObject* Object,
                                      std::function<void(UObject*, float)> Function);
};
