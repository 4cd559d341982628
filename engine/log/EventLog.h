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

// The engine's record of events. Tests read it; the runner prints it.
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
    void Clear() { Events.Empty(); }

    void SetClock(double Time, int64 Frame)
    {
        CurrentTime = Time;
        CurrentFrame = Frame;
    }

    // Called for every new event; the runner prints from here. Returns the previous listener.
    using FListener = std::function<void(const FLogEvent&)>;
    FListener SetListener(FListener Listener);

private:
    TArray<FLogEvent> Events;
    FListener Listener;
    double CurrentTime = 0.0;
    int64 CurrentFrame = 0;
};
