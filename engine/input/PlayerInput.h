#pragma once

#include "engine/core/Map.h"
#include "engine/input/InputSettings.h"
#include "engine/object/Object.h"

class UInputComponent;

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
    struct FActionDispatch;
    struct FAxisDispatch;
    struct FStackPass;

    bool IsActionMappedTo(FName ActionName, FKey Key) const;
    void CollectActions(const UInputComponent& InputComponent, FStackPass& Pass) const;
    void CollectAxes(UInputComponent& InputComponent, FStackPass& Pass) const;

    TMap<FKey, float> KeyValues;
    TArray<FKeyEvent> FrameEvents;
};
