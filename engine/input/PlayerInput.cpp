/*
 * Keeps the state of the player's keys and turns it into handler calls. InputKey and InputAxis
 * store values between frames, and InputKey also queues an event for each change.
 * ProcessInputStack then goes through the components from the top, where CollectActions matches
 * the queued events and CollectAxes sums the stored values, both filling the shared Pass. Only
 * after that does DispatchPass run the handlers, actions before axes.
 */
#include "engine/input/PlayerInput.h"

#include "engine/log/EventLog.h"
#include "engine/object/Reflection.h"

#include <algorithm>

IMPLEMENT_CLASS(UPlayerInput, "/Script/Engine")

void UPlayerInput::RegisterReflection(TClassBuilder<UPlayerInput>& /*Builder*/) {}

void UPlayerInput::FStackPass::Reset(bool bInGamePaused)
{
    bGamePaused = bInGamePaused;
    ConsumedKeys.Reset();
    KeysToConsume.Reset();
    Actions.Reset();
    Axes.Reset();
}

void UPlayerInput::FStackPass::AddAction(FActionDispatch&& Action)
{
    // After those of the same event: stable, without the buffer that a stable sort would allocate.
    const FActionDispatch* Place = std::upper_bound(Actions.begin(), Actions.end(), Action.EventIndex,
                                                    [](int32 EventIndex, const FActionDispatch& Other)
                                                    { return EventIndex < Other.EventIndex; });
    // With events 0, 1, 1, 2 in the list, another action for event 1 goes in at index 3, behind
    // its equals and before event 2.
    Actions.Insert(std::move(Action), int32(Place - Actions.begin()));
}

bool UPlayerInput::InputKey(FKey Key, EInputEvent Event)
{
    if (!Key.IsValid() || Key.IsFloatAxis())
    {
        FEventLog::Get().Error("InputKey: '" + Key.ToString() +
                               "' is not a key that is pressed and released");
        return false;
    }
    const bool bDown = Event == IE_Pressed;
    // A repeated press of a held key stops here, so it queues no second event.
    if (IsPressed(Key) == bDown)
    {
        return false;
    }
    KeyValues.Add(Key, bDown ? 1.0f : 0.0f);
    // The queue keeps what the value alone would lose: a key pressed and released between two
    // frames ends at 0, yet both its events still fire.
    FrameEvents.Add({Key, Event});
    return true;
}

bool UPlayerInput::InputAxis(FKey Key, float Value)
{
    // This also turns away names the platform does not have, since an unknown key is no axis.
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
    // Asks only whether a mapping exists, so a key mapped twice to the same action fires a binding
    // once per event.
    return ActionMappings.ContainsByPredicate(
        [&](const FInputActionKeyMapping& Mapping)
        { return Mapping.ActionName == ActionName && Mapping.Key == Key; });
}

void UPlayerInput::CollectActions(const UInputComponent& InputComponent)
{
    // Actions are found binding by binding, not in the order of events; AddAction puts them back
    // in that order.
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
                // Only noted here, so another binding of the same component still sees the key.
                // This comes before the pause check: a binding that does not run while paused
                // hides its key from lower components all the same.
                Pass.KeysToConsume.AddUnique(Event.Key);
            }
            if (!Pass.bGamePaused || Binding.bExecuteWhenPaused)
            {
                Pass.AddAction({EventIndex, Binding.ActionDelegate, Event.Key});
            }
        }
    }
}

void UPlayerInput::CollectAxes(UInputComponent& InputComponent)
{
    for (FInputAxisBinding& Binding : InputComponent.AxisBindings)
    {
        // The sum starts afresh each pass. If all its keys were consumed higher up, the binding
        // still runs, with 0.
        Binding.AxisValue = 0.0f;
        for (const FInputAxisKeyMapping& Mapping : AxisMappings)
        {
            if (Mapping.AxisName != Binding.AxisName || Pass.ConsumedKeys.Contains(Mapping.Key))
            {
                continue;
            }
            // With one key at scale 1 and another at scale -1, holding both gives 1 - 1 = 0, and
            // holding the second alone gives -1.
            Binding.AxisValue += GetKeyValue(Mapping.Key) * Mapping.Scale;
            if (Binding.bConsumeInput)
            {
                // Unlike an action, which takes a key only when its event fires, an axis takes its
                // mapped keys even while they are up.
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
    Pass.Reset(bGamePaused);
    for (int32 StackIndex = InputStack.Num() - 1; StackIndex >= 0; --StackIndex)
    {
        UInputComponent* InputComponent = InputStack[StackIndex];
        if (!IsValid(InputComponent))
        {
            continue;
        }
        CollectActions(*InputComponent);
        CollectAxes(*InputComponent);
        // Merged only after both collections, so a component's action does not take a key away
        // from its own axes.
        for (const FKey& Key : Pass.KeysToConsume)
        {
            Pass.ConsumedKeys.AddUnique(Key);
        }
        Pass.KeysToConsume.Reset();
        if (InputComponent->bBlockInput)
        {
            break;
        }
    }
    // Emptied before the handlers run: a key event that a handler feeds in is kept for the next
    // pass instead of being wiped.
    FrameEvents.Reset();
    DispatchPass();
}

void UPlayerInput::DispatchPass()
{
    // By index, each handler from a copy: a handler that feeds this input again must not pull the pass from
    // under the call that runs.
    for (int32 Index = 0; Index < Pass.Actions.Num(); ++Index)
    {
        const FActionDispatch Action = Pass.Actions[Index];
        Action.Delegate.Execute(Action.Key);
    }
    for (int32 Index = 0; Index < Pass.Axes.Num(); ++Index)
    {
        const FAxisDispatch Axis = Pass.Axes[Index];
        Axis.Delegate.Execute(Axis.Value);
    }
}
