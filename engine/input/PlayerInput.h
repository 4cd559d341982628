#pragma once

#include "engine/core/Map.h"
#include "engine/input/InputComponent.h"
#include "engine/input/InputSettings.h"
#include "engine/object/Object.h"

// A player's keys: which are down, the axes' values, and what happened to them since the last frame; each
// frame it runs the bindings of the player's input stack through the mappings.
class UPlayerInput : public UObject
{
    GENERATED_BODY(UPlayerInput, UObject)

public:
    TArray<FInputActionKeyMapping> ActionMappings;
    TArray<FInputAxisKeyMapping> AxisMappings;

    // A button goes down or up; pressing a key that is down, or releasing one that is up, changes nothing.
    // False, with an error for a key the platform does not have, when nothing changed.
    bool InputKey(FKey Key, EInputEvent Event);
    // An axis takes the value and keeps it until it is given another. False, with an error, for a key that
    // is not an axis.
    bool InputAxis(FKey Key, float Value);

    bool IsPressed(FKey Key) const;
    // An axis's value, 1 for a button that is down, otherwise 0.
    float GetKeyValue(FKey Key) const;

    // Runs the bindings of the stack from its top (the last component) down, then forgets the frame's key
    // events. An action fires for each event of a mapped key, in the order the events came; axes follow,
    // every frame. Keys that a component consumes reach no component below it; a component that blocks
    // input hides everything from those below. While the game is paused only bindings that execute when
    // paused run.
    void ProcessInputStack(const TArray<UInputComponent*>& InputStack, bool bGamePaused);

private:
    struct FKeyEvent
    {
        FKey Key;
        EInputEvent Event;
    };
    // Handlers run once the whole stack has been gone through, so that what they change (bindings, the
    // stack, the objects themselves) cannot disturb the pass.
    struct FActionDispatch
    {
        int32 EventIndex;
        FInputActionDelegate Delegate;
        FKey Key;
    };
    struct FAxisDispatch
    {
        FInputAxisDelegate Delegate;
        float Value;
    };
    // One frame's pass through the stack. Kept between frames, so that a frame allocates nothing for it.
    struct FStackPass
    {
        bool bGamePaused = false;
        // Consumed by the components above the current one: a few keys, looked through in place.
        TArray<FKey> ConsumedKeys;
        // Consumed by the current component, hidden from the next ones.
        TArray<FKey> KeysToConsume;
        // In the order of the events that fire them, and for one event in the order they were found.
        TArray<FActionDispatch> Actions;
        TArray<FAxisDispatch> Axes;

        void Reset(bool bInGamePaused);
        void AddAction(FActionDispatch&& Action);
    };

    bool IsActionMappedTo(FName ActionName, FKey Key) const;
    void CollectActions(const UInputComponent& InputComponent);
    void CollectAxes(UInputComponent& InputComponent);
    void DispatchPass();

    TMap<FKey, float> KeyValues;
    TArray<FKeyEvent> FrameEvents;
    FStackPass Pass;
};
