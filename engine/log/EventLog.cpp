/*
 * Stamps each event with the clock's current reading, then either hands it to the listener or
 * stores it. One log, created on first use, serves the whole program.
 */
#include "engine/log/EventLog.h"

#include <utility>

const FString* FLogEvent::FindField(const FString& Key) const
{
    // A linear search: of several fields with the same key the first wins.
    for (const TPair<FString, FString>& Field : Fields)
    {
        if (Field.Key == Key)
        {
            return &Field.Value;
        }
    }
    return nullptr;
}

FEventLog& FEventLog::Get()
{
    static FEventLog Log;
    return Log;
}

void FEventLog::Record(FName Kind, const FString& Text, TArray<TPair<FString, FString>> Fields)
{
    FLogEvent Event{CurrentTime, CurrentFrame, Kind, Text, std::move(Fields)};
    if (Listener)
    {
        Listener(Event);
    }
    else
    {
        Events.Add(std::move(Event));
    }
}

TArray<FLogEvent> FEventLog::GetEventsOfKind(FName Kind) const
{
    return Events.FilterByPredicate([Kind](const FLogEvent& Event) { return Event.Kind == Kind; });
}

FEventLog::FListener FEventLog::SetListener(FListener NewListener)
{
    // Events stored earlier stay in the log and are not passed to the new listener.
    return std::exchange(Listener, std::move(NewListener));
}
