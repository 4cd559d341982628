#pragma once

#include "engine/core/Array.h"
#include "engine/input/InputCoreTypes.h"

class APlayerController;

// A player's input over a run, from a JSON file:
// {"Events": [{"Frame": 10, "Press": "W"}, {"Time": 1.5, "Release": "W"},
//             {"Frame": 20, "Axis": "MouseX", "Value": 0.5}]}.
// Each event comes at a frame (counted from 1, as the event log counts them) or at a game time in seconds
// (the first frame whose game time reaches it), and presses a key, releases it, or gives an axis the value
// that it keeps until the next. Keys are the platform's key names; the project's mappings turn them into
// actions and axes, as when a player types them.
class FInputScript
{
public:
    // Errors name the file and the field: "input.json: Events[2].Press: unknown key 'Banana'".
    static bool Load(const FString& FilePath, double DeltaSeconds, FInputScript& Out, FString& OutError);

    // Hands the events of that frame to the player, in file order; a frame's events go once.
    void FeedFrame(int64 Frame, APlayerController* Player);
    // The frame of the last event; 0 for a script without events.
    int64 GetLastFrame() const { return Events.IsEmpty() ? 0 : Events.Last().Frame; }

private:
    enum class EAction : uint8
    {
        Press,
        Release,
        Axis,
    };

    struct FEvent
    {
        int64 Frame = 1;
        EAction Action = EAction::Press;
        FKey Key;
        float Value = 0.0f;
    };

    struct FReader;

    // By frame, then in file order.
    TArray<FEvent> Events;
    int32 NextEvent = 0;
};
