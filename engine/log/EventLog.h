#pragma once

#include "engine/core/Array.h"
#include "engine/core/Name.h"
#include "engine/core/Pair.h"
#include "engine/core/String.h"

#include <functional>

// One entry of what happened during play: debug messages, spawns, destructions, sounds, errors, state
// changes. Nothing reads the wall clock: entries carry game time and the frame number.
struct FLogEvent
{
    double Time = 0.0;
    int64 Frame = 0;
    FName Kind;
    FString Text;
    TArray<TPair<FString, FString>> Fields;

    const FString* FindField(const FString& Key) const;
};

// The engine's record of events. Tests read what it keeps; the runner streams it out through a listener,
// and while a listener takes the events the log keeps none of them, so a run of any length holds none.
class FEventLog
{
public:
    static FEventLog& Get();

    void Record(FName Kind, const FString& Text, TArray<TPair<FString, FString>> Fields = {});
    void Error(const FString& Text) { Record(FName("Error"), Text); }
    // Something that went on in a way worth telling, without being an error of content or of play.
    void Warning(const FString& Text) { Record(FName("Warning"), Text); }

    const TArray<FLogEvent>& GetEvents() const { return Events; }
    TArray<FLogEvent> GetEventsOfKind(FName Kind) const;
    // A new record: no events, and a clock that counts from its origin again (see ContinueClock).
    void Clear()
    {
        Events.Empty();
        ClockOrigin = {};
    }

    // The world's game time and frame, which entries carry from then on (counted on from the origin).
    void SetClock(double Time, int64 Frame)
    {
        CurrentTime = ClockOrigin.Time + Time;
        CurrentFrame = ClockOrigin.Frame + Frame;
    }
    // The clock's reading now becomes its origin: a world that follows another by travel counts its time and
    // frames from 0 again, while the log goes on counting those of the whole run.
    void ContinueClock() { ClockOrigin = {CurrentTime, CurrentFrame}; }

    // Called for every new event instead of keeping it; the runner prints from here. Returns the previous
    // listener.
    using FListener = std::function<void(const FLogEvent&)>;
    FListener SetListener(FListener Listener);

private:
    TArray<FLogEvent> Events;
    FListener Listener;
    struct FClockReading
    {
        double Time = 0.0;
        int64 Frame = 0;
    };

    double CurrentTime = 0.0;
    int64 CurrentFrame = 0;
    FClockReading ClockOrigin;
};
