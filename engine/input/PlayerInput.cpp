#include "engine/input/PlayerInput.h"

#include "engine/core/Set.h"
#include "engine/input/InputComponent.h"
#include "engine/log/EventLog.h"
#include "engine/object/Reflection.h"

IMPLEMENT_CLASS(UPlayerInput, "/Script/Engine")

void UPlayerInput::RegisterReflection(TClassBuilder<UPlayerInput>& /*Builder*/) {}

struct UPlayerInput::FActionDispatch
{
    int32 EventIndex;
    FInputActionDelegate Delegate;
    FKey Key;
};

struct UPlayerInput::FAxisDispatch
{
    FInputAxisDelegate Delegate;
    float Value;
};

struct UPlayerInput::FStackPass
{
    bool bGamePaused;
    // Consumed by the components above the current one.
    TSet<FKey> ConsumedKeys;
    // Consumed by the current component, hidden from the next ones.
    TArray<FKey> KeysToConsume;
    TArray<FActionDispatch> Actions;
    TArray<FAxisDispatch> Axes;
};

bool UPlayerInput::InputKey(FKey Key, EInputEvent Event)
{
    if (!Key.IsValid() || Key.IsFloatAxis())
    {
        FEventLog::Get().Error("InputKey: '" + Key.ToString() +
                               "' is not a key that is pressed and released");
        return false;
    }
    const bool bDown = Event == IE_Pressed;
    if (IsPressed(Key) == bDown)
    {
        return false;
    }
    KeyValues.Add(Key, bDown ? 1.0f : 0.0f);
    FrameEvents.Add({Key, Event});
    return true;
}

bool UPlayerInput::InputAxis(FKey Key, float Value)
{
    if (!Key.IsFloatAxis())
    {
        FEventLog::Get().Error("InputAxis: '" + Key.ToString() + "' is not an axis");
        return false;
    }
    KeyValues.Add(Key, Value);
    return true;
}

bool UPlayerInput::IsPressed(FKey Key) const
{
    return !Key.IsFloatAxis() && GetKeyValue(Key) != 0.0f;
}

float UPlayerInput::GetKeyValue(FKey Key) const
{
    const float* Value = KeyValues.Find(Key);
    return Value ? *Value : 0.0f;
}

bool UPlayerInput::IsActionMappedTo(FName ActionName, FKey Key) const
{
    return ActionMappings.ContainsByPredicate(
        [&](const FInputActionKeyMapping& Mapping)
        { return Mapping.ActionName == ActionName && Mapping.Key == Key; });
}

void UPlayerInput::CollectActions(const UInputComponent& InputComponent, FStackPass& Pass) const
{
    for (const FInputActionBinding& Binding : InputComponent.ActionBindings)
    {
        for (int32 EventIndex = 0; EventIndex < FrameEvents.Num(); ++EventIndex)
        {
            const FKeyEvent& Event = FrameEvents[EventIndex];
            if (Event.Event != Binding.KeyEvent || Pass.ConsumedKeys.Contains(Event.Key) ||
                !IsActionMappedTo(Binding.ActionName, Event.Key))
            {
                continue;
            }
            if (Binding.bConsumeInput)
            {
                Pass.KeysToConsume.AddUnique(Event.Key);
            }
            if (!Pass.bGamePaused || Binding.bExecuteWhenPaused)
            {
                Pass.Actions.Add({EventIndex, Binding.ActionDelegate, Event.Key});
            }
        }
    }
}

void UPlayerInput::CollectAxes(UInputComponent& InputComponent, FStackPass& Pass) const
{
    for (FInputAxisBinding& Binding : InputComponent.AxisBindings)
    {
        Binding.AxisValue = 0.0f;
        for (const FInputAxisKeyMapping& Mapping : AxisMappings)
        {
            if (Mapping.AxisName != Binding.AxisName || Pass.ConsumedKeys.Contains(Mapping.Key))
            {
                continue;
            }
            Binding.AxisValue += GetKeyValue(Mapping.Key) * Mapping.Scale;
            if (Binding.bConsumeInput)
            {
                Pass.KeysToConsume.AddUnique(Mapping.Key);
            }
        }
        if (!Pass.bGamePaused || Binding.bExecuteWhenPaused)
        {
            Pass.Axes.Add({Binding.AxisDelegate, Binding.AxisValue});
        }
    }
}

void UPlayerInput::ProcessInputStack(const TArray<UInputComponent*>& InputStack, bool bGamePaused)
{
    FStackPass Pass{bGamePaused, {}, {}, {}, {}};
    for (int32 StackIndex = InputStack.Num() - 1; StackIndex >= 0; --StackIndex)
    {
        UInputComponent* InputComponent = InputStack[StackIndex];
        if (!IsValid(InputComponent))
        {
            continue;
        }
        CollectActions(*InputComponent, Pass);
        CollectAxes(*InputComponent, Pass);
        for (const FKey& Key : Pass.KeysToConsume)
        {
            Pass.ConsumedKeys.Add(Key);
        }
        Pass.KeysToConsume.Reset();
        if (InputComponent->bBlockInput)
        {
            break;
        }
    }
    FrameEvents.Reset();
    Pass.Actions.StableSort([](const FActionDispatch& A, const FActionDispatch& B)
                            { return A.EventIndex < B.EventIndex; });
    for (const FActionDispatch& Action : Pass.Actions)
    {
        Action.Delegate.Execute(Action.Key);
    }
    for (const FAxisDispatch& Axis : Pass.Axes)
    {
        Axis.Delegate.Execute(Axis.Value);
    }
}
